#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QColor>
#include <QList>
#include <QWidget>

namespace CorvelGUIToolkit {

// One stop of a gauge's colour gradient: a position (0 at the top, 1 at the
// bottom of the bar) and its colour.
struct GradientParam {
    double position = 0.0;
    QColor color;
};

// A vertical load gauge: a bar filled from the bottom to the value (0 to
// 100) over the gradient, the value in per cent above it and the title
// below. A title wider than the gauge is elided and shown whole as the
// gauge's tool tip.
class CORVELGUI_API CStateMonitorSlider : public QWidget {
    Q_OBJECT

public:
    explicit CStateMonitorSlider(QWidget* parent = nullptr);
    ~CStateMonitorSlider() override;

    void SetTitle(const QString& title);
    QString GetTitle() const { return m_strTitle; }
    // Whether the gauge's width shows less than the whole title.
    bool IsTitleElided() const;
    void SetGradientParams(const QList<GradientParam>& params);
    QList<GradientParam> GetGradientParams() const { return m_params; }
    int GetValue() const { return m_nValue; }

    QSize sizeHint() const override;

public Q_SLOTS:
    // Values outside 0 to 100 are clamped.
    void OnUpdateStateMonitor(int value);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateToolTip();

    QString m_strTitle;
    QList<GradientParam> m_params;
    int m_nValue = 0;
};

} // namespace CorvelGUIToolkit

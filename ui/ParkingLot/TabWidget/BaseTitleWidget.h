#pragma once

#include <CorvelGUIToolkit/WidgetSizeFactory.h>

#include <QPoint>
#include <QSize>
#include <QWidget>

class QLabel;
class QToolButton;

namespace ParkingLot {

// The 30-pixel title bar of a detached page window: its text, minimise,
// maximise or restore, close, dragging the window by the bar and double
// click to maximise.
class CBaseTitleWidget : public QWidget, public CorvelGUIToolkit::CWidgetSizeFactory {
    Q_OBJECT

public:
    explicit CBaseTitleWidget(QWidget* parent = nullptr);
    ~CBaseTitleWidget() override;

    void SetTitleText(const QString& text);
    QString GetTitleText() const;
    QToolButton* GetMaxButton() const { return m_pTitleMaxBtn; }
    QPoint GetPressPoint() const { return m_ptPress; }

Q_SIGNALS:
    void SignalCloseWidget();

public Q_SLOTS:
    void OnMiniBtnClicked();
    void OnMaxBtnClicked();
    void OnCloseBtnClicked();
    void OnMouseDoubleClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void PlaceChildren(const QSize& size);
    void UpdateMaxButton();

    QPoint m_ptPress{-1, -1};
    QSize m_lastSize;
    QWidget* m_pBottomWidget = nullptr;
    QLabel* m_pTitleLabel = nullptr;
    QToolButton* m_pTitleMiniBtn = nullptr;
    QToolButton* m_pTitleMaxBtn = nullptr;
    QToolButton* m_pTitleCloseBtn = nullptr;
};

} // namespace ParkingLot

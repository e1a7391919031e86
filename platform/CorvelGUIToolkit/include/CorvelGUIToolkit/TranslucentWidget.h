#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QColor>
#include <QWidget>

namespace CorvelGUIToolkit {

// A panel laid over other widgets that paints its background in one colour,
// blended by the colour's alpha with what lies below; children draw on top.
// Fully transparent (nothing painted) until a colour is set. GUI thread.
class CORVELGUI_API CTranslucentWidget : public QWidget {
    Q_OBJECT

public:
    explicit CTranslucentWidget(QWidget* parent = nullptr);
    ~CTranslucentWidget() override;

    void SetBackgroundColor(const QColor& color);
    QColor GetBackgroundColor() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::transparent;
};

} // namespace CorvelGUIToolkit

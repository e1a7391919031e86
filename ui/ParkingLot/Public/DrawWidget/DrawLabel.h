#pragma once

#include <CorvelGUIToolkit/Label.h>

#include <QColor>
#include <QRect>

namespace ParkingLot {

// Where a CDrawLabel puts its two texts: title above, subtitle below, split
// 3 : 4 over the contents rectangle shrunk by 2 pixels; an empty rectangle
// means the text is not drawn.
struct DrawLabelLayout {
    QRect title;
    int titleFlags = 0;
    QRect subtitle;
    int subtitleFlags = 0;
};
DrawLabelLayout LayoutDrawLabel(const QRect& contents, bool hasTitle, bool hasSubtitle, bool rightToLeft);

// A label that draws a large title (colour `m_qColor`) over a smaller grey
// subtitle.
class CDrawLabel : public CorvelGUIToolkit::CLabel {
    Q_OBJECT
    Q_PROPERTY(QColor m_qColor READ GetColor WRITE SetColor)

public:
    explicit CDrawLabel(QWidget* parent = nullptr);
    ~CDrawLabel() override;

    // The setters take effect at the next repaint.
    void SetTitle(const QString& title) { m_strTitle = title; }
    void SetSubTitle(const QString& subtitle) { m_strSubTitle = subtitle; }
    QColor GetColor() const { return m_qColor; }
    void SetColor(const QColor& color) { m_qColor = color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strTitle;
    QString m_strSubTitle;
    QColor m_qColor;
};

} // namespace ParkingLot

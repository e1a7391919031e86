#pragma once

#include <QFrame>
#include <QPixmap>

namespace ParkingLot {

// A frame showing one picture stretched over its whole area.
class CGuideFrame : public QFrame {
    Q_OBJECT

public:
    explicit CGuideFrame(QWidget* parent = nullptr);
    ~CGuideFrame() override;

    // Takes effect at the next repaint.
    void SetPixmap(const QPixmap& pixmap) { m_pixmap = pixmap; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
};

} // namespace ParkingLot

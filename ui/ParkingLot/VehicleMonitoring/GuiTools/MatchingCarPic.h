#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class QTimer;

namespace Ui {
class CMatchingCarPic;
}

namespace ParkingLot {

// The thumbnail window of the exit charging's candidate list: one entry
// picture with its plate in a dark box at the top left and a tick at the
// top right. A click on the tick picks the plate; while the mouse is inside
// the position is reported every 5 ms (for the magnifier), moved or not.
// Wheel turns go to the list it belongs to.
class CMatchingCarPic : public QWidget {
    Q_OBJECT

public:
    CMatchingCarPic(int width, int height, QObject* wheelReceiver, QWidget* parent = nullptr);
    ~CMatchingCarPic() override;

    void SetPicture(const QPixmap& picture, const QString& plate);
    QString GetText() const { return m_strPlate; }
    QPixmap GetPicture() const { return m_picture; }
    QRect GetTextRect() const { return m_rectText; }
    QRect GetTickRect() const { return m_rectTick; }

Q_SIGNALS:
    void SignalMouseEnterCarPic();
    void SignalMouseLeaveCarPic();
    void SignalClipPixmapToLarge(int x, int y);
    void SignalSelectClick(QString plate);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Hidden with the mouse inside: the same as the mouse leaving.
    void hideEvent(QHideEvent* event) override;

private Q_SLOTS:
    void slotUpdate();

private:
    void Leave();

    std::unique_ptr<Ui::CMatchingCarPic> m_pUi;
    QPixmap m_picture;
    QString m_strPlate;
    QRect m_rectText;
    QRect m_rectTick;
    QPoint m_posMouse;
    QTimer* m_pTimer = nullptr;
    QObject* m_pWheelReceiver = nullptr; // not owned
};

} // namespace ParkingLot

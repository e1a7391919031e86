#pragma once

#include <QRect>
#include <QWidget>

#include <memory>

namespace Ui {
class BubbleWidget;
}

namespace ParkingLot {

// The alarm indicator: the alarm icon with a red bubble holding the number
// of real-time alarms; a click asks for the alarm page. Count and
// visibility follow the events posted to the client-wide controller.
class CBubbleWidget : public QWidget {
    Q_OBJECT

public:
    explicit CBubbleWidget(QWidget* parent = nullptr);
    ~CBubbleWidget() override;

    void SetAlarmCount(int count);
    int GetAlarmCount() const { return m_nAlarmCount; }
    // Where the bubble for count is drawn (empty for no bubble): 3 pixels
    // per digit plus 12, and wider when the digits need it.
    QRect BubbleRect(int count) const;
    // The font the count is written in: the skin's, semibold, 7 points.
    QFont CountFont() const;
    // The icon label the bubble is drawn over.
    QWidget* GetIconLabel() const;

Q_SIGNALS:
    void SignalMouseClicked();

public Q_SLOTS:
    void OnMouseClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowByRight();
    // Gives the bubble room beside the icon for every digit of the count.
    void MakeRoomForBubble();

    std::unique_ptr<Ui::BubbleWidget> m_pUi;
    int m_nAlarmCount = 0;
};

} // namespace ParkingLot

#pragma once

#include <QFrame>

#include <memory>

namespace Ui {
class CPlayControllBar;
}

namespace ParkingLot {

// The pass playback window's floating bar: play or pause, the time slider
// and the export button. A frameless window of its own, laid over the
// bottom edge of the playback window while the mouse is there.
class CPlayControllBar : public QFrame {
    Q_OBJECT

public:
    explicit CPlayControllBar(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CPlayControllBar() override;

    void SetSliderRange(int minimum, int maximum);
    int GetSliderMinimum() const;
    int GetSliderMaximum() const;
    int GetSliderPosition() const;
    // Slider at 0, start button shown, slider disabled.
    void Reset();
    void EnableExportBtn(bool enable);
    bool IsExportBtnEnabled() const;
    void EnableSlider(bool enable);
    bool IsSliderEnabled() const;
    bool IsPauseBtnVisible() const;

Q_SIGNALS:
    void SignalStartPlay();
    void SignalPausePlay();
    void SignalExPort();
    void SignalValueChanged(int value);
    void SignalLeaveEvent();

public Q_SLOTS:
    void OnSetSliderPosition(int position);
    // Playing: pause shown, slider enabled.
    void OnShowPauseBtn();
    // Idle or paused: start shown, slider disabled.
    void OnShowStartBtn();

protected:
    void leaveEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::CPlayControllBar> m_pUi;
};

} // namespace ParkingLot

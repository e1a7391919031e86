#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class SystemStateWidgetUI;
}

namespace ParkingLot {

// The system-state popup: CPU, memory and network gauges, refreshed once a
// second from the client's system status monitor.
class CSystemStateWidget : public QWidget {
    Q_OBJECT

public:
    explicit CSystemStateWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CSystemStateWidget() override;

    // A figure as the gauges take it: 100 or more shows as 100.
    static int CapFigure(int figure);

    const QTimer& GetTimer() const { return m_timer; }

Q_SIGNALS:
    void SignalUpdateCPUParam(int value);
    void SignalUpdateRAMParam(int value);
    void SignalUpdateNetworkParam(int value);
    void SignalUpdateSystemStateLevel(int level);

public Q_SLOTS:
    void OnUpdateSystemState();

private:
    std::unique_ptr<Ui::SystemStateWidgetUI> m_pUi;
    QTimer m_timer;
};

} // namespace ParkingLot

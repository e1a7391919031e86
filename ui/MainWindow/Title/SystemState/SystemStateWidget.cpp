/*
 * Builds the load popup from its form: three toolkit gauges for CPU, RAM and network, all given
 * one colour gradient. A one-second timer, started in the constructor, calls OnUpdateSystemState.
 * That slot reads the status monitor, caps each figure at 100 and sends each to its gauge through
 * its own signal. It then sends the largest as the level the title icon follows.
 */
#include "ui/MainWindow/Title/SystemState/SystemStateWidget.h"

#include "controller/Public/SystemStatusMonitor.h"
#include "ui_SystemStateWidgetUI.h"

#include <CorvelGUIToolkit/StateMonitorSlider.h>

#include <algorithm>

namespace ParkingLot {

CSystemStateWidget::CSystemStateWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_pUi(new Ui::SystemStateWidgetUI)
{
    m_pUi->setupUi(this);
    setFixedHeight(180);

    // One list of positions and colours, read by the toolkit slider, goes to all three gauges.
    const QList<CorvelGUIToolkit::GradientParam> gradient{
        {1.0, QColor(Qt::green)}, {0.4, QColor(Qt::yellow)}, {0.2, QColor(Qt::red)}};
    m_pUi->pSystemFrameCPU->SetTitle(tr("CPU"));
    m_pUi->pSystemFrameRAM->SetTitle(tr("RAM"));
    m_pUi->pSystemFrameNetwork->SetTitle(tr("Network"));
    for (CorvelGUIToolkit::CStateMonitorSlider* gauge :
         {m_pUi->pSystemFrameCPU, m_pUi->pSystemFrameRAM, m_pUi->pSystemFrameNetwork})
        gauge->SetGradientParams(gradient);

    connect(&m_timer, &QTimer::timeout, this, &CSystemStateWidget::OnUpdateSystemState);
    connect(this, &CSystemStateWidget::SignalUpdateCPUParam, m_pUi->pSystemFrameCPU,
            &CorvelGUIToolkit::CStateMonitorSlider::OnUpdateStateMonitor);
    connect(this, &CSystemStateWidget::SignalUpdateRAMParam, m_pUi->pSystemFrameRAM,
            &CorvelGUIToolkit::CStateMonitorSlider::OnUpdateStateMonitor);
    connect(this, &CSystemStateWidget::SignalUpdateNetworkParam, m_pUi->pSystemFrameNetwork,
            &CorvelGUIToolkit::CStateMonitorSlider::OnUpdateStateMonitor);
    // Polling starts at construction, whether or not the popup is ever shown.
    m_timer.setInterval(1000);
    m_timer.start();
}

CSystemStateWidget::~CSystemStateWidget() = default;

int CSystemStateWidget::CapFigure(int figure)
{
    // Only the top is capped: 130 becomes 100, while a negative figure passes through unchanged.
    return std::min(figure, 100);
}

void CSystemStateWidget::OnUpdateSystemState()
{
    // With no monitor instance nothing is emitted, so the gauges and the title icon keep their
    // last values.
    if (!CSystemStatusMonitor::Instance())
        return;
    const int cpu = CapFigure(CSystemStatusMonitor::GetCPUUsage());
    emit SignalUpdateCPUParam(cpu);
    const int ram = CapFigure(CSystemStatusMonitor::GetMemoryUsage());
    emit SignalUpdateRAMParam(ram);
    const int net = CapFigure(CSystemStatusMonitor::GetNetworkUsage());
    emit SignalUpdateNetworkParam(net);
    // The level is the largest capped figure: CPU 30, RAM 75 and network 10 give 75, which the
    // title label shows as high.
    emit SignalUpdateSystemStateLevel(std::max({cpu, ram, net}));
}

} // namespace ParkingLot

#include <Datawick/SystemStatusMonitor.h>

#include <Datawick/ClientServiceProvider.h>

#include <QCoreApplication>

namespace Datawick {

CSystemStatusMonitor::CSystemStatusMonitor()
{
    // Its signal reaches widgets: it belongs to the GUI thread whoever asked first.
    if (const QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

CSystemStatusMonitor::~CSystemStatusMonitor() = default;

CSystemStatusMonitor* CSystemStatusMonitor::Instance()
{
    return CorvelGUIToolkit::CObjectSingleton<CSystemStatusMonitor>::Instance();
}

bool CSystemStatusMonitor::IsRecordSapceEnough()
{
    return CClientServiceProvider::Current().IsRecordSpaceEnough();
}

bool CSystemStatusMonitor::IsSnapshotSpaceEnough()
{
    return CClientServiceProvider::Current().IsSnapshotSpaceEnough();
}

} // namespace Datawick

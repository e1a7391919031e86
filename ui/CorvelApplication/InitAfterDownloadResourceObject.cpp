/*
 * Starts and stops the stage that follows the resource download, with m_bStarted making repeated
 * Init or UnInit calls return at once; the destructor calls UnInit, so a stage left started is
 * stopped when the object goes. Init loads the parking data, then registers the alarm listener,
 * starts the inspection thread and starts the status download, calling each link only when it is
 * set.
 */
#include "ui/CorvelApplication/InitAfterDownloadResourceObject.h"

#include "ui/CorvelApplication/StartUpLinks.h"
#include "logical/ParkEventServerComm/InspectionDeviceMgr.h"
#include "logical/ParkEventServerComm/PESInspection.h"
#include "logical/ParkingLot/ParkingMgr.h"

#include <CorvelGUIToolkit/GuiThread.h>

namespace ParkingLot {

CInitAfterDownloadResourceObject::CInitAfterDownloadResourceObject(QObject* parent) : QObject(parent)
{
    (void)CorvelGUIToolkit::CheckGUIThread();
}

CInitAfterDownloadResourceObject::~CInitAfterDownloadResourceObject()
{
    UnInit();
}

bool CInitAfterDownloadResourceObject::Init()
{
    if (m_bStarted)
        return true;
    const StartUpLinks& links = GetStartUpLinks();
    CParkingMgr::Instance().InitParkingData();
    if (links.registerClientAlarmListener)
        links.registerClientAlarmListener();
    CInspectionDeviceMgr<CPESInspection>::Instance().StartThread();
    if (links.statusDownloadInit)
        links.statusDownloadInit();
    m_bStarted = true;
    return true;
}

bool CInitAfterDownloadResourceObject::UnInit()
{
    if (!m_bStarted)
        return true;
    const StartUpLinks& links = GetStartUpLinks();
    if (links.unregisterClientAlarmListener)
        links.unregisterClientAlarmListener();
    // An unset shut-down link counts as success, so UnInit returns true.
    const bool result = links.statusDownloadUninit ? links.statusDownloadUninit() : true;
    m_bStarted = false;
    return result;
}

} // namespace ParkingLot

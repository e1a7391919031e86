/*
 * Implements the tessel::ICmsManager adapter on top of singletons: CSPMManager for the current
 * central server, and the area, camera and alarm-input managers for resources. Record lookups by
 * id go through the current server (CopyRecord), while device filters, area camera lists and item
 * adapters use the global resource managers. Every cmsId argument is ignored. Item adapters are
 * created with new and belong to the caller until the matching Release call deletes them after
 * casting to the concrete adapter type.
 */
#include "logical/Delegate/SPMManagerDelegate.h"

#include "logical/Delegate/Resource/AlarmInputDelegate.h"
#include "logical/Delegate/Resource/AreaDelegate.h"
#include "logical/Delegate/Resource/CameraDelegate.h"
#include "logical/Delegate/SPMDelegate.h"
#include "logical/LogicalResource/AlarmInput.h"
#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/SPM/SPMInfoStruct.h"
#include "logical/SPM/SPMManager.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

namespace {

CSPMManager& Manager()
{
    return CSPMManager::Instance();
}

// Copies id, name, address, port and extraText from the server's info record;
// CSPMDelegate::GetCmsInfo uses the same mapping.
tessel::CmsStruct ToCmsStruct(const CSPM& spm)
{
    SPMInfoStruct info;
    spm.GetSPMInfo(info);
    tessel::CmsStruct cms;
    cms.id = static_cast<int>(info.id);
    cms.name = info.name;
    cms.address = info.address;
    cms.port = info.port;
    cms.extraText = info.extraText;
    return cms;
}

// Shared body of unsupported reserved slots: asserts, then returns true, so a caller that gets
// past the assert sees success.
bool Unsupported()
{
    (void)PLINTH_ASSERT(0);
    return true;
}

// Copies the record of the current SPM's entity of that id; false without a
// current SPM or such an entity.
template <class Entity, class Record>
bool CopyRecord(std::shared_ptr<Entity> (CSPM::*find)(int) const, int id, Record (Entity::*get)() const, Record& out)
{
    const std::shared_ptr<CSPM> spSPM = Manager().GetCurrentSPM();
    if (!spSPM)
        return false;
    const std::shared_ptr<Entity> entity = ((*spSPM).*find)(id);
    if (!entity)
        return false;
    out = ((*entity).*get)();
    return true;
}

// The records of the manager's entities on that device; false for no device.
template <class Manager, class Entity, class Record, class DeviceOf>
bool RecordsOnDevice(Manager& manager, Record (Entity::*get)() const, DeviceOf deviceOf, int deviceId,
                     std::vector<Record>& list)
{
    // -1 means no device: false, with list untouched. Otherwise list is cleared and refilled even
    // when nothing matches: deviceId 5 over entities on devices 5, 7 and 5 yields two records, and
    // deviceId 3 yields an empty list; both return true.
    if (deviceId == -1)
        return false;
    list.clear();
    std::vector<std::shared_ptr<Entity>> entities;
    // GetAll's result is not checked; an empty entity list just gives an empty result.
    manager.GetAll(entities);
    for (const auto& entity : entities) {
        Record record = ((*entity).*get)();
        if (deviceOf(record) == deviceId)
            list.push_back(std::move(record));
    }
    return true;
}

// Counterpart of Unsupported for slots that return a count: asserts, then reports 0.
int UnsupportedCount()
{
    (void)PLINTH_ASSERT(0);
    return 0;
}

} // namespace

CSPMManagerDelegate::~CSPMManagerDelegate() = default;

bool CSPMManagerDelegate::GetWebServiceInfo(tessel::WebServiceInfo& info)
{
    return Manager().GetWebServiceInfo(info);
}

bool CSPMManagerDelegate::CmsManagerReserved2(void*, void*) { return Unsupported(); }

bool CSPMManagerDelegate::GetCurrentCmsInfo(tessel::CmsStruct& info)
{
    const std::shared_ptr<CSPM> spSPM = Manager().GetCurrentSPM();
    if (!spSPM)
        return false;
    info = ToCmsStruct(*spSPM);
    return true;
}

// Reserved slots 4, 11, 14, 17, 28 and 33 return true without asserting.
bool CSPMManagerDelegate::CmsManagerReserved4(void*, void*) { return true; }

// Always true; list holds at most the current server's record and is empty when there is none.
bool CSPMManagerDelegate::GetCmsInfoList(std::vector<tessel::CmsStruct>& list)
{
    list.clear();
    if (const std::shared_ptr<CSPM> spSPM = Manager().GetCurrentSPM())
        list.push_back(ToCmsStruct(*spSPM));
    return true;
}

tessel::ICms* CSPMManagerDelegate::GetCurrentCms(int)
{
    const std::shared_ptr<CSPM> spSPM = Manager().GetCurrentSPM();
    // A new adapter sharing the current server; the argument is ignored. Free it with ReleaseCms.
    return spSPM ? new CSPMDelegate(spSPM) : nullptr;
}

bool CSPMManagerDelegate::GetCmsList(std::vector<tessel::ICms*>& list)
{
    // Unlike GetCmsInfoList, this returns false without a current server; list is not cleared, so
    // the one adapter is appended to whatever it already held.
    const std::shared_ptr<CSPM> spSPM = Manager().GetCurrentSPM();
    if (!spSPM)
        return false;
    list.push_back(new CSPMDelegate(spSPM));
    return true;
}

bool CSPMManagerDelegate::ReleaseCms(tessel::ICms* cms)
{
    // Deletes through tessel::ICms*, whose destructor is virtual as CSPMDelegate's override shows;
    // null is a no-op.
    delete cms;
    return true;
}

bool CSPMManagerDelegate::GetAreaStruct(tessel::AreaStruct& area, int areaId, int)
{
    return CopyRecord(&CSPM::FindArea, areaId, &CArea::GetAreaStruct, area);
}

bool CSPMManagerDelegate::GetRootAreaStructs(std::vector<tessel::AreaStruct>& list, int)
{
    const std::shared_ptr<CSPM> spSPM = Manager().GetCurrentSPM();
    if (!spSPM)
        return false;
    list.clear();
    std::vector<std::shared_ptr<CArea>> areas;
    spSPM->GetRootAreas(areas);
    for (const auto& spArea : areas)
        list.push_back(spArea->GetAreaStruct());
    return true;
}

bool CSPMManagerDelegate::CmsManagerReserved11(void*, void*, void*) { return true; }

tessel::IArea* CSPMManagerDelegate::GetArea(int areaId)
{
    std::shared_ptr<CArea> spArea;
    // The int id is cast to unsigned for the manager: -1 becomes UINT_MAX.
    if (!CAreaManager::Instance().Find(spArea, static_cast<unsigned>(areaId)))
        return nullptr;
    return new CAreaDelegate(spArea);
}

bool CSPMManagerDelegate::GetRootAreas(std::vector<tessel::IArea*>& list, int)
{
    const std::shared_ptr<CSPM> spSPM = Manager().GetCurrentSPM();
    if (!spSPM)
        return false;
    // Clears only after a current server is confirmed, so a false result leaves list unchanged.
    list.clear();
    std::vector<std::shared_ptr<CArea>> areas;
    spSPM->GetRootAreas(areas);
    for (const auto& spArea : areas)
        list.push_back(new CAreaDelegate(spArea));
    return true;
}

bool CSPMManagerDelegate::CmsManagerReserved14(void*, void*, void*) { return true; }

bool CSPMManagerDelegate::ReleaseArea(tessel::IArea* area)
{
    // The cast assumes the pointer came from GetArea or GetRootAreas; null passes through the cast
    // and delete as a no-op.
    delete static_cast<CAreaDelegate*>(area);
    return true;
}

bool CSPMManagerDelegate::GetCameraStruct(tessel::CameraStruct& camera, int cameraId, int)
{
    return CopyRecord(&CSPM::FindCamera, cameraId, &CCamera::GetCameraStruct, camera);
}

bool CSPMManagerDelegate::CmsManagerReserved17(void*, void*, void*) { return true; }

bool CSPMManagerDelegate::GetDeviceCameraStructs(std::vector<tessel::CameraStruct>& list, int deviceId, int)
{
    // Filters every camera known to CCameraManager by its record's device id, not only the current
    // server's cameras.
    return RecordsOnDevice(
        CCameraManager::Instance(), &CCamera::GetCameraStruct,
        [](const tessel::CameraStruct& camera) { return camera.channel.device.deviceId; }, deviceId, list);
}

bool CSPMManagerDelegate::GetAreaCameraStructs(std::vector<tessel::CameraStruct>& list, int areaId, int)
{
    std::vector<std::shared_ptr<CCamera>> cameras;
    // Appends matches without clearing list, filtering by the camera's GetAreaId; false only when
    // the manager's GetAll fails.
    if (!CCameraManager::Instance().GetAll(cameras))
        return false;
    for (const auto& spCamera : cameras) {
        if (spCamera->GetAreaId() == areaId)
            list.push_back(spCamera->GetCameraStruct());
    }
    return true;
}

bool CSPMManagerDelegate::GetAreaCameraIds(std::vector<int>& ids, int areaId)
{
    std::shared_ptr<CArea> spArea;
    if (!CAreaManager::Instance().Find(spArea, static_cast<unsigned>(areaId)))
        return false;
    // ids come from the area's own list, not from scanning cameras as GetAreaCameraStructs does.
    spArea->GetCameraIds(ids);
    return true;
}

tessel::ICamera* CSPMManagerDelegate::GetCamera(int cameraId)
{
    std::shared_ptr<CCamera> spCamera;
    if (!CCameraManager::Instance().Find(spCamera, static_cast<unsigned>(cameraId)))
        return nullptr;
    return new CCameraDelegate(spCamera);
}

bool CSPMManagerDelegate::GetAreaCameras(std::vector<tessel::ICamera*>& list, int areaId)
{
    std::shared_ptr<CArea> spArea;
    if (!CAreaManager::Instance().Find(spArea, static_cast<unsigned>(areaId)))
        return false;
    std::vector<int> ids;
    spArea->GetCameraIds(ids);
    // Ids with no camera in CCameraManager are skipped: an area listing 3, 4 and 9 where 9 is
    // unknown yields two adapters and true. Adapters are appended; list is not cleared.
    for (int id : ids) {
        std::shared_ptr<CCamera> spCamera;
        if (CCameraManager::Instance().Find(spCamera, static_cast<unsigned>(id)))
            list.push_back(new CCameraDelegate(spCamera));
    }
    return true;
}

bool CSPMManagerDelegate::ReleaseCamera(tessel::ICamera* camera)
{
    // Only a pointer from GetCamera or GetAreaCameras may be passed, given the cast to
    // CCameraDelegate.
    delete static_cast<CCameraDelegate*>(camera);
    return true;
}

bool CSPMManagerDelegate::GetAlarmInputStruct(tessel::AlarmInputStruct& alarmInput, int alarmInputId, int)
{
    return CopyRecord(&CSPM::FindAlarmInput, alarmInputId, &CAlarmInput::GetAlarmInputStruct, alarmInput);
}

bool CSPMManagerDelegate::CmsManagerReserved25(void*, void*, void*) { return Unsupported(); }

bool CSPMManagerDelegate::GetDeviceAlarmInputStructs(std::vector<tessel::AlarmInputStruct>& list, int deviceId, int)
{
    // Same as the camera filter, keyed on the device id in the input record's physi part.
    return RecordsOnDevice(
        CAlarmInputManager::Instance(), &CAlarmInput::GetAlarmInputStruct,
        [](const tessel::AlarmInputStruct& input) { return input.physi.device.deviceId; }, deviceId, list);
}

tessel::IAlarmInput* CSPMManagerDelegate::GetAlarmInput(int alarmInputId)
{
    std::shared_ptr<CAlarmInput> spInput;
    if (!CAlarmInputManager::Instance().Find(spInput, static_cast<unsigned>(alarmInputId)))
        return nullptr;
    return new CAlarmInputDelegate(spInput);
}

bool CSPMManagerDelegate::CmsManagerReserved28(void*, void*, void*) { return true; }

bool CSPMManagerDelegate::ReleaseAlarmInput(tessel::IAlarmInput* alarmInput)
{
    delete static_cast<CAlarmInputDelegate*>(alarmInput);
    return true;
}

// Of slots 30 to 45, slot 33 succeeds silently, the count-returning slots report 0 after an
// assert, and the rest report true after one.
bool CSPMManagerDelegate::CmsManagerReserved30(void*) { return Unsupported(); }
bool CSPMManagerDelegate::CmsManagerReserved31(void*) { return Unsupported(); }
int CSPMManagerDelegate::CmsManagerReserved32(void*) { return UnsupportedCount(); }
bool CSPMManagerDelegate::CmsManagerReserved33(void*) { return true; }
bool CSPMManagerDelegate::CmsManagerReserved34(void*) { return Unsupported(); }
bool CSPMManagerDelegate::CmsManagerReserved35(void*) { return Unsupported(); }
bool CSPMManagerDelegate::CmsManagerReserved36(void*) { return Unsupported(); }
int CSPMManagerDelegate::CmsManagerReserved37(void*) { return UnsupportedCount(); }
bool CSPMManagerDelegate::CmsManagerReserved38(void*) { return Unsupported(); }
bool CSPMManagerDelegate::CmsManagerReserved39(void*) { return Unsupported(); }
bool CSPMManagerDelegate::CmsManagerReserved40(void*) { return Unsupported(); }
bool CSPMManagerDelegate::CmsManagerReserved41(int, const std::string&) { return Unsupported(); }
bool CSPMManagerDelegate::CmsManagerReserved42(void*) { return Unsupported(); }
int CSPMManagerDelegate::CmsManagerReserved43(void*) { return UnsupportedCount(); }
bool CSPMManagerDelegate::CmsManagerReserved44(void*) { return Unsupported(); }
bool CSPMManagerDelegate::CmsManagerReserved45(void*) { return Unsupported(); }

bool CSPMManagerDelegate::GetCurrentNetZoneId(int& netZoneId)
{
    const std::shared_ptr<CSPM> spSPM = Manager().GetCurrentSPM();
    // Without a current server: asserts, returns false and leaves netZoneId unchanged.
    if (!spSPM) {
        (void)PLINTH_ASSERT(0);
        return false;
    }
    netZoneId = spSPM->GetNetZoneId();
    return true;
}

bool CSPMManagerDelegate::AddObserver(tessel::ICmsManagerObserver* observer)
{
    return Manager().AddObserver(observer);
}

bool CSPMManagerDelegate::RemoveObserver(tessel::ICmsManagerObserver* observer)
{
    return Manager().RemoveObserver(observer);
}

bool CSPMManagerDelegate::RemoveObserverAndWait(tessel::ICmsManagerObserver* observer)
{
    return Manager().RemoveObserverAndWait(observer);
}

} // namespace ParkingLot

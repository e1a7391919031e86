/*
 * Declares the tessel::ICmsManager adapter: getters for the current server's info and its area,
 * camera and alarm-input records, factory calls returning new item adapters, their Release
 * counterparts, reserved slots and observer registration. The class has no data members, so any
 * number of instances see the same singletons and need no setup or teardown order. Struct getters
 * fill caller-owned values or vectors, while the Get and Release pairs pass ownership of heap
 * adapters out and back.
 */
#pragma once

#include <tessel/ICmsManager.h>

namespace ParkingLot {

// The central-server manager and the resources of the current server offered
// through tessel::ICmsManager; holds nothing. Item adapters it hands out are
// the caller's until given back through the matching Release operation.
class CSPMManagerDelegate : public tessel::ICmsManager {
public:
    CSPMManagerDelegate() = default;
    ~CSPMManagerDelegate() override;

    bool GetWebServiceInfo(tessel::WebServiceInfo& info) override;
    bool CmsManagerReserved2(void* param1, void* param2) override;
    bool GetCurrentCmsInfo(tessel::CmsStruct& info) override;
    bool CmsManagerReserved4(void* param1, void* param2) override;
    bool GetCmsInfoList(std::vector<tessel::CmsStruct>& list) override;
    // The argument is ignored; returns a new adapter, or null when no server is current.
    tessel::ICms* GetCurrentCms(int unused) override;
    bool GetCmsList(std::vector<tessel::ICms*>& list) override;
    // Accepts adapters from GetCurrentCms and GetCmsList.
    bool ReleaseCms(tessel::ICms* cms) override;
    // cmsId here and in the other record getters is ignored.
    bool GetAreaStruct(tessel::AreaStruct& area, int areaId, int cmsId) override;
    bool GetRootAreaStructs(std::vector<tessel::AreaStruct>& list, int cmsId) override;
    bool CmsManagerReserved11(void* param1, void* param2, void* param3) override;
    tessel::IArea* GetArea(int areaId) override;
    bool GetRootAreas(std::vector<tessel::IArea*>& list, int cmsId) override;
    bool CmsManagerReserved14(void* param1, void* param2, void* param3) override;
    // Accepts only adapters from GetArea or GetRootAreas; anything else is cast to the wrong type.
    bool ReleaseArea(tessel::IArea* area) override;
    bool GetCameraStruct(tessel::CameraStruct& camera, int cameraId, int cmsId) override;
    bool CmsManagerReserved17(void* param1, void* param2, void* param3) override;
    bool GetDeviceCameraStructs(std::vector<tessel::CameraStruct>& list, int deviceId, int cmsId) override;
    bool GetAreaCameraStructs(std::vector<tessel::CameraStruct>& list, int areaId, int cmsId) override;
    bool GetAreaCameraIds(std::vector<int>& ids, int areaId) override;
    tessel::ICamera* GetCamera(int cameraId) override;
    bool GetAreaCameras(std::vector<tessel::ICamera*>& list, int areaId) override;
    // Accepts only adapters from GetCamera or GetAreaCameras.
    bool ReleaseCamera(tessel::ICamera* camera) override;
    bool GetAlarmInputStruct(tessel::AlarmInputStruct& alarmInput, int alarmInputId, int cmsId) override;
    bool CmsManagerReserved25(void* param1, void* param2, void* param3) override;
    bool GetDeviceAlarmInputStructs(std::vector<tessel::AlarmInputStruct>& list, int deviceId, int cmsId) override;
    tessel::IAlarmInput* GetAlarmInput(int alarmInputId) override;
    bool CmsManagerReserved28(void* param1, void* param2, void* param3) override;
    // Accepts only adapters from GetAlarmInput.
    bool ReleaseAlarmInput(tessel::IAlarmInput* alarmInput) override;
    bool CmsManagerReserved30(void* param) override;
    bool CmsManagerReserved31(void* param) override;
    int CmsManagerReserved32(void* param) override;
    bool CmsManagerReserved33(void* param) override;
    bool CmsManagerReserved34(void* param) override;
    bool CmsManagerReserved35(void* param) override;
    bool CmsManagerReserved36(void* param) override;
    int CmsManagerReserved37(void* param) override;
    bool CmsManagerReserved38(void* param) override;
    bool CmsManagerReserved39(void* param) override;
    bool CmsManagerReserved40(void* param) override;
    bool CmsManagerReserved41(int value, const std::string& text) override;
    bool CmsManagerReserved42(void* param) override;
    int CmsManagerReserved43(void* param) override;
    bool CmsManagerReserved44(void* param) override;
    bool CmsManagerReserved45(void* param) override;
    // False without a current server.
    bool GetCurrentNetZoneId(int& netZoneId) override;
    // Registration goes to the central-server manager singleton, not to any single server.
    bool AddObserver(tessel::ICmsManagerObserver* observer) override;
    bool RemoveObserver(tessel::ICmsManagerObserver* observer) override;
    bool RemoveObserverAndWait(tessel::ICmsManagerObserver* observer) override;
};

} // namespace ParkingLot

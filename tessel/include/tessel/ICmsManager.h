/*
 * Declares the manager of the central servers and their resources, together with the observer it
 * reports state to. Queries take two forms. Struct queries fill caller-owned records or vectors
 * and return a bool. Item queries return ICms, IArea, ICamera or IAlarmInput interfaces, and the
 * caller hands these back through the matching Release call. Observers register with AddObserver
 * and receive UpdateCmsManagerState.
 */
#pragma once

#include <tessel/Export.h>
#include <tessel/IBaseObserver.h>
#include <tessel/Types.h>

#include <string>
#include <vector>

namespace tessel {

// Forward declarations are enough because this header passes these types only by pointer.
class IAlarmInput;
class IArea;
class ICamera;
class ICms;

class TESSEL_API ICmsManagerObserver : public IBaseObserver {
public:
    // One record serves every state update. id and value default to -1, so an unset id differs
    // from id 0.
    struct Param {
        int type = 0;
        int id = -1;
        int progress = 0;
        int error = 0;
        std::string text;
        int value = -1;
    };

    ~ICmsManagerObserver() override;
    virtual void UpdateCmsManagerState(const Param& param) = 0;
};

// The central servers and the resources of the current one. Item interfaces
// handed out are new objects owned by the caller, given back through the
// matching Release operation. The trailing cmsId arguments are not used by
// the console.
class TESSEL_API ICmsManager {
public:
    virtual ~ICmsManager();
    virtual bool GetWebServiceInfo(WebServiceInfo& info) = 0;
    virtual bool CmsManagerReserved2(void* param1, void* param2) = 0;
    virtual bool GetCurrentCmsInfo(CmsStruct& info) = 0;
    virtual bool CmsManagerReserved4(void* param1, void* param2) = 0;
    virtual bool GetCmsInfoList(std::vector<CmsStruct>& list) = 0;
    // The result goes back through ReleaseCms. Each pointer that GetCmsList puts in the list needs
    // its own ReleaseCms.
    virtual ICms* GetCurrentCms(int unused) = 0;
    virtual bool GetCmsList(std::vector<ICms*>& list) = 0;
    virtual bool ReleaseCms(ICms* cms) = 0;
    // Struct queries copy records into caller storage, so nothing they return needs releasing.
    virtual bool GetAreaStruct(AreaStruct& area, int areaId, int cmsId) = 0;
    virtual bool GetRootAreaStructs(std::vector<AreaStruct>& list, int cmsId) = 0;
    virtual bool CmsManagerReserved11(void* param1, void* param2, void* param3) = 0;
    // GetArea and GetRootAreas pair with ReleaseArea. A list filled by GetRootAreas needs one
    // ReleaseArea per element.
    virtual IArea* GetArea(int areaId) = 0;
    virtual bool GetRootAreas(std::vector<IArea*>& list, int cmsId) = 0;
    virtual bool CmsManagerReserved14(void* param1, void* param2, void* param3) = 0;
    virtual bool ReleaseArea(IArea* area) = 0;
    virtual bool GetCameraStruct(CameraStruct& camera, int cameraId, int cmsId) = 0;
    virtual bool CmsManagerReserved17(void* param1, void* param2, void* param3) = 0;
    // Keyed by device id, unlike the two area-keyed queries that follow it.
    virtual bool GetDeviceCameraStructs(std::vector<CameraStruct>& list, int deviceId, int cmsId) = 0;
    virtual bool GetAreaCameraStructs(std::vector<CameraStruct>& list, int areaId, int cmsId) = 0;
    // Gives only ids, which need no release. GetCamera turns an id into an interface that
    // ReleaseCamera must later take back.
    virtual bool GetAreaCameraIds(std::vector<int>& ids, int areaId) = 0;
    virtual ICamera* GetCamera(int cameraId) = 0;
    // Each camera in the filled list is a separate object owned by the caller, and each one goes
    // back through ReleaseCamera.
    virtual bool GetAreaCameras(std::vector<ICamera*>& list, int areaId) = 0;
    virtual bool ReleaseCamera(ICamera* camera) = 0;
    virtual bool GetAlarmInputStruct(AlarmInputStruct& alarmInput, int alarmInputId, int cmsId) = 0;
    virtual bool CmsManagerReserved25(void* param1, void* param2, void* param3) = 0;
    virtual bool GetDeviceAlarmInputStructs(std::vector<AlarmInputStruct>& list, int deviceId,
                                            int cmsId) = 0;
    // Pairs with ReleaseAlarmInput.
    virtual IAlarmInput* GetAlarmInput(int alarmInputId) = 0;
    virtual bool CmsManagerReserved28(void* param1, void* param2, void* param3) = 0;
    virtual bool ReleaseAlarmInput(IAlarmInput* alarmInput) = 0;
    // These reserved slots must keep their count and order. Dropping one would shift
    // GetCurrentNetZoneId and the observer calls for every caller built against this table.
    virtual bool CmsManagerReserved30(void* param) = 0;
    virtual bool CmsManagerReserved31(void* param) = 0;
    virtual int CmsManagerReserved32(void* param) = 0;
    virtual bool CmsManagerReserved33(void* param) = 0;
    virtual bool CmsManagerReserved34(void* param) = 0;
    virtual bool CmsManagerReserved35(void* param) = 0;
    virtual bool CmsManagerReserved36(void* param) = 0;
    virtual int CmsManagerReserved37(void* param) = 0;
    virtual bool CmsManagerReserved38(void* param) = 0;
    virtual bool CmsManagerReserved39(void* param) = 0;
    virtual bool CmsManagerReserved40(void* param) = 0;
    virtual bool CmsManagerReserved41(int value, const std::string& text) = 0;
    virtual bool CmsManagerReserved42(void* param) = 0;
    virtual int CmsManagerReserved43(void* param) = 0;
    virtual bool CmsManagerReserved44(void* param) = 0;
    virtual bool CmsManagerReserved45(void* param) = 0;
    // Returns the zone id through the reference, which leaves the return value free for the bool
    // result.
    virtual bool GetCurrentNetZoneId(int& netZoneId) = 0;
    // Registration takes an ICmsManagerObserver, not the plain IBaseObserver that the server
    // managers accept.
    virtual bool AddObserver(ICmsManagerObserver* observer) = 0;
    virtual bool RemoveObserver(ICmsManagerObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(ICmsManagerObserver* observer) = 0;
};

} // namespace tessel

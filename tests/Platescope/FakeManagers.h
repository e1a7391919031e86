/*
 * Implement the host's central-server, event-server and user manager interfaces with public fields
 * that a test sets before handing the objects to the code under test. Only a few methods read
 * those fields. Every other override answers false, null or -1, so any other call the code makes
 * reads as a failure. The event server manager makes a new event server on each GetServer call and
 * deletes it in ReleaseServer. It counts both, so a test can compare how many servers went out
 * with how many came back.
 */
#pragma once

// Small stand-ins for the host's manager interfaces, as the plate plug-in
// sees them: each answers what a test sets and nothing else.

#include "logical/User/UserInfoStruct.h"

#include <tessel/ICmsManager.h>
#include <tessel/IEventServer.h>
#include <tessel/IEventServerManager.h>
#include <tessel/IUserManager.h>
#include <tessel/Types.h>

#include <string>
#include <vector>

namespace lwtest {

// Central-server manager whose current server, net zone and answers follow public fields;
// CFakeCameraCms derives from it to add cameras.
class CFakeCmsManager : public tessel::ICmsManager {
public:
    // Current central server: `current` answers, its id and net zone.
    bool current = true;
    int cmsId = 7;
    int netZoneId = 1;
    // GetCurrentCmsInfo answers false from this call on (-1: never).
    int goneFromCall = -1;
    // Counts every GetCurrentCmsInfo call, the failing ones included; goneFromCall is compared
    // against this count.
    int infoCalls = 0;

    // Counts the call first, then fails while `current` is false or once the count has reached
    // goneFromCall. With goneFromCall 2, the first call fills info and answers true, and the
    // second and later calls answer false. With 0, every call fails, since infoCalls is already 1.
    // Only id and name are written; the rest of info keeps what the caller passed in.
    bool GetCurrentCmsInfo(tessel::CmsStruct& info) override
    {
        ++infoCalls;
        if (!current || (goneFromCall >= 0 && infoCalls >= goneFromCall))
            return false;
        info.id = cmsId;
        info.name = "site";
        return true;
    }
    // Follows only `current`; goneFromCall and infoCalls play no part here, so a test can take the
    // server away from GetCurrentCmsInfo while the net zone still answers.
    bool GetCurrentNetZoneId(int& id) override
    {
        if (!current)
            return false;
        id = netZoneId;
        return true;
    }

    // The remaining overrides ignore their arguments, leave any output untouched and answer false,
    // null or -1.
    bool GetWebServiceInfo(tessel::WebServiceInfo&) override { return false; }
    bool CmsManagerReserved2(void*, void*) override { return false; }
    bool CmsManagerReserved4(void*, void*) override { return false; }
    bool GetCmsInfoList(std::vector<tessel::CmsStruct>&) override { return false; }
    tessel::ICms* GetCurrentCms(int) override { return nullptr; }
    bool GetCmsList(std::vector<tessel::ICms*>&) override { return false; }
    bool ReleaseCms(tessel::ICms*) override { return false; }
    bool GetAreaStruct(tessel::AreaStruct&, int, int) override { return false; }
    bool GetRootAreaStructs(std::vector<tessel::AreaStruct>&, int) override { return false; }
    bool CmsManagerReserved11(void*, void*, void*) override { return false; }
    tessel::IArea* GetArea(int) override { return nullptr; }
    bool GetRootAreas(std::vector<tessel::IArea*>&, int) override { return false; }
    bool CmsManagerReserved14(void*, void*, void*) override { return false; }
    bool ReleaseArea(tessel::IArea*) override { return false; }
    bool GetCameraStruct(tessel::CameraStruct&, int, int) override { return false; }
    bool CmsManagerReserved17(void*, void*, void*) override { return false; }
    bool GetDeviceCameraStructs(std::vector<tessel::CameraStruct>&, int, int) override { return false; }
    bool GetAreaCameraStructs(std::vector<tessel::CameraStruct>&, int, int) override { return false; }
    bool GetAreaCameraIds(std::vector<int>&, int) override { return false; }
    tessel::ICamera* GetCamera(int) override { return nullptr; }
    bool GetAreaCameras(std::vector<tessel::ICamera*>&, int) override { return false; }
    bool ReleaseCamera(tessel::ICamera*) override { return false; }
    bool GetAlarmInputStruct(tessel::AlarmInputStruct&, int, int) override { return false; }
    bool CmsManagerReserved25(void*, void*, void*) override { return false; }
    bool GetDeviceAlarmInputStructs(std::vector<tessel::AlarmInputStruct>&, int, int) override { return false; }
    tessel::IAlarmInput* GetAlarmInput(int) override { return nullptr; }
    bool CmsManagerReserved28(void*, void*, void*) override { return false; }
    bool ReleaseAlarmInput(tessel::IAlarmInput*) override { return false; }
    bool CmsManagerReserved30(void*) override { return false; }
    bool CmsManagerReserved31(void*) override { return false; }
    int CmsManagerReserved32(void*) override { return -1; }
    bool CmsManagerReserved33(void*) override { return false; }
    bool CmsManagerReserved34(void*) override { return false; }
    bool CmsManagerReserved35(void*) override { return false; }
    bool CmsManagerReserved36(void*) override { return false; }
    int CmsManagerReserved37(void*) override { return -1; }
    bool CmsManagerReserved38(void*) override { return false; }
    bool CmsManagerReserved39(void*) override { return false; }
    bool CmsManagerReserved40(void*) override { return false; }
    bool CmsManagerReserved41(int, const std::string&) override { return false; }
    bool CmsManagerReserved42(void*) override { return false; }
    int CmsManagerReserved43(void*) override { return -1; }
    bool CmsManagerReserved44(void*) override { return false; }
    bool CmsManagerReserved45(void*) override { return false; }
    bool AddObserver(tessel::ICmsManagerObserver*) override { return false; }
    bool RemoveObserver(tessel::ICmsManagerObserver*) override { return false; }
    bool RemoveObserverAndWait(tessel::ICmsManagerObserver*) override { return false; }
};

// Event server that answers from the one NetInfo it is built with. Every net-info query copies
// that record out and answers true, whatever zone ids are passed. The address and port come from
// the same record.
class CFakeEventServer : public tessel::IEventServer {
public:
    using NetInfo = tessel::IEventServerObserver::NetInfo;

    explicit CFakeEventServer(NetInfo info) : m_info(std::move(info)) {}

    bool GetNetInfo(NetInfo& out, const tessel::ServerNetZoneIds&) override
    {
        out = m_info;
        return true;
    }

    int GetID() override { return 1; }
    int BaseServerReserved2() override { return 0; }
    std::string GetName() override { return "event server"; }
    int GetServerType() override { return 0; }
    std::string GetAddress() override { return m_info.address; }
    bool IsOnline() override { return true; }
    int GetStatusValue() override { return 0; }
    NetInfo GetInstallSiteNetInfo() override { return m_info; }
    bool MatchNetInfo(NetInfo& out, const tessel::ServerNetZoneIds&) override
    {
        out = m_info;
        return true;
    }
    void GetNetZoneIds(tessel::ServerNetZoneIds&) override {}
    // Replaces the caller's list with a single entry, the stored record.
    void GetNetInfoList(std::vector<NetInfo>& out) override { out = {m_info}; }
    std::uint16_t GetPort() override { return m_info.dataPort; }
    tessel::EventServerStruct GetEventServerStruct() override { return {}; }
    bool GetWorkStatus(void*) override { return false; }
    bool AddObserver(tessel::IEventServerObserver*) override { return false; }
    bool RemoveObserver(tessel::IEventServerObserver*) override { return false; }
    bool RemoveObserverAndWait(tessel::IEventServerObserver*) override { return false; }

private:
    NetInfo m_info;
};

// Event server manager whose listing and hand-out follow public fields. GetServer and
// ReleaseServer must be paired: each server it gives is newly allocated, and only ReleaseServer
// deletes it.
class CFakeEventServerManager : public tessel::IEventServerManager {
public:
    bool listed = true;                      // GetServerStructsOfCms answers
    std::vector<tessel::EventServerStruct> servers; // what it lists
    bool found = true;                       // GetServer hands out a server
    tessel::IEventServerObserver::NetInfo netInfo;
    int handedOut = 0;
    int released = 0;

    // Copies servers into out whether or not `listed` is set, so a false answer still leaves the
    // configured list in out.
    bool GetServerStructsOfCms(std::vector<tessel::EventServerStruct>& out, int) override
    {
        out = servers;
        return listed;
    }
    // Builds a fresh CFakeEventServer from the current netInfo on each call. A change to netInfo
    // therefore shows in servers handed out later, not in those already out. When found is false
    // it returns null without counting. Both counters are plain ints.
    tessel::IEventServer* GetServer(int, int) override
    {
        if (!found)
            return nullptr;
        ++handedOut;
        return new CFakeEventServer(netInfo);
    }
    // Counts every call, null included, then deletes the pointer. It must only receive servers
    // that this manager's GetServer made.
    bool ReleaseServer(tessel::IEventServer* server) override
    {
        ++released;
        delete server;
        return true;
    }

    bool GetServerStruct(tessel::EventServerStruct&, int, int) override { return false; }
    bool GetAllServerStructs(std::vector<tessel::EventServerStruct>&) override { return false; }
    bool GetAllServers(std::vector<tessel::IEventServer*>&) override { return false; }
    bool GetServersOfCms(std::vector<tessel::IEventServer*>&, int) override { return false; }
    bool AddObserver(tessel::IEventServerManagerObserver*) override { return false; }
    bool RemoveObserver(tessel::IEventServerManagerObserver*) override { return false; }
    bool RemoveObserverAndWait(tessel::IEventServerManagerObserver*) override { return false; }
};

// User manager whose current user is the public user field while loggedIn holds; every rights and
// user query answers false.
class CFakeUserManager : public tessel::IUserManager {
public:
    bool loggedIn = true;
    ParkingLot::UserInfoStruct user;

    // When not logged in, out is left untouched and only the false answer tells the caller.
    bool GetCurrentUser(ParkingLot::UserInfoStruct& out) override
    {
        if (loggedIn)
            out = user;
        return loggedIn;
    }

    bool HasResourceRight(int, const std::string&) override { return false; }
    bool HasRight(int, int, int) override { return false; }
    bool HasUserRight(int, int, int, int) override { return false; }
    bool GetUser(int, tessel::UserStruct&) override { return false; }
};

} // namespace lwtest

/*
 * Build camera and recording-server objects behind the host's camera, storage, NVR, CVR and
 * stream-media interfaces, each from a plain data record that a test fills. A test stores records
 * by id in a manager's public map. Each GetCamera or GetServer call copies the matching record
 * into a new adapter, and the caller returns it through ReleaseCamera or ReleaseServer, which
 * deletes it. Atomic counters of adapters handed out and released let a test check that all came
 * back, and they can be read while other threads take and return adapters. The servers share one
 * base that answers id, name and net info from the record.
 */
#pragma once

// Cameras and recorders as the host's managers hand them to the plate
// plug-in: each answers from a record a test fills. Adapters handed out are
// new objects; the managers count what they gave and what came back.

#include "FakeManagers.h"

#include <tessel/ICVRServerManager.h>
#include <tessel/ICamera.h>
#include <tessel/INVRServerManager.h>
#include <tessel/ISMSManager.h>
#include <tessel/IStorageServerManager.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lwtest {

// One camera: its record, record stores and stream media server.
struct FakeCameraData {
    // Camera record: its area, channel, device name, login parameters, index code, camera id and
    // name feed the matching getters.
    tessel::CameraStruct record;
    // Copied out whole by GetRecordStorages. If it is empty, the camera has no record stores but
    // still answers true.
    std::vector<tessel::StorageMediumStruct> stores;
    // Answered by GetCameraSMSId. GetSMSId answers the area's smsId from the record instead, so
    // the two can differ.
    int smsId = -1;
    // Answered by GetDeviceId, rather than any id inside the record.
    int deviceId = -1;
};

// Camera adapter holding its own copy of a FakeCameraData, so later edits to the manager's map do
// not reach an adapter already handed out. Getters with no field in the data answer fixed values
// such as -1, 0, empty text, true or false.
class CFakeCamera : public tessel::ICamera {
public:
    explicit CFakeCamera(FakeCameraData data) : m_data(std::move(data)) {}

    int GetAreaId() override { return m_data.record.area.id; }
    std::string GetAreaName() override { return m_data.record.area.name; }
    int GetAreaParentId() override { return -1; }
    int GetCmsId() override { return -1; }
    int GetSMSId() override { return m_data.record.area.smsId; }
    int GetDeviceId() override { return m_data.deviceId; }
    int GetDeviceCmsId() override { return -1; }
    std::string GetDeviceName() override { return m_data.record.channel.device.deviceName; }
    int GetDeviceType() override { return tessel::Device::EncodeDevice; }
    int GetDeviceKind() override { return 1; }
    int GetDeviceSubKind() override { return 0; }
    tessel::LoginParam GetLoginParam() override { return m_data.record.channel.device.loginParam; }
    bool IsLogin() override { return false; }
    int GetLoginHandle() override { return -1; }
    std::string GetSerialNo() override { return std::string(); }
    int GetDeviceTypeCode() override { return -1; }
    int GetVoiceChannelNum() override { return 0; }
    std::uint8_t GetMultiStreamProto() override { return 0; }
    std::string GetLoginAddress() override { return std::string(); }
    std::uint16_t GetLoginPort() override { return 0; }
    int GetAnalogStartChannel() override { return 0; }
    int GetDigitalStartChannel() override { return 0; }
    int GetIPTalkAbility() override { return 0; }
    int GetLoginMode() override { return 0; }
    std::string EncDeviceElementReserved20() override { return std::string(); }
    std::string GetIndexCode() override { return std::string(); }
    int GetCameraId() override { return m_data.record.cameraId; }
    std::string GetCameraName() override { return m_data.record.cameraName; }
    int GetChannelId() override { return m_data.record.channel.channelId; }
    int GetChannelType() override { return 1; }
    int GetChannelNo() override { return m_data.record.channel.channelNo; }
    int GetStreamType() override { return 0; }
    int GetConnectType() override { return 0; }
    std::string CameraReserved13() override { return std::string(); }
    bool GetChannelStateFlag() override { return true; }
    int GetChannelStateValue() override { return 0; }
    std::string CameraReserved16() override { return std::string(); }
    // Always answers true and replaces the caller's vector with the stored list.
    bool GetRecordStorages(std::vector<tessel::StorageMediumStruct>& stores) override
    {
        stores = m_data.stores;
        return true;
    }
    std::string GetCameraIndexCode() override { return m_data.record.channel.indexCode; }
    int GetStorageServerId() override { return -1; }
    bool GetCameraWorkStatus(ParkingLot::CameraStatusStruct&) override { return false; }
    tessel::CameraStruct GetCameraStruct() override { return m_data.record; }
    bool CameraReserved22(void*) override { return false; }
    int CameraReserved23() override { return 0; }
    bool CameraReserved24(void*) override { return false; }
    int GetLinkedCameraId() override { return -1; }
    bool CameraReserved26(void*) override { return false; }
    std::string GetRecordStorageGuid(int) override { return std::string(); }
    int GetCameraSMSId() override { return m_data.smsId; }
    void* GetCameraCapability() override { return nullptr; }
    bool AddObserver(tessel::ICameraObserver*) override { return false; }
    bool RemoveObserver(tessel::ICameraObserver*) override { return false; }
    bool RemoveObserverAndWait(tessel::ICameraObserver*) override { return false; }

private:
    FakeCameraData m_data;
};

// A central server with cameras.
class CFakeCameraCms : public CFakeCmsManager {
public:
    // Cameras by id, added to the central-server fake while keeping its current-server fields and
    // answers.
    std::map<int, FakeCameraData> cameras;
    std::atomic<int> handedOut{0};
    std::atomic<int> released{0};

    // Looks the id up and returns a new adapter over a copy of its data, counting it. An unknown
    // id returns null and is not counted.
    tessel::ICamera* GetCamera(int id) override
    {
        const auto it = cameras.find(id);
        if (it == cameras.end())
            return nullptr;
        ++handedOut;
        return new CFakeCamera(it->second);
    }
    // Counts only non-null pointers, so releasing null keeps handedOut and released in step.
    // Deleting null does nothing, and the answer is true either way.
    bool ReleaseCamera(tessel::ICamera* camera) override
    {
        if (camera)
            ++released;
        delete camera;
        return true;
    }
};

// What every fake server shares: id, name and its address in the zone.
template <class Interface, class NetInfo>
class CFakeServerBase : public Interface {
public:
    // Base of every fake server. The constructor's id, name and NetInfo answer the common server
    // queries, and any zone ids passed in are ignored. Net-info queries always copy m_net out, but
    // answer true only when its address is non-empty. A record left without an address thus reads
    // as a failed lookup that still fills the output.
    CFakeServerBase(int id, std::string name, NetInfo net) : m_id(id), m_name(std::move(name)), m_net(std::move(net)) {}

    int GetID() override { return m_id; }
    int BaseServerReserved2() override { return 0; }
    std::string GetName() override { return m_name; }
    int GetServerType() override { return 0; }
    std::string GetAddress() override { return m_net.address; }
    bool IsOnline() override { return true; }
    int GetStatusValue() override { return 0; }
    NetInfo GetInstallSiteNetInfo() override { return m_net; }
    bool MatchNetInfo(NetInfo& out, const tessel::ServerNetZoneIds&) override
    {
        out = m_net;
        return !m_net.address.empty();
    }
    void GetNetZoneIds(tessel::ServerNetZoneIds&) override {}
    // Replaces the caller's list with the single stored record.
    void GetNetInfoList(std::vector<NetInfo>& out) override { out = {m_net}; }
    bool GetNetInfo(NetInfo& out, const tessel::ServerNetZoneIds&) override
    {
        out = m_net;
        return !m_net.address.empty();
    }

protected:
    // Protected so that each derived server can answer its port from m_net.
    int m_id;
    std::string m_name;
    NetInfo m_net;
};

// Storage server record: name and net go to the base, and connect supplies the connection handle.
struct FakeStorageData {
    std::string name;
    tessel::IStorageServerObserver::NetInfo net;
    std::function<int()> connect; // GetConnectSSHandle
};

// Storage server whose port is the record's RTSP port and whose connection handle comes from the
// data's connect function.
class CFakeStorageServer
    : public CFakeServerBase<tessel::IStorageServer, tessel::IStorageServerObserver::NetInfo> {
public:
    // Keeps a copy of the whole data. The connect function's copy shares any state it captured by
    // shared pointer with the manager's record.
    CFakeStorageServer(int id, const FakeStorageData& data) : CFakeServerBase(id, data.name, data.net), m_data(data) {}
    std::uint16_t GetPort() override { return m_net.rtspPort; }
    tessel::StorageServerStruct GetStorageServerStruct() override { return {}; }
    // Calls connect anew on each call, so any caching of a handle is up to that function. With no
    // function set, the answer is 0.
    int GetConnectSSHandle() override { return m_data.connect ? m_data.connect() : 0; }
    bool GetWorkStatus(tessel::StorageServerWorkState&) override { return false; }
    bool AddObserver(tessel::IStorageServerObserver*) override { return false; }
    bool RemoveObserver(tessel::IStorageServerObserver*) override { return false; }
    bool RemoveObserverAndWait(tessel::IStorageServerObserver*) override { return false; }

private:
    FakeStorageData m_data;
};

// NVR record: record gives the name, user name and password, and net the address the base reports.
// configAddress and configPort are a separate pair, answered by GetNVRIpAndConfigPort.
struct FakeNVRData {
    tessel::NVRServerStruct record; // name, user name, password
    tessel::INVRServerObserver::NetInfo net;
    std::function<long()> connect;  // GetConnectNVRSHandle
    std::string configAddress;      // GetNVRIpAndConfigPort
    std::uint16_t configPort = 0;
};

// NVR server that never logs in by itself: Login and IsLogin answer false, and the login handle is
// -1.
class CFakeNVRServer : public CFakeServerBase<tessel::INVRServer, tessel::INVRServerObserver::NetInfo> {
public:
    CFakeNVRServer(int id, const FakeNVRData& data) : CFakeServerBase(id, data.record.name, data.net), m_data(data) {}
    int GetLoginHandle() override { return -1; }
    tessel::NVRServerStruct GetNVRServerStruct() override { return m_data.record; }
    bool GetWorkStatus(tessel::NVRServerWorkState&) override { return false; }
    // With no connect function, the handle is -1 rather than the storage server's 0.
    long GetConnectNVRSHandle() override { return m_data.connect ? m_data.connect() : -1; }
    // Takes address and port from the net record, not from the config pair.
    void GetNVRIpAndPort(std::string& address, std::uint16_t& port) override
    {
        address = m_net.address;
        port = m_net.port;
    }
    // Hands out the config pair stored in the data, independent of the net record, so the two can
    // name different places.
    void GetNVRIpAndConfigPort(std::string& address, std::uint16_t& port) override
    {
        address = m_data.configAddress;
        port = m_data.configPort;
    }
    bool Login() override { return false; }
    void Logout(bool) override {}
    bool IsLogin() override { return false; }
    bool AddObserver(tessel::INVRServerObserver*) override { return false; }
    bool RemoveObserver(tessel::INVRServerObserver*) override { return false; }
    bool RemoveObserverAndWait(tessel::INVRServerObserver*) override { return false; }

private:
    FakeNVRData m_data;
};

// CVR server record; the record's name and the net record go to the base.
struct FakeCVRData {
    tessel::CVRServerStruct record;
    tessel::ICVRServerObserver::NetInfo net;
};

// CVR server that reports itself logged in: Login and IsLogin answer true, unlike the NVR fake.
class CFakeCVRServer : public CFakeServerBase<tessel::ICVRServer, tessel::ICVRServerObserver::NetInfo> {
public:
    CFakeCVRServer(int id, const FakeCVRData& data) : CFakeServerBase(id, data.record.name, data.net), m_data(data) {}
    int GetLoginHandle() override { return -1; }
    tessel::CVRServerStruct GetCVRServerStruct() override { return m_data.record; }
    bool GetWorkStatus(tessel::CVRServerWorkState&) override { return false; }
    bool Login() override { return true; }
    void Logout(bool) override {}
    bool IsLogin() override { return true; }
    bool AddObserver(tessel::ICVRServerObserver*) override { return false; }
    bool RemoveObserver(tessel::ICVRServerObserver*) override { return false; }
    bool RemoveObserverAndWait(tessel::ICVRServerObserver*) override { return false; }

private:
    FakeCVRData m_data;
};

struct FakeSMSData {
    std::string name;
    tessel::IStreamMediaServerObserver::NetInfo net;
};

// Stream media server built from a name and NetInfo only. Its port is that NetInfo's RTSP port,
// and it keeps no other data.
class CFakeSMS : public CFakeServerBase<tessel::IStreamMediaServer, tessel::IStreamMediaServerObserver::NetInfo> {
public:
    CFakeSMS(int id, const FakeSMSData& data) : CFakeServerBase(id, data.name, data.net) {}
    std::uint16_t GetPort() override { return m_net.rtspPort; }
    int StreamMediaServerReserved9() override { return 0; }
    std::string StreamMediaServerReserved10() override { return std::string(); }
    tessel::StreamMediaServerStruct GetStreamMediaServerStruct() override { return {}; }
    bool GetWorkStatus(tessel::StreamMediaServerWorkState&) override { return false; }
    bool AddObserver(tessel::IStreamMediaServerObserver*) override { return false; }
    bool RemoveObserver(tessel::IStreamMediaServerObserver*) override { return false; }
    bool RemoveObserverAndWait(tessel::IStreamMediaServerObserver*) override { return false; }
};

// One manager for any kind: servers by id, made from their data on request.
template <class Manager, class Server, class Fake, class Data, class Struct, class Observer>
class CFakeServerManager : public Manager {
public:
    // Server manager for one kind of server, keyed by server id. Fake must be constructible from
    // an id and a const Data reference. Struct and Observer only fill the signatures of the
    // overrides that answer false. The aliases below make the storage, NVR, CVR and stream media
    // managers the tests use. A change to this map shows in every adapter made afterwards, since
    // each GetServer call copies the record anew.
    std::map<int, Data> servers;
    std::atomic<int> handedOut{0};
    std::atomic<int> released{0};

    // Ignores the first argument and looks up only the server id. An unknown id returns null and
    // is not counted; a known one returns a new Fake over a copy of its record.
    Server* GetServer(int, int serverId) override
    {
        const auto it = servers.find(serverId);
        if (it == servers.end())
            return nullptr;
        ++handedOut;
        return new Fake(serverId, it->second);
    }
    // Counts only non-null servers, then deletes through the interface pointer; the answer is
    // always true.
    bool ReleaseServer(Server* server) override
    {
        if (server)
            ++released;
        delete server;
        return true;
    }
    bool GetServerStruct(Struct&, int, int) override { return false; }
    bool GetAllServerStructs(std::vector<Struct>&) override { return false; }
    bool GetServerStructsOfCms(std::vector<Struct>&, int) override { return false; }
    bool GetAllServers(std::vector<Server*>&) override { return false; }
    bool GetServersOfCms(std::vector<Server*>&, int) override { return false; }
    bool AddObserver(Observer*) override { return false; }
    bool RemoveObserver(Observer*) override { return false; }
    bool RemoveObserverAndWait(Observer*) override { return false; }
};

using CFakeStorageManager = CFakeServerManager<tessel::IStorageServerManager, tessel::IStorageServer,
                                               CFakeStorageServer, FakeStorageData, tessel::StorageServerStruct,
                                               tessel::IBaseObserver>;
using CFakeNVRManager = CFakeServerManager<tessel::INVRServerManager, tessel::INVRServer, CFakeNVRServer,
                                           FakeNVRData, tessel::NVRServerStruct, tessel::IBaseObserver>;
using CFakeCVRManager = CFakeServerManager<tessel::ICVRServerManager, tessel::ICVRServer, CFakeCVRServer,
                                           FakeCVRData, tessel::CVRServerStruct, tessel::IBaseObserver>;
using CFakeSMSManager = CFakeServerManager<tessel::ISMSManager, tessel::IStreamMediaServer, CFakeSMS, FakeSMSData,
                                           tessel::StreamMediaServerStruct, tessel::ISMSManagerObserver>;

} // namespace lwtest

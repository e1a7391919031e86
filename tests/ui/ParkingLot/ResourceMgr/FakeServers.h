/*
 * Stands in for the five server kinds and an encoding device: each fake inherits its tessel
 * interface and FakeState, which holds the online flag, exception number, failing-read switch and
 * a mutex-guarded observer list. Two macros write what the server kinds share, the base-server
 * getters over FakeState's fields and the observer methods with a Notify that builds a notice
 * carrying cmsId 1 and the server's id. Work-status and disk reads copy a public field unless
 * readFails is set. Notices run on a joined worker thread holding the lock, so a removal waits for
 * one in progress.
 */
#pragma once

// Servers of the five kinds and an encoding device whose state a test sets:
// online flag, exception number, work status (or a failing read), disks,
// log-in parameters; notices go to the observers from another thread, as
// the console's servers and devices send them.

#include "logical/PhysicalResource/DiskStatusStruct.h"

#include <tessel/ICVRServer.h>
#include <tessel/IEncDevice.h>
#include <tessel/INVRServer.h>
#include <tessel/IParkEventServer.h>
#include <tessel/IStorageServer.h>
#include <tessel/IStreamMediaServer.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lwtest {

// What every fake shares: the state a test sets and the observer list.
template <class Observer>
class FakeState {
public:
    // Read by IsOnline in each fake; exceptionNo answers GetStatusValue or, on the device,
    // GetWorkState.
    bool online = true;
    int exceptionNo = 0;
    // When set, GetWorkStatus and GetChannelStatusList answer false and leave their output
    // unchanged.
    bool readFails = false;

    // Lets tests see whether a row or model registered with the fake and later left it.
    std::size_t ObserverCount()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_observers.size();
    }

protected:
    // No duplicate check: an observer added twice is called twice per notice.
    bool Add(Observer* observer)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_observers.push_back(observer);
        return true;
    }
    // Erases every copy of the observer, so one removal undoes any number of adds; removing an
    // unknown observer still answers true.
    bool Remove(Observer* observer)
    {
        std::lock_guard<std::mutex> guard(m_lock); // waits for a notice in progress
        m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
        return true;
    }
    // Calls `notify` on every observer from a thread of its own.
    template <class Notify>
    void NotifyFromAnotherThread(Notify notify)
    {
        // notify is copied into the worker; the lock is held for the whole loop, so an observer
        // must not add or remove itself while notified, and join returns only after every observer
        // ran.
        std::thread([this, notify] {
            std::lock_guard<std::mutex> guard(m_lock);
            for (Observer* observer : m_observers)
                notify(observer);
        }).join();
    }

private:
    // Guards m_observers for adds, removals, counts and notices, which come from different
    // threads.
    std::mutex m_lock;
    std::vector<Observer*> m_observers;
};

// IBaseServer and the net-zone base, the same for every kind.
#define LWTEST_FAKE_BASE_SERVER(NetInfoType)                                                                   \
    int GetID() override { return m_id; }                                                                      \
    int BaseServerReserved2() override { return 0; }                                                           \
    std::string GetName() override { return m_name; }                                                          \
    int GetServerType() override { return 0; }                                                                 \
    std::string GetAddress() override { return "10.1.2.3"; }                                                  \
    bool IsOnline() override { return online; }                                                               \
    int GetStatusValue() override { return exceptionNo; }                                                      \
    NetInfoType GetInstallSiteNetInfo() override { return NetInfoType(); }                                     \
    bool MatchNetInfo(NetInfoType&, const tessel::ServerNetZoneIds&) override { return false; }                \
    void GetNetZoneIds(tessel::ServerNetZoneIds&) override {}                                                  \
    void GetNetInfoList(std::vector<NetInfoType>&) override {}                                                 \
    bool GetNetInfo(NetInfoType&, const tessel::ServerNetZoneIds&) override { return false; }

// The observer part and the notice of one kind.
#define LWTEST_FAKE_OBSERVERS(Observer, OnNotify)                                                                \
    bool AddObserver(tessel::Observer* observer) override { return Add(observer); }                            \
    bool RemoveObserver(tessel::Observer* observer) override { return Remove(observer); }                      \
    bool RemoveObserverAndWait(tessel::Observer* observer) override { return Remove(observer); }               \
    void Notify(int kind)                                                                                      \
    {                                                                                                          \
        tessel::Observer::Param param;                                                                         \
        param.cmsId = 1;                                                                                       \
        param.serverId = m_id;                                                                                 \
        param.kind = kind;                                                                                     \
        NotifyFromAnotherThread([param](tessel::Observer* o) { o->OnNotify(param); });                         \
    }

// Storage server kind; its notices go to OnStorageServerNotify.
class FakeStorageServer : public tessel::IStorageServer, public FakeState<tessel::IStorageServerObserver> {
public:
    explicit FakeStorageServer(int id, std::string name = "storage") : m_id(id), m_name(std::move(name)) {}
    // Copied out by GetWorkStatus; tests set it before reading or notifying.
    tessel::StorageServerWorkState state;

    // Expands to the shared getters: GetID and GetName from the constructor values, IsOnline and
    // GetStatusValue from FakeState, a fixed address, server type 0 and empty net-zone data.
    LWTEST_FAKE_BASE_SERVER(tessel::IStorageServerObserver::NetInfo)
    std::uint16_t GetPort() override { return 554; }
    // Each struct getter of the servers answers a default-made value.
    tessel::StorageServerStruct GetStorageServerStruct() override { return {}; }
    int GetConnectSSHandle() override { return 0; }
    // The same read as the other kinds: false without touching out when readFails is set, else a
    // copy of state.
    bool GetWorkStatus(tessel::StorageServerWorkState& out) override
    {
        if (readFails)
            return false;
        out = state;
        return true;
    }
    // Adds the observer methods and Notify(kind), whose notice carries cmsId 1, this server's id
    // and the kind.
    LWTEST_FAKE_OBSERVERS(IStorageServerObserver, OnStorageServerNotify)

private:
    const int m_id;
    const std::string m_name;
};

// CVR kind; Login answers false and IsLogin stays false.
class FakeCVR : public tessel::ICVRServer, public FakeState<tessel::ICVRServerObserver> {
public:
    explicit FakeCVR(int id, std::string name = "cvr") : m_id(id), m_name(std::move(name)) {}
    tessel::CVRServerWorkState state;

    LWTEST_FAKE_BASE_SERVER(tessel::ICVRServerObserver::NetInfo)
    int GetLoginHandle() override { return -1; }
    tessel::CVRServerStruct GetCVRServerStruct() override { return {}; }
    bool GetWorkStatus(tessel::CVRServerWorkState& out) override
    {
        if (readFails)
            return false;
        out = state;
        return true;
    }
    bool Login() override { return false; }
    void Logout(bool) override {}
    bool IsLogin() override { return false; }
    LWTEST_FAKE_OBSERVERS(ICVRServerObserver, OnCVRServerNotify)

private:
    const int m_id;
    const std::string m_name;
};

// NVR kind, with the same log-in stubs and getters that leave the address and port arguments
// untouched.
class FakeNVR : public tessel::INVRServer, public FakeState<tessel::INVRServerObserver> {
public:
    explicit FakeNVR(int id, std::string name = "nvr") : m_id(id), m_name(std::move(name)) {}
    tessel::NVRServerWorkState state;

    LWTEST_FAKE_BASE_SERVER(tessel::INVRServerObserver::NetInfo)
    int GetLoginHandle() override { return -1; }
    tessel::NVRServerStruct GetNVRServerStruct() override { return {}; }
    bool GetWorkStatus(tessel::NVRServerWorkState& out) override
    {
        if (readFails)
            return false;
        out = state;
        return true;
    }
    long GetConnectNVRSHandle() override { return -1; }
    void GetNVRIpAndPort(std::string&, std::uint16_t&) override {}
    void GetNVRIpAndConfigPort(std::string&, std::uint16_t&) override {}
    bool Login() override { return false; }
    void Logout(bool) override {}
    bool IsLogin() override { return false; }
    LWTEST_FAKE_OBSERVERS(INVRServerObserver, OnNVRServerNotify)

private:
    const int m_id;
    const std::string m_name;
};

// Stream media server kind; its port is fixed at 554 like the storage server's.
class FakeStreamMediaServer : public tessel::IStreamMediaServer,
                              public FakeState<tessel::IStreamMediaServerObserver> {
public:
    explicit FakeStreamMediaServer(int id, std::string name = "sms") : m_id(id), m_name(std::move(name)) {}
    tessel::StreamMediaServerWorkState state;

    LWTEST_FAKE_BASE_SERVER(tessel::IStreamMediaServerObserver::NetInfo)
    std::uint16_t GetPort() override { return 554; }
    int StreamMediaServerReserved9() override { return 0; }
    std::string StreamMediaServerReserved10() override { return {}; }
    tessel::StreamMediaServerStruct GetStreamMediaServerStruct() override { return {}; }
    bool GetWorkStatus(tessel::StreamMediaServerWorkState& out) override
    {
        if (readFails)
            return false;
        out = state;
        return true;
    }
    LWTEST_FAKE_OBSERVERS(IStreamMediaServerObserver, OnStreamMediaServerNotify)

private:
    const int m_id;
    const std::string m_name;
};

// Park event server kind; its two ports are fields a test can change.
class FakeParkEventServer : public tessel::IParkEventServer, public FakeState<tessel::IParkEventServerObserver> {
public:
    explicit FakeParkEventServer(int id, std::string name = "pes") : m_id(id), m_name(std::move(name)) {}
    tessel::ParkEventServerWorkState state;
    // Returned by GetCmdPort, as controlPort is by GetCtrlPort.
    std::uint16_t commandPort = 7200;
    std::uint16_t controlPort = 7300;

    LWTEST_FAKE_BASE_SERVER(tessel::IParkEventServerObserver::NetInfo)
    std::uint16_t GetCmdPort() override { return commandPort; }
    std::uint16_t GetCtrlPort() override { return controlPort; }
    tessel::ParkEventServerStruct GetPESServerStruct() override { return {}; }
    bool GetWorkStatus(tessel::ParkEventServerWorkState& out) override
    {
        if (readFails)
            return false;
        out = state;
        return true;
    }
    LWTEST_FAKE_OBSERVERS(IParkEventServerObserver, OnParkEventServerNotify)

private:
    const int m_id;
    const std::string m_name;
};

#undef LWTEST_FAKE_BASE_SERVER
#undef LWTEST_FAKE_OBSERVERS

// Written out without the macros because the device interface names its parts differently:
// IsOnline beside GetWorkState, and a notice keyed by deviceId instead of serverId.
class FakeEncDevice : public tessel::IEncDevice, public FakeState<tessel::IEncDeviceObserver> {
public:
    explicit FakeEncDevice(int id, std::string name = "device") : m_id(id), m_name(std::move(name)) {}
    // Copied out by GetChannelStatusList unless readFails is set.
    std::vector<ParkingLot::DiskStatusStruct> disks;
    // Answers GetLoginParam whole; its address and port also back GetLoginAddress and
    // GetLoginPort.
    tessel::LoginParam login{0, "10.1.2.3", 8000, "admin-user", "secret-password", "parking-gate"};

    int GetDeviceId() override { return m_id; }
    std::string GetDeviceName() override { return m_name; }
    int GetDeviceType() override { return 10001; }
    int GetDeviceKind() override { return 1; }
    int GetDeviceSubKind() override { return -1; }
    tessel::LoginParam GetLoginParam() override { return login; }
    int GetLoginHandle() override { return -1; }
    // The serial follows the id, e.g. id 4 gives "SN-4".
    std::string GetSerialNo() override { return "SN-" + std::to_string(m_id); }
    int GetDeviceTypeCode() override { return -1; }
    int BaseDeviceReserved10() override { return 0; }
    std::uint8_t GetMultiStreamProto() override { return 0; }
    bool IsOnline() override { return online; }
    int GetWorkState() override { return exceptionNo; }
    bool Login() override { return false; }
    bool Logout(bool) override { return false; }
    bool IsLogin() override { return false; }
    std::string GetLoginAddress() override { return login.address; }
    std::uint16_t GetLoginPort() override { return login.port; }
    std::string EncDeviceReserved19() override { return {}; }
    std::string EncDeviceReserved20() override { return {}; }
    int EncDeviceReserved21() override { return 0; }
    int GetAnalogStartChannel() override { return 1; }
    int GetDigitalStartChannel() override { return 33; }
    int EncDeviceReserved24() override { return 0; }
    int EncDeviceReserved25() override { return 0; }
    int EncDeviceReserved26() override { return 0; }
    int EncDeviceReserved27() override { return 0; }
    bool GetChannelStatusList(std::vector<ParkingLot::DiskStatusStruct>& out) override
    {
        if (readFails)
            return false;
        out = disks;
        return true;
    }
    tessel::EncDeviceStruct GetEncDeviceStruct() override { return {}; }
    bool AddObserver(tessel::IEncDeviceObserver* observer) override { return Add(observer); }
    bool RemoveObserver(tessel::IEncDeviceObserver* observer) override { return Remove(observer); }
    bool RemoveObserverAndWait(tessel::IEncDeviceObserver* observer) override { return Remove(observer); }
    // The same notice as the servers but keyed by deviceId, delivered through FakeState on a
    // joined worker thread.
    void Notify(int kind)
    {
        tessel::IEncDeviceObserver::Param param;
        param.cmsId = 1;
        param.deviceId = m_id;
        param.kind = kind;
        NotifyFromAnotherThread([param](tessel::IEncDeviceObserver* o) { o->OnEncDeviceNotify(param); });
    }

private:
    const int m_id;
    const std::string m_name;
};

} // namespace lwtest

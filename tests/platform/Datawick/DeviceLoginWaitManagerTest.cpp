// The UI data library's log-in wait: a device the console hands it through
// its manager is logged in behind the toolkit's wait dialog, an ended
// log-in's result is the answer, and what cannot be logged in is -1.
#include <Datawick/DeviceLoginWaitManager.h>
#include <Datawick/LogicModels.h>

#include <CorvelGUIToolkit/ModalScript.h>
#include <tessel/IEncDevice.h>
#include <tessel/IEncDeviceManager.h>

#include <QDialog>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using CorvelGUIToolkit::CModalScript;
using Datawick::CDeviceLoginWaitManager;

// One device whose log-in ends on another thread a little later.
struct DeviceState {
    std::mutex lock;
    tessel::IEncDeviceObserver* observer = nullptr;
    bool loggedIn = false;
    bool refuses = false;
    bool held = false; // the log-in ends only when Release is called
    int handle = -1;
    std::thread reporter;
    std::atomic<int> logins{0};
};

// The log-in's end: reported on a thread of the device's.
void Report(DeviceState& state, int delayMs)
{
    state.reporter = std::thread([&state, delayMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        tessel::IEncDeviceObserver* observer = nullptr;
        tessel::IEncDeviceObserver::Param param;
        {
            std::lock_guard<std::mutex> guard(state.lock);
            state.loggedIn = !state.refuses;
            state.handle = state.refuses ? -1 : 42;
            param.kind = state.refuses ? 3 : 2;
            observer = state.observer;
        }
        // As a device reports: on its own thread, holding nothing.
        if (observer)
            observer->OnEncDeviceNotify(param);
    });
}

class CFakeDevice : public tessel::IEncDevice {
public:
    explicit CFakeDevice(DeviceState& state) : m_state(state) {}
    bool Login() override
    {
        ++m_state.logins;
        if (!m_state.held)
            Report(m_state, 50);
        return true;
    }
    bool IsLogin() override
    {
        std::lock_guard<std::mutex> guard(m_state.lock);
        return m_state.loggedIn;
    }
    int GetLoginHandle() override
    {
        std::lock_guard<std::mutex> guard(m_state.lock);
        return m_state.handle;
    }
    bool AddObserver(tessel::IEncDeviceObserver* observer) override
    {
        std::lock_guard<std::mutex> guard(m_state.lock);
        m_state.observer = observer;
        return true;
    }
    bool RemoveObserver(tessel::IEncDeviceObserver*) override { return RemoveObserverAndWait(nullptr); }
    // Returns once no report runs any more.
    bool RemoveObserverAndWait(tessel::IEncDeviceObserver*) override
    {
        {
            std::lock_guard<std::mutex> guard(m_state.lock);
            m_state.observer = nullptr;
        }
        if (m_state.reporter.joinable())
            m_state.reporter.join();
        return true;
    }

    int GetDeviceId() override { return 5; }
    std::string GetDeviceName() override { return "device"; }
    int GetDeviceType() override { return 10001; }
    int GetDeviceKind() override { return 1; }
    int GetDeviceSubKind() override { return 0; }
    tessel::LoginParam GetLoginParam() override { return {}; }
    std::string GetSerialNo() override { return {}; }
    int GetDeviceTypeCode() override { return 0; }
    int BaseDeviceReserved10() override { return 0; }
    std::uint8_t GetMultiStreamProto() override { return 0; }
    bool IsOnline() override { return true; }
    int GetWorkState() override { return 0; }
    bool Logout(bool) override { return true; }
    std::string GetLoginAddress() override { return {}; }
    std::uint16_t GetLoginPort() override { return 0; }
    std::string EncDeviceReserved19() override { return {}; }
    std::string EncDeviceReserved20() override { return {}; }
    int EncDeviceReserved21() override { return 0; }
    int GetAnalogStartChannel() override { return 0; }
    int GetDigitalStartChannel() override { return 0; }
    int EncDeviceReserved24() override { return 0; }
    int EncDeviceReserved25() override { return 0; }
    int EncDeviceReserved26() override { return 0; }
    int EncDeviceReserved27() override { return 0; }
    bool GetChannelStatusList(std::vector<ParkingLot::DiskStatusStruct>&) override { return false; }
    tessel::EncDeviceStruct GetEncDeviceStruct() override { return {}; }

private:
    DeviceState& m_state;
};

class CFakeDevices : public tessel::IEncDeviceManager {
public:
    DeviceState device5;
    tessel::IEncDevice* GetEncDevice(int id) override { return id == 5 ? new CFakeDevice(device5) : nullptr; }
    int GetDeviceManagerKind() override { return 1; }
    bool EncDeviceManagerReserved1(void*) override { return false; }
    bool GetEncDeviceStructList(std::vector<tessel::EncDeviceStruct>&) override { return false; }
    bool EncDeviceManagerReserved3(void*) override { return false; }
    bool EncDeviceManagerReserved4(void*) override { return false; }
    bool EncDeviceManagerReserved5(void*) override { return false; }
    bool EncDeviceManagerReserved6(void*) override { return false; }
    bool EncDeviceManagerReserved7(void*) override { return false; }
    bool EncDeviceManagerReserved8(void*) override { return false; }
    bool EncDeviceManagerReserved9(void*) override { return false; }
    bool EncDeviceManagerReserved10(void*) override { return false; }
    bool EncDeviceManagerReserved11(void*) override { return false; }
    bool EncDeviceManagerReserved12(void*) override { return false; }
    bool EncDeviceManagerReserved14(void*) override { return false; }
    bool EncDeviceManagerReserved15(void*) override { return false; }
    bool EncDeviceManagerReserved16(void*) override { return false; }
    bool EncDeviceManagerReserved17(void*) override { return false; }
    bool EncDeviceManagerReserved18(void*) override { return false; }
    bool EncDeviceManagerReserved19(void*) override { return false; }
    ~CFakeDevices()
    {
        if (device5.reporter.joinable())
            device5.reporter.join();
    }
};

class DeviceLoginWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CModalScript::Reset();
        Datawick::CPublicClientController::InitAlarmListenerPark(&devices, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        Datawick::CPublicClientController::UninitAlarmListener();
        CModalScript::Reset();
    }

    int Wait(unsigned id, int category)
    {
        CDeviceLoginWaitManager waiter;
        return waiter.WaitLogin(id, category, &waiter, &CDeviceLoginWaitManager::EmptyWaiteFunction, nullptr,
                                QStringLiteral(":/ParkingLot/Images/ParkingLot/Loading.gif"),
                                QStringLiteral("Processing..."));
    }

    CFakeDevices devices;
};

TEST_F(DeviceLoginWaitTest, ADeviceLogInIsWaitedForBehindTheWaitDialog)
{
    CModalScript::PushHandler([](QDialog* box) { return box->QDialog::exec(); });
    EXPECT_EQ(42, Wait(5, 10001));
    EXPECT_EQ(1, devices.device5.logins.load());
    ASSERT_EQ(1, CModalScript::Transcript().size());
    EXPECT_EQ("CorvelGUIToolkit::CChaseDialog", CModalScript::Transcript().front().dialogClass);
    EXPECT_EQ("Processing...", CModalScript::Transcript().front().text);

    // Logged in now: no new log-in, no dialog, its handle.
    CModalScript::Reset();
    EXPECT_EQ(42, Wait(5, 10001));
    EXPECT_EQ(1, devices.device5.logins.load());
    EXPECT_TRUE(CModalScript::Transcript().isEmpty());
}

TEST_F(DeviceLoginWaitTest, ARefusedOrImpossibleLogInIsMinusOne)
{
    devices.device5.refuses = true;
    CModalScript::PushHandler([](QDialog* box) { return box->QDialog::exec(); });
    EXPECT_EQ(-1, Wait(5, 10001));
    CModalScript::Reset();
    EXPECT_EQ(-1, Wait(6, 10001));  // no such device
    EXPECT_EQ(-1, Wait(5, 20025));  // no NVR manager handed over
    EXPECT_EQ(-1, Wait(5, 12345));  // no such category
    EXPECT_TRUE(CModalScript::Transcript().isEmpty());
}

// A quit while the wait dialog shows (the hook the console's quit calls):
// the wait ends with -1 though the device answers right after, and from
// then on nothing is logged in or waited for. A process of its own: the
// quit is for good.
class DeviceLoginWaitQuitTest : public DeviceLoginWaitTest {};

TEST_F(DeviceLoginWaitQuitTest, TheQuitEndsTheWaitAndDropsTheLogInsResult)
{
    devices.device5.held = true;
    CModalScript::PushHandler([this](QDialog* box) {
        CDeviceLoginWaitManager::AbandonWaits();
        // The device answers now, while the dialog would still wait.
        Report(devices.device5, 0);
        return box->QDialog::exec();
    });
    EXPECT_EQ(-1, Wait(5, 10001));
    EXPECT_EQ(1, devices.device5.logins.load());
    EXPECT_EQ(1, CModalScript::Transcript().size());

    CModalScript::Reset();
    EXPECT_EQ(-1, Wait(5, 10001));
    EXPECT_EQ(1, devices.device5.logins.load());
    EXPECT_TRUE(CModalScript::Transcript().isEmpty());
}

} // namespace

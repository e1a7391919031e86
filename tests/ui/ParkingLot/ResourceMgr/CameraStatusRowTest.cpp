// The camera status rows over cameras whose state the test sets, their
// factories, and the shared connection texts.
#include "FakeCamera.h"

#include "ui/ParkingLot/ResourceMgr/LogicalResource/LogicResMgrCameraItem.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/LogicResMgrCameraModelFactory.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/ResMgrLogicModelFactory.h"
#include "ui/ParkingLot/ResourceMgr/StatusDetFunction.h"

#include <Datawick/ItemDataRoles.h>
#include <Datawick/MetaTypes.h>
#include <Datawick/ResourceEvents.h>
#include <Datawick/ResourceKeeper.h>
#include <Datawick/ResourceListModel.h>
#include <TestSupport/EventLoops.h>

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
#include <QPluginLoader>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace Datawick;
using lwtest::FakeCamera;
using ParkingLot::LogicResMgrCameraItem;

// Foreground of a row that is not all normal; ExpectRow wants black otherwise.
const QColor kCameraRowRed(192, 57, 43, 255);
const QColor kBlack(0, 0, 0, 255);
// Resource prefix of the icon images ShowsIcon loads; the skin plugin registers them.
const char kIcons[] = ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/";

// The skin registers the icons the rows load.
class SkinEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Runs once before the first test; LW_BIN_DIR is joined to the plugin path as adjacent
        // string literals at compile time.
        m_loader.setFileName(QStringLiteral(LW_BIN_DIR "/plugins/skins/libFlatveneer.so"));
        // A failed load fails the environment set-up and prints Qt's reason for it.
        ASSERT_TRUE(m_loader.load()) << m_loader.errorString().toStdString();
    }

private:
    QPluginLoader m_loader;
};
// Registering from a global's initializer adds the environment before main runs; Google Test takes
// ownership of the new object.
const bool g_skin = (::testing::AddGlobalTestEnvironment(new SkinEnvironment), true);

// Compares pixels, not pixmap identity; the isNull check makes a missing icon file fail instead of
// matching an equally null pixmap on the row.
bool ShowsIcon(const QStandardItem& row, int role, const char* name)
{
    const QPixmap expected(QString::fromLatin1(kIcons) + QString::fromLatin1(name) + QStringLiteral(".png"));
    const QPixmap shown = row.data(role).value<QPixmap>();
    return !expected.isNull() && shown.toImage() == expected.toImage();
}

// Builds one storage medium of a work status; the kind picks the label, e.g. kind 1 is expected as
// Device and kind 2 as Storage Server below.
ParkingLot::StorageRecordStatus Medium(int kind, const char* name, int status)
{
    ParkingLot::StorageRecordStatus medium;
    medium.storageType = kind;
    medium.storageMediumName = name;
    medium.recordStatus = status;
    return medium;
}

// What one row should show: the three texts and whether the signal and record icons are the red
// ones.
struct Expected {
    QString net, signal, record;
    bool signalRed, recordRed;
};

// Derives the rest from those five: online means a net text exactly "Connected", so "Disconnected:
// ..." counts as offline; the row is normal only when online with neither icon red, and then its
// foreground is black, otherwise kCameraRowRed with RoleCameraAbnormal set.
void ExpectRow(const LogicResMgrCameraItem& row, const Expected& e)
{
    EXPECT_EQ(e.net, row.data(RoleCameraNetStatusText).toString());
    EXPECT_EQ(e.signal, row.data(RoleCameraSignalStatusText).toString());
    EXPECT_EQ(e.record, row.data(RoleCameraRecordStatusText).toString());
    EXPECT_TRUE(ShowsIcon(row, RoleCameraSignalStatusIcon, e.signalRed ? "SignalAbnormalRed" : "SignalNormal"));
    EXPECT_TRUE(ShowsIcon(row, RoleCameraRecordStatusIcon, e.recordRed ? "RecordInformationRed" : "RecordInformation"));
    EXPECT_EQ(!e.signalRed, row.data(RoleCameraSignalNormal).toBool());
    EXPECT_EQ(!e.recordRed, row.data(RoleCameraRecordNormal).toBool());
    const bool online = e.net == QStringLiteral("Connected");
    EXPECT_TRUE(ShowsIcon(row, RoleCameraNetStatusIcon, online ? "NetworkNormal" : "NetworkOffline"));
    const bool normal = online && !e.signalRed && !e.recordRed;
    EXPECT_EQ(normal, row.IsAllNormal());
    EXPECT_EQ(!normal, row.data(RoleCameraAbnormal).toBool());
    EXPECT_EQ(normal ? kBlack : kCameraRowRed, row.data(Qt::ForegroundRole).value<QColor>());
}

TEST(CameraStatusRowTest, ARowShowsItsCamerasStateWhenMade)
{
    const struct {
        const char* name;
        std::function<void(FakeCamera&)> set;
        Expected expected;
    } rows[] = {
        {"online, two normal device media",
         [](FakeCamera& c) { c.status.recordStatus = {Medium(1, "sd-a", 0), Medium(1, "sd-b", 0)}; },
         {"Connected", "Normal", "Device sd-a Normal\nDevice sd-b Normal", false, false}},
        {"diagnosis findings in order, even with the video lost",
         [](FakeCamera& c) {
             // The findings replace any signal text: kinds 1, 32 and 128 are expected as three
             // lines in that order although signalValue is set too.
             c.status.diagnosisFlag = true;
             c.status.diagnosisKinds = {1, 32, 128};
             c.status.signalValue = 1;
         },
         {"Connected", "Blur\nFreeze\nPTZ", "No Recording", true, false}},
        {"a finding without text still ends the one before with a line break",
         [](FakeCamera& c) {
             c.status.diagnosisFlag = true;
             // Kind 3 has no text, yet the expected "Blur\n" keeps the break written after Blur.
             c.status.diagnosisKinds = {1, 3};
         },
         {"Connected", "Blur\n", "No Recording", true, false}},
        {"no finding with a text",
         [](FakeCamera& c) {
             c.status.diagnosisFlag = true;
             // With no finding that has a text the signal text falls back to Exception, the same
             // as a flag with no kinds.
             c.status.diagnosisKinds = {3, 5};
         },
         {"Connected", "Exception", "No Recording", true, false}},
        {"diagnosis flag without kinds",
         [](FakeCamera& c) { c.status.diagnosisFlag = true; },
         {"Connected", "Exception", "No Recording", true, false}},
        {"video lost", [](FakeCamera& c) { c.status.signalValue = 2; },
         {"Connected", "Video Lost", "No Recording", true, false}},
        {"one storage server medium in exception",
         [](FakeCamera& c) { c.status.recordStatus = {Medium(2, "ss-1", 5)}; },
         {"Connected", "Normal", "Storage Server ss-1 Exception", false, true}},
        {"a storage kind without label starts with a blank and still counts",
         [](FakeCamera& c) { c.status.recordStatus = {Medium(9, "odd", 1), Medium(4, "nvr-1", 0)}; },
         {"Connected", "Normal", " odd Exception\nNVR Server nvr-1 Normal", false, true}},
        {"a failed read", [](FakeCamera& c) { c.readFails = true; },
         {"Connected", "Video Lost", "No Recording", true, false}},
        {"offline when made", [](FakeCamera& c) { c.online = false; c.exceptionNo = 3; },
         {"Disconnected", "Normal", "No Recording", false, false}},
    };
    // Each case gets a fresh camera, id 5, set up before its row exists, so it checks what the row
    // reads when made.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeCamera camera(5);
        row.set(camera);
        // The row reads the camera's state while it is constructed, after the case's lambda ran.
        LogicResMgrCameraItem item(&camera);
        ExpectRow(item, row.expected);
    }
}

TEST(CameraStatusRowTest, EventsChangeTheNetworkStateAndTheWorkStatus)
{
    // The look-up of a disconnected camera's reason goes through the library.
    auto known = std::make_shared<FakeCamera>(21);
    // Registered so a disconnected event's reason can be read from it; camera 99 below is never
    // registered.
    CResourceKeeper::AddCamera(known);
    const struct {
        const char* name;
        int cameraId;
        int exceptionNo;
        int state;
        QString net;
    } rows[] = {
        {"disconnected with a reason", 21, 3, StateType::CameraDisconnected, "Disconnected: Login failed."},
        {"disconnected, reason 0 keeps the colon", 21, 0, StateType::CameraDisconnected, "Disconnected: "},
        {"an unknown camera has no reason", 99, 3, StateType::CameraDisconnected, "Disconnected"},
        {"connected again", 21, 3, StateType::CameraConnected, "Connected"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set on the registered camera, not on the row's own, because the reason comes from the
        // library look-up.
        known->exceptionNo = row.exceptionNo;
        FakeCamera camera(row.cameraId);
        // The row starts in the opposite state, so each expected text comes from the event rather
        // than from construction.
        camera.online = row.state == StateType::CameraConnected ? false : true;
        LogicResMgrCameraItem item(&camera);
        // Reason 3 is expected as "Login failed." and reason 0 gives an empty description that
        // still leaves "Disconnected: ".
        item.UpdateCameraEvent(CCommonCameraEvent(row.state, static_cast<QID>(row.cameraId), 1));
        EXPECT_EQ(row.net, item.data(RoleCameraNetStatusText).toString());
        const bool online = row.state == StateType::CameraConnected;
        // The colour follows the event as well: red after a disconnect, black after a reconnect.
        EXPECT_EQ(online ? kBlack : kCameraRowRed, item.data(Qt::ForegroundRole).value<QColor>());
    }
}

TEST(CameraStatusRowTest, OtherEventsOnlyRecolourAndReachTheBaseHandling)
{
    FakeCamera camera(8);
    // Raw new: the row is handed to the list and not deleted here.
    auto* row = new LogicResMgrCameraItem(&camera);
    CCameraListModel list;
    list.appendRow(row);
    int reached = 0;
    // Counts events handed on to the list; exactly one, with state 7, is expected.
    QObject::connect(&list, &CCameraListModel::SignalCameraEvent, [&](const CCameraEvent& event) {
        ++reached;
        EXPECT_EQ(7, event.GetStateType());
    });
    camera.online = false;
    camera.status.signalValue = 1; // not read on event 7
    // Event 7 is neither a connect nor a disconnect, so the texts made at construction stay
    // although the camera went offline.
    row->UpdateCameraEvent(CCommonCameraEvent(7, 8, 1));
    EXPECT_EQ(1, reached);
    EXPECT_EQ(QStringLiteral("Connected"), row->data(RoleCameraNetStatusText).toString());
    EXPECT_EQ(QStringLiteral("Normal"), row->data(RoleCameraSignalStatusText).toString());
    EXPECT_EQ(kBlack, row->data(Qt::ForegroundRole).value<QColor>());
}

TEST(CameraStatusRowTest, NoticesFromAnotherThreadChangeTheRowOnTheGuiThread)
{
    FakeCamera camera(9);
    {
        LogicResMgrCameraItem row(&camera);
        // Making the row registered it as the camera's only observer.
        EXPECT_EQ(1u, camera.ObserverCount());
        camera.status.recordStatus = {Medium(3, "cvr-1", 1)};
        camera.NotifyFromAnotherThread(8); // the work status was stored
        // Posted, not run on the notifying thread.
        EXPECT_EQ(QStringLiteral("No Recording"), row.data(RoleCameraRecordStatusText).toString());
        // WaitUntil lets the GUI thread run the posted update; the abnormal flag turns on once the
        // CVR medium in exception is shown.
        ASSERT_TRUE(lwtest::WaitUntil([&] { return row.data(RoleCameraAbnormal).toBool(); }));
        EXPECT_EQ(QStringLiteral("Central Video Recorder cvr-1 Exception"),
                  row.data(RoleCameraRecordStatusText).toString());
        camera.NotifyFromAnotherThread(1); // offline: posted to a row about to go
    }
    // The row left the camera's list and its posted event died with it.
    EXPECT_EQ(0u, camera.ObserverCount());
    // Spins the event loop once the row is gone, so anything still queued for it is processed
    // within this test.
    lwtest::ProcessQtEvents(20);
}

TEST(CameraStatusRowTest, TheRowCarriesTheCameraIdentityWithoutSecrets)
{
    FakeCamera camera(11, "Gate A");
    LogicResMgrCameraItem row(&camera);
    EXPECT_EQ(QStringLiteral("Gate A"), row.text());
    EXPECT_EQ(6u, row.data(RoleNodeType).toUInt());
    EXPECT_EQ(11u, row.data(RoleCameraId).toUInt());
    // The serial number comes from the camera's GetSerialNo.
    EXPECT_EQ(QStringLiteral("SN-7"), row.data(RoleSerialNumber).toString());
    const auto record = row.data(RoleCameraStruct).value<tessel::CameraStruct>();
    EXPECT_EQ(11, record.cameraId);
    // The address passes through from the camera's login parameters while user name and password
    // come out empty, though the fake's login has both.
    EXPECT_EQ("10.1.2.3", record.channel.device.loginParam.address);
    EXPECT_TRUE(record.channel.device.loginParam.userName.empty());
    EXPECT_TRUE(record.channel.device.loginParam.password.empty());
}

// A site has tens of thousands of rows in each tree: the record is read from
// the camera when asked, never kept in the row, so it is the camera's current one.
TEST(CameraStatusRowTest, TheRowsRecordIsReadFromTheCameraWhenAsked)
{
    FakeCamera camera(11, "Gate A");
    LogicResMgrCameraItem row(&camera);
    // Changed after the row was made: the new address shows, and the new user name is still
    // emptied.
    camera.login.address = "10.9.8.7";
    camera.login.userName = "other";
    const auto record = row.data(RoleCameraStruct).value<tessel::CameraStruct>();
    EXPECT_EQ("10.9.8.7", record.channel.device.loginParam.address);
    EXPECT_TRUE(record.channel.device.loginParam.userName.empty());
    EXPECT_TRUE(record.channel.device.loginParam.password.empty());
}

class RejectCamera : public CLogicModelFilter {
public:
    // True means filtered out, so camera 5 gets no row.
    bool FilterCamera(int cameraId) override { return cameraId == 5; }
};

TEST(CameraStatusRowTest, TheFactoryKeepsOneCameraSubFactoryThatHonoursTheFilter)
{
    QObject owner;
    auto* factory = new ParkingLot::CResMgrLogicModelFactory(&owner);
    // The sub-factory is made on the first call and the same pointer comes back on the next.
    CStandardCameraModelFactory* cameras = factory->CreatCameraModelFactory();
    ASSERT_NE(nullptr, cameras);
    EXPECT_EQ(cameras, factory->CreatCameraModelFactory());
    EXPECT_EQ(&owner, cameras->parent()); // the factory's parent, not the factory
    RejectCamera filter;
    cameras->SetFilter(&filter);
    FakeCamera five(5);
    FakeCamera six(6);
    EXPECT_EQ(nullptr, cameras->CreatCameraItem(&five));
    std::unique_ptr<CCameraNickNameItem> row(cameras->CreatCameraItem(&six));
    ASSERT_NE(nullptr, row);
    EXPECT_NE(nullptr, dynamic_cast<LogicResMgrCameraItem*>(row.get()));
    // Cleared because the filter is a local destroyed before owner, which still holds the
    // sub-factory.
    cameras->SetFilter(nullptr);
    delete factory;
    // The sub-factory outlives the deleted factory as a child of owner.
    EXPECT_EQ(1, owner.findChildren<ParkingLot::CLogicResMgrCameraModelFactory*>().size());
}

class MarkingTranslator : public QTranslator {
public:
    // Answers non-empty so the translator counts as one holding texts.
    bool isEmpty() const override { return false; }
    // Marks every StatusDetFunction text with "T:"; the null string for other contexts leaves them
    // untranslated.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return QByteArray(context) == "StatusDetFunction" ? QStringLiteral("T:") + QString::fromLatin1(sourceText)
                                                           : QString();
    }
};

TEST(StatusDetFunctionTest, ExceptionTextsByNumberInTheirOwnContext)
{
    // Only 1 to 9 have texts; 0, 10 and -3 give an empty string.
    EXPECT_EQ(QString(), StatusDetFunction::GetExceptionDescription(0));
    EXPECT_EQ(QString(), StatusDetFunction::GetExceptionDescription(10));
    EXPECT_EQ(QString(), StatusDetFunction::GetExceptionDescription(-3));
    EXPECT_EQ(QStringLiteral("Not connected."), StatusDetFunction::GetExceptionDescription(1));
    EXPECT_EQ(QStringLiteral("Get device status from VAG failed."), StatusDetFunction::GetExceptionDescription(9));
    EXPECT_EQ(QStringLiteral("Connected"), StatusDetFunction::GetConnectedText());

    MarkingTranslator translator;
    // Installed for this block only and removed before the local translator goes away.
    QCoreApplication::installTranslator(&translator);
    // Every exception text is looked up in the StatusDetFunction context, so each of the nine gets
    // the mark.
    for (int number = 1; number <= 9; ++number)
        EXPECT_TRUE(StatusDetFunction::GetExceptionDescription(number).startsWith(QStringLiteral("T:"))) << number;
    EXPECT_EQ(QStringLiteral("T:Connected"), StatusDetFunction::GetConnectedText());
    QCoreApplication::removeTranslator(&translator);
}

} // namespace

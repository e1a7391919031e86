// The client-wide controller: its parts, forwarders with and without it, the
// joystick relay, the real-time alarm flag and the prompt holder.

#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/PCKeyboardController.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/ShowHelpDocEvent.h"
#include "controller/Public/UserEvent.h"

#include "FakeUserManager.h"

#include <tessel/Types.h>

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace ParkingLot;

class PublicClientControllerTest : public ::testing::Test {
protected:
    // Deleting in TearDown gives each test a fresh start. It also runs when a test made no
    // controller or already deleted it, so DeleteInstance must be callable with no controller.
    void TearDown() override { CPublicClientController::DeleteInstance(); }
};

// Every static rights forwarder answers false while no controller exists.
TEST_F(PublicClientControllerTest, ForwardersWithoutAControllerFailClosed)
{
    ASSERT_EQ(CPublicClientController::Instance(), nullptr);
    EXPECT_FALSE(CPublicClientController::CheckCameraOperRight(10001, 1, "cam", nullptr, 1));
    EXPECT_FALSE(CPublicClientController::CheckOtherOperRight(80007, nullptr, 1));
    EXPECT_FALSE(CPublicClientController::CheckResourceOperRight(20002, "lane", nullptr, 1));
    EXPECT_FALSE(CPublicClientController::CheckResourceOperRightEx(20002, QStringLiteral("lane"), nullptr, 1));
    EXPECT_FALSE(CPublicClientController::HasOtherOperRight(60004, nullptr, 0));
    EXPECT_FALSE(CPublicClientController::CheckCloseRight(60002, nullptr, 1));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // Key events are refused too, since there is no keyboard part to filter them.
    EXPECT_FALSE(CPublicClientController::KeyEventFilter(&up, {}));
    // The log forwarders do nothing.
    CPublicClientController::WriteOperateLog(10002, "", "", "", "");
    CPublicClientController::WriteLiveViewLog(1, tessel::CameraStruct{});
    CPublicClientController::WriteClipLog(807, 0, tessel::CameraStruct{}, "a", "b", 0, 1);

    // Once the controller is gone again, the same.
    CPublicClientController::CreateInstance(nullptr);
    CPublicClientController::DeleteInstance();
    // The instance pointer is reset on deletion, so the forwarders fail again.
    EXPECT_FALSE(CPublicClientController::CheckOtherOperRight(80007, nullptr, 1));
}

TEST_F(PublicClientControllerTest, ForwardersReachTheParts)
{
    QObject application;
    CPublicClientController* controller = CPublicClientController::CreateInstance(&application);
    ASSERT_NE(controller, nullptr);
    // A second CreateInstance returns the existing controller rather than making another.
    EXPECT_EQ(CPublicClientController::CreateInstance(&application), controller);
    // The parts belong to the application object.
    ASSERT_NE(controller->GetRightController(), nullptr);
    EXPECT_EQ(controller->GetRightController()->parent(), &application);
    EXPECT_EQ(controller->GetKeyboardController()->parent(), &application);

    // Before Init the keyboard part has no table and the rights part no user manager.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    EXPECT_FALSE(CPublicClientController::KeyEventFilter(&up, {}));
    EXPECT_TRUE(controller->Init());
    // Up now reaches an operation in the table that Init set, so the filter returns true, while
    // rights stay refused without a user manager.
    EXPECT_TRUE(CPublicClientController::KeyEventFilter(&up, {}));
    EXPECT_FALSE(CPublicClientController::HasOtherOperRight(60004, nullptr, 0));

    lwtest::FakeUserManager users;
    users.loggedIn = true;
    users.rights = {60004, 80007};
    users.resourceRights = {{20002, "lane-01"}};
    controller->GetRightController()->SetUserManager(&users);
    // Each check goes through the rights part to the fake. 60002 is not among its rights, and the
    // resource pair must match exactly, so lane-02 is refused while lane-01 passes.
    EXPECT_TRUE(CPublicClientController::HasOtherOperRight(60004, nullptr, 0));
    EXPECT_TRUE(CPublicClientController::CheckOtherOperRight(80007, nullptr, 0));
    EXPECT_FALSE(CPublicClientController::CheckCloseRight(60002, nullptr, 0));
    EXPECT_TRUE(CPublicClientController::CheckResourceOperRight(20002, "lane-01", nullptr, 1));
    EXPECT_TRUE(CPublicClientController::CheckResourceOperRightEx(20002, QStringLiteral("lane-01"), nullptr, 1));
    EXPECT_FALSE(CPublicClientController::CheckResourceOperRightEx(20002, QStringLiteral("lane-02"), nullptr, 1));

    // Delivered at once, with the controller's own answer for a custom event.
    CUserEvent<CShowHelpDocEvent> help(nullptr);
    EXPECT_TRUE(CPublicClientController::SendEvent(&help));
    // Cleared because users is a local that ends with the test, while the controller lives on
    // until TearDown.
    controller->GetRightController()->SetUserManager(nullptr);
}

// With no parent the controller owns its parts, so deleting it deletes them and the guarded
// pointers turn null.
TEST_F(PublicClientControllerTest, ControllerWithoutParentOwnsItsParts)
{
    CPublicClientController* controller = CPublicClientController::CreateInstance(nullptr);
    QPointer<CClientUserRightController> rights = controller->GetRightController();
    QPointer<CPCKeyboardController> keyboard = controller->GetKeyboardController();
    CPublicClientController::DeleteInstance();
    EXPECT_TRUE(rights.isNull());
    EXPECT_TRUE(keyboard.isNull());
}

// A command from the keyboard part is emitted again by the controller's own signal: Up gives 14.
TEST_F(PublicClientControllerTest, JoystickCommandsAreReemitted)
{
    CPublicClientController* controller = CPublicClientController::CreateInstance(nullptr);
    ASSERT_TRUE(controller->Init());
    QList<int> commands;
    QObject::connect(controller, &CPublicClientController::SignalJoystickKeyboardCtrlType,
                     [&commands](OuterDeviceControlType type) { commands << static_cast<int>(type); });
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    EXPECT_TRUE(CPublicClientController::KeyEventFilter(&up, {}));
    EXPECT_EQ(commands, QList<int>{14});
}

TEST_F(PublicClientControllerTest, AlarmFlagAndPromptHolder)
{
    // The static IsRealTimeAlarmPageReady reads the flag of the current controller and answers
    // false while none exists.
    EXPECT_FALSE(CPublicClientController::IsRealTimeAlarmPageReady()) << "no controller";
    CPublicClientController* controller = CPublicClientController::CreateInstance(nullptr);
    EXPECT_FALSE(controller->IsRealTimeAlarmReady());
    controller->SetRealTimeAlarmReady(true);
    EXPECT_TRUE(controller->IsRealTimeAlarmReady());
    EXPECT_TRUE(CPublicClientController::IsRealTimeAlarmPageReady());
    controller->SetRealTimeAlarmReady(false);
    EXPECT_FALSE(controller->IsRealTimeAlarmReady());
    EXPECT_FALSE(CPublicClientController::IsRealTimeAlarmPageReady());

    EXPECT_EQ(controller->GetUpdateInfoWarnWnd(), nullptr);
    // The holder does not own the prompt: the test deletes it itself, and the getter then answers
    // null instead of the deleted widget.
    auto* prompt = new QWidget;
    controller->SetUpdateInfoWarnWnd(prompt);
    EXPECT_EQ(controller->GetUpdateInfoWarnWnd(), prompt);
    delete prompt;
    EXPECT_EQ(controller->GetUpdateInfoWarnWnd(), nullptr) << "a deleted prompt is not handed out";

    // Set to true just before deletion, so the false that follows comes from the missing
    // controller and not from the flag.
    controller->SetRealTimeAlarmReady(true);
    CPublicClientController::DeleteInstance();
    EXPECT_FALSE(CPublicClientController::IsRealTimeAlarmPageReady()) << "the controller is gone";
}

} // namespace

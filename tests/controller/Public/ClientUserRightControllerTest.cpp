// Rights checks: the five checks the console uses over every state of the
// user manager and both ways, the refusal notices, and the tables.

#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/InformationMgr.h"

#include "FakeUserManager.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using ParkingLot::CClientUserRightController;
using ParkingLot::CInformationMgr;
using lwtest::FakeUserManager;

// What the information manager was asked to show.
class NoticeRecorder {
public:
    // Connects to both signals of the shared information manager and records every argument. The
    // destructor disconnects them because each loop iteration makes a new recorder, and the
    // lambdas capture this.
    NoticeRecorder()
    {
        m_event = QObject::connect(CInformationMgr::Instance(), &CInformationMgr::SignalShowEventInfo,
                                   [this](const QString& text) { events << text; });
        m_notice = QObject::connect(CInformationMgr::Instance(),
                                    &CInformationMgr::SignalShowInformationAtScreenRightBottom,
                                    [this](const QString& text, QWidget* parent, bool flag) {
                                        notices << text;
                                        parents << parent;
                                        flags << flag;
                                    });
    }
    ~NoticeRecorder()
    {
        QObject::disconnect(m_event);
        QObject::disconnect(m_notice);
    }
    QStringList events;
    QStringList notices;
    QList<QWidget*> parents;
    QList<bool> flags;

private:
    QMetaObject::Connection m_event;
    QMetaObject::Connection m_notice;
};

enum class State { NoUserManager, NobodyLoggedIn, RightHeld, RightRefused };

// Labels the failing combination in SCOPED_TRACE. The empty string is returned only for a value
// outside the four states.
const char* Name(State state)
{
    switch (state) {
    case State::NoUserManager:
        return "no user manager";
    case State::NobodyLoggedIn:
        return "nobody logged in";
    case State::RightHeld:
        return "right held";
    case State::RightRefused:
        return "right refused";
    }
    return "";
}

// One controller method reduced to a common shape, so the loops can run every method the same way
// whatever its own parameters are.
struct Check {
    const char* name;
    int permission;
    std::function<bool(CClientUserRightController&, QWidget*, int way)> run;
    const char* refusal; // shown with way 1 when refused while logged in; null: never shown
};

TEST(ClientUserRightController, EveryCheckOverEveryStateAndWay)
{
    // The resource and has-other checks carry no refusal text, so they must stay silent in every
    // state and way.
    const Check checks[] = {
        {"camera", 10001,
         [](CClientUserRightController& c, QWidget* w, int way) { return c.CheckCameraRight(10001, 42, "cam-01", w, way); },
         "cam-01 No preview privilege."},
        {"other", 80007,
         [](CClientUserRightController& c, QWidget* w, int way) { return c.CheckOtherRight(80007, w, way); },
         "No Alarm Log Export Privilege."},
        {"resource", 20002,
         [](CClientUserRightController& c, QWidget* w, int way) {
             return c.CheckResourceRight(20002, "lane-01", w, way);
         },
         nullptr},
        {"has other", 60004,
         [](CClientUserRightController& c, QWidget* w, int way) { return c.HasOtherRight(60004, w, way); }, nullptr},
        {"close", 60002,
         [](CClientUserRightController& c, QWidget* w, int way) { return c.CheckCloseRight(60002, w, way); },
         "No close software privilege."},
    };
    const State states[] = {State::NoUserManager, State::NobodyLoggedIn, State::RightHeld, State::RightRefused};

    QWidget window;
    for (const Check& check : checks) {
        for (State state : states) {
            for (int way : {0, 1}) {
                // 5 checks, 4 states and 2 ways give 40 combinations. The trace tells which one
                // failed.
                SCOPED_TRACE(std::string(check.name) + ", " + Name(state) + ", way " + std::to_string(way));
                // A fresh user manager and controller for each combination, so asks and lastAsk
                // reflect only this one call.
                FakeUserManager users;
                users.loggedIn = state == State::RightHeld || state == State::RightRefused;
                if (state == State::RightHeld) {
                    // The permission is granted both as a plain right and as a right on "lane-01",
                    // so the right is held whichever query the method makes.
                    users.rights = {check.permission};
                    users.resourceRights = {{check.permission, "lane-01"}};
                }
                CClientUserRightController rights;
                if (state != State::NoUserManager)
                    rights.SetUserManager(&users);

                NoticeRecorder recorder;
                const bool answer = check.run(rights, &window, way);
                // No user manager, nobody logged in and a refused right all answer false.
                EXPECT_EQ(answer, state == State::RightHeld);
                // A notice is expected only for a check that has a text, a logged-in user without
                // the right, and way 1. Nobody logged in stays silent even with way 1.
                const bool shown = check.refusal && state == State::RightRefused && way == 1;
                if (shown) {
                    EXPECT_EQ(recorder.notices, QStringList{QString::fromUtf8(check.refusal)});
                    EXPECT_EQ(recorder.events, QStringList{QString::fromUtf8(check.refusal)});
                    // The notice goes to the widget passed in, with flag false, and the same text
                    // is also sent as an event.
                    EXPECT_EQ(recorder.parents, QList<QWidget*>{&window});
                    EXPECT_EQ(recorder.flags, QList<bool>{false});
                } else {
                    EXPECT_TRUE(recorder.notices.isEmpty()) << recorder.notices.join('|').toStdString();
                    EXPECT_TRUE(recorder.events.isEmpty());
                }
                // The resource check counts its queries in resourceAsks, so this guard skips it.
                // The checks that did use the plain query are verified.
                if (state == State::RightHeld && users.asks > 0) {
                    // The camera is asked by its id; everything else for any resource.
                    EXPECT_EQ(users.lastAsk.permission, check.permission);
                    // Only the camera check passes the camera id 42; the others ask with -1.
                    EXPECT_EQ(users.lastAsk.resourceId, check.permission == 10001 ? 42 : -1);
                    EXPECT_EQ(users.lastAsk.channel, -1);
                }
            }
        }
    }
}

TEST(ClientUserRightController, EdgeCases)
{
    FakeUserManager users;
    users.loggedIn = true;
    users.rights = {10001, 20002};
    CClientUserRightController rights;
    rights.SetUserManager(&users);
    NoticeRecorder recorder;

    // No camera: refused without asking and without a word.
    EXPECT_FALSE(rights.CheckCameraRight(10001, -1, "cam-01", nullptr, 1));
    EXPECT_EQ(users.asks, 0);
    // No resource code: refused without asking.
    EXPECT_FALSE(rights.CheckResourceRight(20002, "", nullptr, 1));
    EXPECT_EQ(users.resourceAsks, 0);
    // A module right without a refusal text shows nothing even with way 1.
    EXPECT_EQ(CClientUserRightController::GetNoPrivilegeText(60003), QString());
    EXPECT_FALSE(rights.CheckCloseRight(60003, nullptr, 1));
    EXPECT_TRUE(recorder.notices.isEmpty());

    // The further checks.
    EXPECT_TRUE(rights.CheckChannelRight(10001, 42, 3, "cam-01", nullptr, 1));
    EXPECT_EQ(users.lastAsk.channel, 3);
    EXPECT_FALSE(rights.CheckChannelRight(10001, -1, 3, "cam-01", nullptr, 1));
    // The named check still queries with camera -1. lastAsk shows resource -1, because the refused
    // channel check before it made no query.
    EXPECT_FALSE(rights.CheckNamedRight(10010, -1, "cam-02", nullptr, 1));
    EXPECT_EQ(users.lastAsk.resourceId, -1);
    // The id check's refusal text carries no name prefix, unlike the named check's "cam-02" one.
    EXPECT_FALSE(rights.CheckIdRight(10002, 5, nullptr, 1));
    // Only these two notices were recorded over the whole test, so every earlier refusal was
    // silent.
    EXPECT_EQ(recorder.notices,
              (QStringList{QStringLiteral("cam-02 No snapshot privilege."), QStringLiteral("No record privilege.")}));
}

TEST(ClientUserRightController, RefusalTextsAndKinds)
{
    // Texts are returned verbatim, spelling included. Permission 0 has no text and yields a null
    // QString.
    EXPECT_EQ(CClientUserRightController::GetNoPrivilegeText(30009), QStringLiteral("No recive alarm privilege."));
    EXPECT_EQ(CClientUserRightController::GetNoPrivilegeText(62002),
              QStringLiteral("No POS seach by receipt no. privilege."));
    EXPECT_EQ(CClientUserRightController::GetNoPrivilegeText(64002),
              QStringLiteral("The current user does not have permission to real time track."));
    EXPECT_EQ(CClientUserRightController::GetNoPrivilegeText(0), QString());

    struct Row {
        const char* name;
        int kind;
        int permission;
        bool belongs;
    };
    // Kinds 0 to 7 each hold their own permissions. 60002 belongs to kind 7, not to kind 6, and
    // gaps inside a range such as 10007 or 50005 belong to no kind. A kind outside 0 to 7 contains
    // nothing.
    const Row rows[] = {
        {"camera preview", 0, 10001, true},      {"camera configuration", 0, 10011, true},
        {"camera gap", 0, 10007, false},         {"camera POS video", 0, 70003, true},
        {"broadcast", 1, 40002, true},           {"alarm output", 2, 20008, true},
        {"receiving alarms", 3, 30009, true},    {"POS playback", 4, 70002, true},
        {"log export", 5, 80009, true},          {"module page", 6, 60007, true},
        {"close is not a page", 6, 60002, false}, {"close", 7, 60002, true},
        {"client-wide gap", 7, 50005, false},    {"tracks", 7, 64002, true},
        {"kind outside", 8, 10001, false},       {"negative kind", -1, 10001, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CClientUserRightController::IsPermissionOfKind(row.kind, row.permission), row.belongs);
    }
}

} // namespace

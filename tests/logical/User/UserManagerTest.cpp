/*
 * Tests the CUserManager singleton: its user list and the user-name look-up it lends to the
 * protobuf converter while started, per-server users and the current user, permission checks
 * through stored rights, and the notification for a new user list. Because the manager is
 * process-wide, the fixture's TearDown removes every user and clears the current user. The list
 * test empties the list again before it ends.
 */
#include "logical/User/UserManager.h"

#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using ParkingLot::CUserManager;

// Builds a successful one-entry log page that carries only a user id and converts it, so the
// resulting userName shows what the converter's look-up found for that id.
rpc_protobuf::SPMPageList<tessel::ParkingLotOperationStruct> ConvertLogOf(int userId)
{
    QUILLON_VUZI_INTERFACE::QueryOperationLogByPageRsp reply;
    reply.mutable_response_info()->set_error_code(QUILLON_VUZI_INTERFACE::CMS_SUCCESSED);
    reply.add_logs_info_array()->set_user_id(userId);
    rpc_protobuf::SPMPageList<tessel::ParkingLotOperationStruct> page;
    Plinth::CSingleton<rpc_protobuf::CProtoBuf2Local>::Instance().ProtobufData2SPMData(reply, page);
    return page;
}

TEST(UserManagerTest, LendsItsUserLookUpToTheConvertersWhileStarted)
{
    CUserManager& manager = CUserManager::Instance();
    ASSERT_TRUE(manager.Init());
    tessel::UserStruct operatorUser;
    operatorUser.id = 7;
    operatorUser.name = "Jörg";
    ASSERT_TRUE(manager.SetUserList({operatorUser}));

    tessel::UserStruct found;
    EXPECT_TRUE(manager.FindUser(found, 7));
    EXPECT_EQ("Jörg", found.name);
    found.name = "untouched";
    // A miss returns false and leaves the output untouched.
    EXPECT_FALSE(manager.FindUser(found, 8));
    EXPECT_EQ("untouched", found.name);
    ParkingLot::UserInfoStruct current;
    // No current user has been set, so the call fails and the user id reads -1.
    EXPECT_FALSE(manager.GetCurrentUser(current));
    EXPECT_EQ(-1, current.userId);

    EXPECT_EQ("Jörg", ConvertLogOf(7).m_vecData.at(0).userName);
    // An id that is not in the list gives an empty name rather than a failed conversion.
    EXPECT_EQ("", ConvertLogOf(8).m_vecData.at(0).userName);

    // Stopped: the list is gone and so is the look-up.
    ASSERT_TRUE(manager.Uninit());
    EXPECT_FALSE(manager.FindUser(found, 7));
    // Uninit clears the list and the converter's findUserName hook, so names are no longer
    // resolved.
    EXPECT_FALSE(Plinth::CSingleton<rpc_protobuf::CProtoBuf2Local>::Instance().GetLookupHooks().findUserName);
}

rpc_protobuf::SPMPermission Rights(std::map<int, std::set<std::string>> rights)
{
    rpc_protobuf::SPMPermission permission;
    permission.m_mapRights = std::move(rights);
    return permission;
}

class UserManagerUsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Replaces the assertion hook for each test; TearDown restores the previous hook before
        // resetting the singleton.
        m_previous = Plinth::AssertEx::SetReportHook(
            [this](const char* expression, const char*, int) { m_asserts.emplace_back(expression); });
    }
    void TearDown() override
    {
        Plinth::AssertEx::SetReportHook(m_previous);
        Manager().RemoveAllUsers();
        // Server id 0 leaves no current user, which the rights test also relies on.
        Manager().SetCurrentUser(0);
    }
    static CUserManager& Manager() { return CUserManager::Instance(); }

    std::vector<std::string> m_asserts;
    Plinth::AssertEx::ReportHook m_previous;
};

TEST_F(UserManagerUsersTest, OneUserPerServerAndTheCurrentOne)
{
    ParkingLot::UserInfoStruct user;
    EXPECT_FALSE(Manager().GetCurrentUser(user));
    // The arguments are user id, server id, name, password, login mode, session id, ptz priority
    // and login time, as the checks below read them back.
    ASSERT_TRUE(Manager().AddUser(3, 7, "anna", "pw", 2, "s1", 4, 1700000000));
    // A second user for server 7 is refused and reports one assertion whose expression text is
    // "0".
    EXPECT_FALSE(Manager().AddUser(9, 7, "bert", "other", 1, "s2", 0, 1700000001));
    EXPECT_EQ(std::vector<std::string>{"0"}, m_asserts);
    // The current user and session changes are keyed by server id, not by user id.
    ASSERT_TRUE(Manager().SetCurrentUser(7));
    ASSERT_TRUE(Manager().GetCurrentUser(user));
    EXPECT_EQ(3, user.userId);
    EXPECT_EQ(7, user.cmsId);
    EXPECT_EQ("anna", user.userName);
    EXPECT_EQ("pw", user.password);
    EXPECT_EQ(2, user.loginMode);
    EXPECT_EQ("s1", user.sessionId);
    EXPECT_EQ(4, user.ptzPriority);
    EXPECT_EQ(1700000000, user.loginTime);

    EXPECT_TRUE(Manager().SetUserSession(7, "s3"));
    ASSERT_TRUE(Manager().GetUser(7, user));
    EXPECT_EQ("s3", user.sessionId);
    EXPECT_FALSE(Manager().SetUserSession(8, "s4"));

    // Removing the current user's server also leaves no current user, and the output keeps its
    // previous value.
    EXPECT_TRUE(Manager().RemoveUser(7));
    EXPECT_FALSE(Manager().SetCurrentUser(7));
    user.userName = "untouched";
    EXPECT_FALSE(Manager().GetCurrentUser(user));
    EXPECT_EQ("untouched", user.userName);
}

TEST_F(UserManagerUsersTest, RightsOfTheCurrentUserAndOfAServer)
{
    // Kinds 1 and 2 grant any right on any resource; other kinds grant only their own right, and
    // only on listed resources, with "-1" covering all of them.
    const struct {
        const char* name;
        std::map<int, std::set<std::string>> rights;
        int right;
        int resource;
        bool allowed;
    } cases[] = {
        {"kind 1 grants all", {{1, {}}}, 44, 99, true},
        {"kind 2 grants all", {{2, {"5"}}}, 3, 13, true},
        {"kind 3 on its resource", {{3, {"12"}}}, 3, 12, true},
        {"kind 3 on another resource", {{3, {"12"}}}, 3, 13, false},
        {"another kind on the resource", {{3, {"12"}}}, 4, 12, false},
        {"every resource", {{3, {"-1"}}}, 3, 4711, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Manager().RemoveAllUsers();
        ASSERT_TRUE(Manager().AddUser(1, 7, "anna", "pw", 2, "s", 0, 0));
        ASSERT_TRUE(Manager().SetCurrentUser(7));
        ASSERT_TRUE(Manager().SetUserPermission(7, Rights(c.rights)));
        // The int and string resource forms and the server-keyed form must agree; server 8 has no
        // user and is always refused.
        EXPECT_EQ(c.allowed, Manager().HasPermission(c.right, c.resource));
        EXPECT_EQ(c.allowed, Manager().HasPermission(c.right, std::to_string(c.resource)));
        EXPECT_EQ(c.allowed, Manager().HasPermission(7u, c.right, c.resource));
        EXPECT_FALSE(Manager().HasPermission(8u, c.right, c.resource));
    }
    // Nobody current: no right.
    Manager().SetCurrentUser(0);
    EXPECT_FALSE(Manager().HasPermission(3, 12));
    EXPECT_FALSE(Manager().HasPermission(3, "12"));
}

TEST_F(UserManagerUsersTest, AnEmptyRightMapKeepsTheRightsInForce)
{
    ASSERT_TRUE(Manager().AddUser(1, 7, "anna", "pw", 2, "s", 0, 0));
    ASSERT_TRUE(Manager().SetCurrentUser(7));
    ASSERT_TRUE(Manager().SetUserPermission(7, Rights({{3, {"12"}}})));
    // An empty right map is refused and the previous rights stay in force; a server without a user
    // is refused as well.
    EXPECT_FALSE(Manager().SetUserPermission(7, Rights({})));
    EXPECT_TRUE(Manager().HasPermission(3, 12));
    EXPECT_FALSE(Manager().SetUserPermission(8, Rights({{1, {}}})));
}

class CUserListRecorder : public tessel::IUserManagerObserver {
public:
    // Notifications arrive from the notify message loop, so the mutex guards the list against
    // Params on the test thread.
    void UpdateUserManagerState(const Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_params.push_back(param);
    }
    std::vector<Param> Params()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_params;
    }

private:
    std::mutex m_lock;
    std::vector<Param> m_params;
};

TEST_F(UserManagerUsersTest, ANewUserListIsNotifiedOnce)
{
    Plinth::CMessageLoopForNotify::Instance().Start();
    CUserListRecorder recorder;
    Manager().AddObserver(&recorder);
    tessel::UserStruct listed;
    listed.id = 5;
    listed.name = "carl";
    ASSERT_TRUE(Manager().SetUserList({listed}));
    lwtest::DrainNotifyLoop();
    // Draining the loop and then removing the observer with a wait means no notification can land
    // after the params are read.
    Manager().RemoveObserverAndWait(&recorder);
    const auto params = recorder.Params();
    ASSERT_EQ(1u, params.size());
    EXPECT_EQ(5, params[0].type);
    EXPECT_EQ(0, params[0].value);
    // The notification carries type 5 and value 0 but no users; the list itself is read back
    // through GetUserList.
    EXPECT_TRUE(params[0].users.empty());
    std::vector<tessel::UserStruct> users;
    ASSERT_TRUE(Manager().GetUserList(users));
    ASSERT_EQ(1u, users.size());
    EXPECT_EQ("carl", users[0].name);
    // Emptying the list again keeps later tests from seeing this user.
    ASSERT_TRUE(Manager().SetUserList({}));
    Plinth::CMessageLoopForNotify::Instance().Stop();
}

} // namespace

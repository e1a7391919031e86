/*
 * Tests CUser and CUserPermission: the right rules over a map from kind to resource texts, the
 * numeric resource overload, the lasting grant of kind 1, copying the record and user fields out,
 * and reading rights while another thread replaces them.
 */
#include "logical/User/User.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using ParkingLot::CUser;

rpc_protobuf::SPMPermission Rights(std::map<int, std::set<std::string>> rights)
{
    rpc_protobuf::SPMPermission permission;
    permission.m_mapRights = std::move(rights);
    return permission;
}

CUser MakeUser()
{
    // The arguments map to user id 7, server id 2, name, password, session, ptz priority 50, login
    // time and login mode 1, as the copy test reads them back.
    return CUser(7, 2, "operator", "secret", "session-1", 50, 1700000000, 1);
}

TEST(UserTest, RightsTest)
{
    struct Case {
        const char* name;
        std::map<int, std::set<std::string>> rights;
        int type;
        std::string resource;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"no rights at all", {}, 5, "12", false},
        {"type 1 grants everything", {{1, {}}}, 6, "3", true},
        {"type 2 grants everything", {{2, {"9"}}}, 9999, "", true},
        {"-1 grants every resource of its type", {{5, {"-1"}}}, 5, "123", true},
        {"-1 does not reach other types", {{5, {"-1"}}}, 6, "123", false},
        {"listed resource", {{5, {"12", "13"}}}, 5, "12", true},
        {"unlisted resource", {{5, {"12", "13"}}}, 5, "14", false},
        {"exact text only", {{5, {"012"}}}, 5, "12", false},
        {"index codes work too", {{8, {"abc-01"}}}, 8, "abc-01", true},
    };
    // Each case gets a fresh user, so the rights of one case never leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUser user = MakeUser();
        EXPECT_TRUE(user.SetPermission(Rights(c.rights)));
        EXPECT_EQ(user.HasPermission(c.type, c.resource), c.allowed);
    }
}

TEST(UserTest, NumericResourceIdIsMatchedAsDecimalText)
{
    CUser user = MakeUser();
    user.SetPermission(Rights({{5, {"12"}}, {6, {"012"}}}));
    // The int overload compares decimal text, so 12 matches "12" but not "012", and -12 becomes
    // "-12", which is not listed.
    EXPECT_TRUE(user.HasPermission(5, 12));
    EXPECT_FALSE(user.HasPermission(6, 12));
    EXPECT_FALSE(user.HasPermission(5, -12));
}

TEST(UserTest, AllRightsStayUntilCleared)
{
    ParkingLot::CUserPermission permission;
    permission.SetPermission(Rights({{1, {}}}));
    // A later record without type 1 does not take the grant back...
    permission.SetPermission(Rights({{5, {"1"}}}));
    // Kind 6 is still granted because the earlier kind 1 grant survives a record without it.
    EXPECT_TRUE(permission.HasPermission(6, "1"));
    // ...Clear does.
    EXPECT_TRUE(permission.Clear());
    EXPECT_FALSE(permission.HasPermission(6, "1"));
    // Clear also drops the listed rights of kind 5.
    EXPECT_FALSE(permission.HasPermission(5, "1"));
}

TEST(UserTest, RecordCopiesOutAndKeepsTheUsersValues)
{
    CUser user = MakeUser();
    rpc_protobuf::SPMPermission granted = Rights({{5, {"1", "2"}}});
    granted.m_bCustomer = true;
    user.SetPermission(granted);
    rpc_protobuf::SPMPermission copy;
    // GetPermission copies the whole record, including the customer flag, not only the right map.
    EXPECT_TRUE(user.GetPermission(copy));
    EXPECT_TRUE(copy.m_bCustomer);
    EXPECT_EQ(copy.m_mapRights, granted.m_mapRights);

    user.SetSessionId("session-2");
    const ParkingLot::UserInfoStruct info = user.GetUserStruct();
    EXPECT_EQ(info.userId, 7);
    EXPECT_EQ(info.cmsId, 2);
    EXPECT_EQ(info.userName, "operator");
    EXPECT_EQ(info.password, "secret");
    EXPECT_EQ(info.loginMode, 1);
    EXPECT_EQ(info.sessionId, "session-2");
    EXPECT_EQ(info.ptzPriority, 50);
    EXPECT_EQ(info.loginTime, 1700000000);
}

TEST(UserTest, RightsAreReadWhileTheyAreReplaced)
{
    CUser user = MakeUser();
    user.SetPermission(Rights({{5, {"1"}}}));
    // Every record the writer stores keeps "1" under kind 5, so any consistent snapshot grants the
    // check; a torn read would show up as a failure or a crash.
    std::thread writer([&user] {
        for (int i = 0; i < 2000; ++i)
            user.SetPermission(Rights({{5, {"1", std::to_string(i)}}}));
    });
    rpc_protobuf::SPMPermission copy;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_TRUE(user.HasPermission(5, "1"));
        user.GetPermission(copy);
        EXPECT_EQ(copy.m_mapRights.count(5), 1u);
    }
    writer.join();
}

} // namespace

// Log-in, users and rights from the central server's replies.

#include "ConverterFixture.h"

#include "vuzi_interface.pb.h"

namespace {

namespace vi = QUILLON_VUZI_INTERFACE;
namespace vm = QUILLON_VUZI_MESSAGE;
using namespace rpc_protobuf;

// The reply carries only ids, session and zone, so this test also shows that the converter leaves
// the entered user name and password alone and fills in no more than what the reply holds.
TEST_F(ConverterTest, LoginFillsSessionFromLoginInfoAndKeepsOperatorEntry)
{
    vi::LoginRsp reply;
    vm::LoginRspInfo* info = reply.mutable_login_info();
    info->set_user_id(17);
    info->set_session_id("sess-42");
    info->set_ptz_priority(3);
    info->set_netzone_id(5);

    SPMUserLogin login;
    login.m_strUserName = "admin";
    login.m_strPassword = "secret";
    Convert(reply, login);

    EXPECT_EQ(17, login.m_nUserId);
    EXPECT_EQ("sess-42", login.m_strSessionId);
    EXPECT_EQ(3, login.m_nPtzPriority);
    EXPECT_EQ(5, login.m_nNetZoneId);
    EXPECT_EQ("admin", login.m_strUserName);
    EXPECT_EQ("secret", login.m_strPassword);
    // The reply has no counterpart for these three fields; the expected 5, -1 and 0 are the values
    // the record holds after Convert when nothing from the reply touches them.
    EXPECT_EQ(5, login.m_nRemainingTries);
    EXPECT_EQ(-1, login.m_nSpareId);
    EXPECT_EQ(0, login.m_nErrorCode);
}

// Both replies carry only optional fields, and a field that was not sent must leave the earlier
// local value in place rather than clearing it.
TEST_F(ConverterTest, VerifyCodeAndProtocolVersionTakeOnlyWhatWasSent)
{
    SPMVerifyCode code;
    code.m_strPicture = "old picture";
    code.m_strUuid = "old uuid";
    vi::GetVerifyCodeRsp onlyUuid;
    onlyUuid.set_uuid("u-1");
    // Only the uuid was sent, so the old picture survives and just the uuid is replaced.
    Convert(onlyUuid, code);
    EXPECT_EQ("old picture", code.m_strPicture);
    EXPECT_EQ("u-1", code.m_strUuid);

    vi::GetVerifyCodeRsp both;
    both.set_uuid("u-2");
    // The length 9 is given explicitly so that the string keeps the bytes after the embedded NUL;
    // the check on the next line fails if the image is copied as a C string.
    both.set_verification_image(std::string("\x89PNG\0data", 9));
    Convert(both, code);
    EXPECT_EQ(std::string("\x89PNG\0data", 9), code.m_strPicture);
    EXPECT_EQ("u-2", code.m_strUuid);

    std::string strVersion = "unchanged";
    // A default-built reply has no data set, so the target string must keep "unchanged".
    Convert(vi::GetProtocolVersionRsp(), strVersion);
    EXPECT_EQ("unchanged", strVersion);
    vi::GetProtocolVersionRsp version;
    version.set_data("2.1.0");
    Convert(version, strVersion);
    EXPECT_EQ("2.1.0", strVersion);
}

// Three pages of 200, 50 and 0 users go into one list; each Convert appends, so the list ends with
// 250 entries in the order sent, and the empty last page neither clears nor adds anything.
TEST_F(ConverterTest, UserPagesAccumulateInServerOrder)
{
    SPMDataList<SPMUserInfo> users(nullptr);
    int nNext = 0;
    for (int nPageSize : {200, 50, 0}) {
        vi::GetUsersRsp page;
        for (int i = 0; i < nPageSize; ++i, ++nNext) {
            vm::UserInfo* user = page.add_info_array();
            user->set_id(nNext);
            // The non-ASCII name checks that the name bytes come through unaltered.
            user->set_name("Jürgen " + std::to_string(nNext));
            // Only even ids get an e-mail, so odd ones test that an unset optional string arrives
            // empty.
            if (nNext % 2 == 0)
                user->set_email("u" + std::to_string(nNext) + "@site");
        }
        Convert(page, users);
    }

    ASSERT_EQ(250u, users.m_vecData.size());
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(i, users.m_vecData[i].m_nId);
    EXPECT_EQ("Jürgen 249", users.m_vecData[249].m_strName);
    EXPECT_EQ("u0@site", users.m_vecData[0].m_strEmail);
    EXPECT_EQ("", users.m_vecData[1].m_strEmail);
}

// Appends one PermissionElem with the given right type, source type, source ids and index codes,
// and returns it so a caller can change it further.
vm::PermissionElem* AddRight(vm::PermissionInfo* info, int nType, int nSourceType, std::vector<int> ids,
                             std::vector<std::string> codes)
{
    vm::PermissionElem* elem = info->add_permission_elem_array();
    elem->set_permission_type(nType);
    elem->set_source_type(nSourceType);
    for (int nId : ids)
        elem->add_source_id(nId);
    for (const std::string& strCode : codes)
        elem->add_index_code(strCode);
    return elem;
}

TEST_F(ConverterTest, PermissionFillsTheFirstElementWithRightsAndRole)
{
    vi::GetUserPermissionRsp reply;
    vm::PermissionInfo* info = reply.mutable_permission_info();
    info->set_user_id(9);
    info->set_role_type(vm::PermissionInfo::SystemOperator);
    AddRight(info, 1, 5, {3, 4}, {"cam-a"});      // every resource of type 1
    AddRight(info, 2, 1, {7, 12}, {"dev-x"});     // ids as decimals, then index codes
    AddRight(info, 2, 6, {}, {});                 // repeated type: the first set stays
    AddRight(info, 3, 6, {}, {});

    SPMDataList<SPMPermission> list(nullptr);
    // The list already holds one record flagged as customer; the reply must fill this record in
    // place, so the size stays 1 and the flag is overwritten by the role.
    list.m_vecData.emplace_back();
    list.m_vecData.front().m_bCustomer = true;
    Convert(reply, list);

    ASSERT_EQ(1u, list.m_vecData.size());
    const SPMPermission& permission = list.m_vecData.front();
    EXPECT_FALSE(permission.m_bCustomer);
    // Source types 5 and 6 yield the single entry "-1"; source type 1 yields the ids as decimal
    // strings plus the index codes; the second type-2 element adds nothing because a type already
    // present keeps its first set.
    const std::map<int, std::set<std::string>> expected{
        {1, {"-1"}}, {2, {"7", "12", "dev-x"}}, {3, {"-1"}}};
    EXPECT_EQ(expected, permission.m_mapRights);
    // A well-formed reply into a prepared list must not trigger any fixture assertion.
    EXPECT_TRUE(m_asserts.empty());

    // The same reply converted again with the Customer role flips the flag back to true, so the
    // flag follows the role on every conversion.
    info->set_role_type(vm::PermissionInfo::Customer);
    Convert(reply, list);
    EXPECT_TRUE(list.m_vecData.front().m_bCustomer);
}

// With no prepared record the converter creates one and still stores the right, but reports it
// through exactly one fixture assertion.
TEST_F(ConverterTest, PermissionIntoAnEmptyListMakesItsRecordInsteadOfFailing)
{
    vi::GetUserPermissionRsp reply;
    AddRight(reply.mutable_permission_info(), 4, 1, {1}, {});
    SPMDataList<SPMPermission> list(nullptr);
    Convert(reply, list);

    ASSERT_EQ(1u, list.m_vecData.size());
    EXPECT_EQ(1u, list.m_vecData.front().m_mapRights.count(4));
    EXPECT_EQ(1u, m_asserts.size());
}

} // namespace

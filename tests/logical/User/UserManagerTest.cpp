#include "logical/User/UserManager.h"

#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"

#include "vuzi_interface.pb.h"

#include <gtest/gtest.h>

namespace {

using ParkingLot::CUserManager;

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
    EXPECT_FALSE(manager.FindUser(found, 8));
    EXPECT_EQ("untouched", found.name);
    ParkingLot::UserInfoStruct current;
    EXPECT_FALSE(manager.GetCurrentUser(current));
    EXPECT_EQ(-1, current.userId);

    EXPECT_EQ("Jörg", ConvertLogOf(7).m_vecData.at(0).userName);
    EXPECT_EQ("", ConvertLogOf(8).m_vecData.at(0).userName);

    // Stopped: the list is gone and so is the look-up.
    ASSERT_TRUE(manager.Uninit());
    EXPECT_FALSE(manager.FindUser(found, 7));
    EXPECT_FALSE(Plinth::CSingleton<rpc_protobuf::CProtoBuf2Local>::Instance().GetLookupHooks().findUserName);
}

} // namespace

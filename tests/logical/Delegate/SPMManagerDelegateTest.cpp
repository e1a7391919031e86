/*
 * Tests CSPMManagerDelegate and CUserManagerDelegate against the CSPMManager and CUserManager
 * singletons. The fixture routes assertion reports to a hook that does nothing, and TearDown
 * empties both singletons and resets the current user before restoring the previous hook. The
 * first test checks the answers before any log-in, when outputs stay as they were or come back
 * empty. The second adds server 4, feeds it a log-in result to make it current, and then reads its
 * record, server adapters, observers and user rights.
 */
#include "logical/Delegate/SPMDelegate.h"
#include "logical/Delegate/SPMManagerDelegate.h"
#include "logical/Delegate/UserManagerDelegate.h"

#include "logical/SPM/SPMManager.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"

#include <Plinth/Assert.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ParkingLot::CSPM;
using ParkingLot::CSPMManager;

class SPMManagerDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetReportHook returns the hook it replaces, which is kept so that TearDown can put it
        // back.
        m_previous = Plinth::AssertEx::SetReportHook([](const char*, const char*, int) {});
    }
    void TearDown() override
    {
        // The singletons are reset before the hook is restored, so any report raised by the
        // cleanup still goes to the hook that does nothing.
        CSPMManager::Instance().Clear();
        ParkingLot::CUserManager::Instance().RemoveAllUsers();
        ParkingLot::CUserManager::Instance().SetCurrentUser(0);
        Plinth::AssertEx::SetReportHook(m_previous);
    }
    Plinth::AssertEx::ReportHook m_previous;
    ParkingLot::CSPMManagerDelegate m_adapter;
};

TEST_F(SPMManagerDelegateTest, BeforeALogInThereIsNoCurrentServer)
{
    EXPECT_EQ(nullptr, m_adapter.GetCurrentCms(0));
    std::vector<tessel::ICms*> list;
    EXPECT_FALSE(m_adapter.GetCmsList(list));
    EXPECT_TRUE(list.empty());
    std::vector<tessel::CmsStruct> infos(2);
    // Unlike GetCmsList, this call answers true with nothing to list and empties the two-element
    // vector.
    EXPECT_TRUE(m_adapter.GetCmsInfoList(infos));
    EXPECT_TRUE(infos.empty());
    int zone = 42;
    EXPECT_FALSE(m_adapter.GetCurrentNetZoneId(zone));
    // On failure the zone keeps the caller's 42.
    EXPECT_EQ(42, zone);
    std::vector<tessel::CameraStruct> cameras(1);
    EXPECT_FALSE(m_adapter.GetDeviceCameraStructs(cameras, -1, 0));
    EXPECT_EQ(1u, cameras.size());
    EXPECT_TRUE(m_adapter.ReleaseCamera(nullptr));

    ParkingLot::CUserManagerDelegate users;
    ParkingLot::UserInfoStruct current;
    current.userName = "untouched";
    EXPECT_FALSE(users.GetCurrentUser(current));
    // On failure the caller's record is left alone.
    EXPECT_EQ("untouched", current.userName);
    EXPECT_FALSE(users.HasRight(3, 12, 0));
    EXPECT_FALSE(users.HasResourceRight(3, "12"));
}

TEST_F(SPMManagerDelegateTest, TheCurrentServerIsOffered)
{
    // Held, then logged in as a log-in's result does it.
    auto spm = std::make_shared<CSPM>(4, "site", "10.1.2.3", "", 81);
    ASSERT_TRUE(CSPMManager::Instance().Add(4, spm));
    // Only the id 4 matters here: it makes server 4 the current one, which the next line checks.
    CSPMManager::Instance().OnLoginResult(4, rpc_protobuf::SPMUserLogin(), "127.0.0.1", 2, "pw", 0);
    ASSERT_EQ(4, CSPMManager::Instance().GetCurrentSPMId());

    tessel::CmsStruct info;
    ASSERT_TRUE(m_adapter.GetCurrentCmsInfo(info));
    EXPECT_EQ(4, info.id);
    EXPECT_EQ("10.1.2.3", info.address);
    EXPECT_EQ(81, info.port);
    std::vector<tessel::ICms*> list;
    ASSERT_TRUE(m_adapter.GetCmsList(list));
    // Called twice to show that each call appends another adapter for the same server.
    ASSERT_TRUE(m_adapter.GetCmsList(list));
    ASSERT_EQ(2u, list.size()); // appended, never cleared
    EXPECT_EQ(4, list[0]->GetCmsId());
    EXPECT_TRUE(list[0]->IsLogin());
    // Observers of one adapter reach the server itself.
    struct : tessel::ICmsObserver {
        void OnCmsNotify(const Param& param) override { kinds.push_back(param.kind); }
        std::vector<int> kinds;
    } observer;
    // The server behind list[0] is spm itself, so notifying spm reaches the observer added through
    // the adapter.
    EXPECT_FALSE(list[0]->AddObserver(nullptr));
    ASSERT_TRUE(list[0]->AddObserver(&observer));
    tessel::ICmsObserver::Param param;
    param.kind = 2;
    spm->NotifyObservers(&tessel::ICmsObserver::OnCmsNotify, param);
    EXPECT_EQ(observer.kinds, std::vector<int>{2});
    // list[1] is a different adapter but the same server, so it can remove the observer added
    // through list[0].
    EXPECT_TRUE(list[1]->RemoveObserverAndWait(&observer));
    spm->NotifyObservers(&tessel::ICmsObserver::OnCmsNotify, param);
    EXPECT_EQ(observer.kinds.size(), 1u);
    // Each handed-out adapter is given back to the manager adapter.
    for (tessel::ICms* cms : list)
        EXPECT_TRUE(m_adapter.ReleaseCms(cms));
    int zone = -5;
    ASSERT_TRUE(m_adapter.GetCurrentNetZoneId(zone));
    // After log-in, the current zone is 0, overwriting the caller's -5.
    EXPECT_EQ(0, zone);

    ParkingLot::CUserManagerDelegate users;
    ParkingLot::UserInfoStruct current;
    ASSERT_TRUE(users.GetCurrentUser(current));
    EXPECT_EQ(4, current.cmsId);
    EXPECT_EQ("", current.password) << "the password stays inside the console";
    tessel::UserStruct user;
    ASSERT_TRUE(users.GetUser(4, user));
    EXPECT_FALSE(users.GetUser(5, user));
    EXPECT_FALSE(users.HasRight(3, 12, 0));
    rpc_protobuf::SPMPermission rights;
    rights.m_mapRights[3] = {"12"};
    // Mapping right 3 to resource "12" for user 4 turns HasRight, HasResourceRight and
    // HasUserRight for user 4 true; user 5 still has none.
    ASSERT_TRUE(ParkingLot::CUserManager::Instance().SetUserPermission(4, rights));
    EXPECT_TRUE(users.HasRight(3, 12, 0));
    EXPECT_TRUE(users.HasResourceRight(3, "12"));
    EXPECT_TRUE(users.HasUserRight(4, 3, 12, 0));
    EXPECT_FALSE(users.HasUserRight(5, 3, 12, 0));
}

} // namespace

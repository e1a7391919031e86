#include "logical/ParkingLot/ParkingMgr.h"

#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"

#include "vuzi_interface.pb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ParkingLot::CParking;
using ParkingLot::CParkingMgr;

rpc_protobuf::SPMEntrance Lane(const std::string& gatewayName, const std::string& passageId)
{
    rpc_protobuf::SPMEntrance lane;
    lane.m_strParkingLotIndexCode = "PL0001";
    lane.m_strGatewayName = gatewayName;
    lane.m_strPassageId = passageId;
    return lane;
}

std::shared_ptr<CParking> CarPark()
{
    rpc_protobuf::SPMParkingLotInfo info;
    info.m_strIndexCode = "PL0001";
    info.m_strName = "North";
    info.m_vecGateways.emplace_back(Lane("Gate 1", "in-1"), Lane("Gate 1", "out-1"));
    // A gateway with an exit lane only: its entry lane has no passage.
    info.m_vecGateways.emplace_back(rpc_protobuf::SPMEntrance(), Lane("Gate 2", "out-2"));
    return std::make_shared<CParking>(info);
}

class ParkingMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Manager().Init());
        ASSERT_TRUE(Manager().Add("PL0001", CarPark()));
    }
    void TearDown() override
    {
        ASSERT_TRUE(Manager().Uninit());
        EXPECT_TRUE(Manager().IsEmpty());
    }
    static CParkingMgr& Manager() { return CParkingMgr::Instance(); }
};

TEST_F(ParkingMgrTest, PassageNamesComeFromTheLanesOfTheirDirection)
{
    const struct {
        const char* lot;
        const char* passage;
        bool entry;
        bool found;
        const char* name;
    } cases[] = {
        {"PL0001", "in-1", true, true, "Gate 1"},  {"PL0001", "out-2", false, true, "Gate 2"},
        {"PL0001", "in-1", false, false, "none"},  {"PL0001", "", true, false, "none"},
        {"PL0001", "out-9", false, false, "none"}, {"PL0002", "in-1", true, false, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lot << " " << c.passage << (c.entry ? " entry" : " exit"));
        std::string name = "none";
        EXPECT_EQ(c.found, Manager().GetPassageName(name, c.lot, c.passage, c.entry));
        EXPECT_EQ(c.name, name);
    }
    std::shared_ptr<CParking> parking;
    ASSERT_TRUE(Manager().Find(parking, "PL0001"));
    EXPECT_EQ("North", parking->GetParkingLotInfo()->m_strName);
}

TEST_F(ParkingMgrTest, ParkingAlarmsNameTheirLaneWhileStarted)
{
    QUILLON_VUZI_INTERFACE::QueryParkingAlarmLogByPageRsp reply;
    reply.mutable_response_info()->set_error_code(QUILLON_VUZI_INTERFACE::CMS_SUCCESSED);
    auto* alarm = reply.add_logs_info_array();
    alarm->set_parkinglot_index_code("PL0001");
    alarm->set_passageid("out-1");
    alarm->set_pass_type(QUILLON_VUZI_MESSAGE::PT_OUT);
    rpc_protobuf::SPMPageList<ParkingLot::ParkingLotAlarmLogStruct> page;
    Plinth::CSingleton<rpc_protobuf::CProtoBuf2Local>::Instance().ProtobufData2SPMData(reply, page);
    ASSERT_EQ(1u, page.m_vecData.size());
    EXPECT_EQ("Gate 1", page.m_vecData[0].m_strPassageName);
}

} // namespace

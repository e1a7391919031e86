// Defaults that consumers rely on before any server data touched a record.

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"

#include <gtest/gtest.h>

namespace {

using namespace rpc_protobuf;

// Builds each record with no input and checks its starting values. Ids, channels and start
// channels begin at -1, while company, start status, barrier type and LED comm mode begin at 1, 1,
// 3 and 1. The converter tests expect these same values wherever the wire leaves a field unset.
TEST(LocalRecordsTest, FreshRecordsCarryTheirDocumentedDefaults)
{
    const SPMCamera camera;
    EXPECT_EQ(-1, camera.m_nId);
    EXPECT_EQ(-1, camera.m_nDeviceId);
    EXPECT_EQ(-1, camera.m_nStorageServerId);
    EXPECT_EQ(-1, camera.m_nChannelNo);
    EXPECT_EQ(0, camera.m_nConnectType);
    EXPECT_EQ(0, camera.m_nStreamType);
    EXPECT_EQ(1, SPMStorageMedium().m_nType);

    const SPMEncodeDevice device;
    EXPECT_EQ(1, device.m_nCompany);
    EXPECT_EQ(1, device.m_nCompanyId);
    EXPECT_EQ(-1, device.m_nAnalogStartChannel);
    EXPECT_EQ(-1, device.m_nDigitalStartChannel);
    EXPECT_EQ(-1, device.m_nDigitalStartChannel2);
    EXPECT_EQ(1, device.m_nStartStatus);

    const SPMUserLogin login;
    EXPECT_EQ(-1, login.m_nUserId);
    EXPECT_EQ(5, login.m_nRemainingTries);

    const SPMEntrance lane;
    EXPECT_EQ(-1, lane.m_nCameraSign);
    EXPECT_EQ(3, lane.m_stBarrier.m_nBarrierType);
    EXPECT_EQ(1, lane.m_stLedScreen.m_nCommMode);

    EXPECT_EQ(-1, SPMEvent().m_nEventType);
    // A list built from a null argument starts empty with error code 0. The converter tests build
    // their output lists the same way.
    EXPECT_TRUE(SPMDataList<SPMUserInfo>(nullptr).m_vecData.empty());
    EXPECT_EQ(0, SPMDataList<SPMUserInfo>(nullptr).m_nErrorCode);
    EXPECT_EQ(1, SPMCameraRecordState().m_nStorageType);
    EXPECT_EQ(-1, SPMServerNet().m_nNetZoneId);

    // The two ParkingLot types are checked here too: the alarm log's confirm state, level and
    // limit, and the vehicle records' gender and vehicle type.
    const ParkingLot::ParkingLotAlarmLogStruct alarm;
    EXPECT_EQ(2, alarm.m_nConfirmState);
    EXPECT_EQ(3, alarm.m_nAlarmLevel);
    EXPECT_EQ(-1, alarm.m_nParkingLotLimit);
    EXPECT_EQ(2, ParkingLot::VehicleRecordData().m_nGender);
    EXPECT_EQ(-2, ParkingLot::VehicleRecognitionData().m_nVehicleType);
}

} // namespace

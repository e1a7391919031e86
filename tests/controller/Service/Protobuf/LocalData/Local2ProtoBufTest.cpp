// The operation-log save request built from a log entry.

#include "controller/Service/Protobuf/Protocal/Local2ProtoBuf.h"

#include "vuzi_interface.pb.h"

#include <tessel/Types.h>

#include <gtest/gtest.h>

namespace {

namespace vi = QUILLON_VUZI_INTERFACE;

// Pushes the same entry through with three log kinds. Kind 6 is expected on the wire as
// SystemType, while 4 and 0 both go as OperationlogType. Every other checked field must be copied
// unchanged. displayElementName and userName are filled in, but nothing in the request is checked
// against them.
TEST(Local2ProtoBufTest, SaveRequestCarriesTheEntryAsItIs)
{
    struct Case {
        int nMainType;
        int nWireType;
    };
    const Case cases[] = {{6, vi::SystemLogParam::SystemType},
                          {4, vi::SystemLogParam::OperationlogType},
                          {0, vi::SystemLogParam::OperationlogType}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMainType);
        tessel::ParkingLotOperationStruct entry;
        entry.logId = "op-9";
        entry.elementId = "lot-A";
        entry.elementName = "Parkhaus Süd";
        entry.displayElementName = "not sent";
        entry.elementType = 12;
        entry.logKind = c.nMainType;
        entry.minorType = 33;
        entry.text = "Gebühr geändert: 12.50";
        entry.time = 1700000500;
        entry.userId = 4;
        entry.userName = "not sent";
        entry.address = "10.0.0.77";

        vi::SaveOperationLogReq request;
        Plinth::CSingleton<rpc_protobuf::CLocal2ProtoBuf>::Instance().SPMData2ProtobufData(request, entry);

        ASSERT_TRUE(request.has_info());
        const auto& info = request.info();
        // IsInitialized fails if any required proto field was left unset, and the message names
        // the missing fields.
        EXPECT_TRUE(info.IsInitialized()) << info.InitializationErrorString();
        EXPECT_EQ("op-9", info.operation_log_id());
        EXPECT_EQ("Gebühr geändert: 12.50", info.log_txt());
        EXPECT_EQ(c.nWireType, info.main_type());
        EXPECT_EQ(33, info.minor_type());
        EXPECT_EQ(4, info.user_id());
        EXPECT_EQ(1700000500, info.trigger_time());
        EXPECT_EQ("10.0.0.77", info.operation_ip());
        EXPECT_EQ("lot-A", info.element_info().id());
        EXPECT_EQ(12, info.element_info().type());
        EXPECT_EQ("Parkhaus Süd", info.element_info().name());
    }
}

} // namespace

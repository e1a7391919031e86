#pragma once

#include <Plinth/Noncopyable.h>
#include <Plinth/Singleton.h>

namespace QUILLON_VUZI_INTERFACE {
class SaveOperationLogReq;
} // namespace QUILLON_VUZI_INTERFACE

namespace tessel {
struct ParkingLotOperationStruct;
} // namespace tessel

namespace rpc_protobuf {

// Builds the requests the console fills from its own records.
class CLocal2ProtoBuf : public Plinth::CNoncopyable {
    friend class Plinth::CSingleton<CLocal2ProtoBuf>;

public:
    // Fills the request's info from an operation or system log entry; texts go
    // out as the entry holds them.
    void SPMData2ProtobufData(QUILLON_VUZI_INTERFACE::SaveOperationLogReq& request,
                              const tessel::ParkingLotOperationStruct& entry);

private:
    CLocal2ProtoBuf() = default;
    ~CLocal2ProtoBuf() = default;
};

} // namespace rpc_protobuf

/*
 * Copies one local log entry into a save-log request. Every field goes across as the entry holds
 * it, except the main type, which becomes either the system or the operation type. The element's
 * id, type and name go into a nested sub-message.
 */
#include "controller/Service/Protobuf/Protocal/Local2ProtoBuf.h"

#include "vuzi_interface.pb.h"
#include "vuzi_message.pb.h"

#include <tessel/Types.h>

#include <memory>

namespace vi = QUILLON_VUZI_INTERFACE;
namespace vm = QUILLON_VUZI_MESSAGE;

namespace rpc_protobuf {

namespace {
constexpr int kSystemLogKind = 6; // the entry's main type for a system log
} // namespace

void CLocal2ProtoBuf::SPMData2ProtobufData(vi::SaveOperationLogReq& request,
                                           const tessel::ParkingLotOperationStruct& entry)
{
    // The message is held by a unique_ptr until set_allocated_info hands it to the request, so it
    // is freed if anything before that throws. Any info the request already held is replaced.
    auto info = std::make_unique<vm::OperationLogInfo>();
    info->set_operation_log_id(entry.logId);
    info->set_log_txt(entry.text);
    // Only logKind 6 becomes SystemType. Every other kind, 0 included, becomes OperationlogType.
    info->set_main_type(entry.logKind == kSystemLogKind ? vi::SystemLogParam::SystemType
                                                          : vi::SystemLogParam::OperationlogType);
    info->set_minor_type(entry.minorType);
    info->set_user_id(entry.userId);
    info->set_trigger_time(entry.time);
    info->set_operation_ip(entry.address);

    // mutable_element_info creates the sub-message inside info when it is absent, so the three
    // sets below always have a target.
    vm::ElementInfoQueryLogInfo* pElement = info->mutable_element_info();
    pElement->set_id(entry.elementId);
    pElement->set_type(entry.elementType);
    pElement->set_name(entry.elementName);

    request.set_allocated_info(info.release());
}

} // namespace rpc_protobuf

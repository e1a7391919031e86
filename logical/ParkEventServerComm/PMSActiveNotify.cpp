/*
 * Parses the XML of a change notice and takes the text of Message/Command as the command name. It
 * hands the document, still positioned at Command inside Message, to that name's handler in the
 * command table. The constructor builds the table once. The three charging-rule commands share one
 * handler and differ only in the type 0, 1 or 2 they pass; the car-park command passes 1. Missing
 * elements and unknown commands end the notice without any change.
 */
#include "logical/ParkEventServerComm/PMSActiveNotify.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "logical/ParkEventServerComm/NotifyCommandMap.h"
#include "logical/ParkEventServerComm/ParseXmlPack.h"

#include <MarkupSTL/MarkupSTL.h>
#include <Plinth/Log.h>

namespace ParkingLot {
namespace {

const char kPMSActiveNotifyLogger[] = "ParkEventServerComm";

} // namespace

CPMSActiveNotify::CPMSActiveNotify()
    : m_pCommandMap(std::make_unique<CNotifyCommandMap>())
{
    RegisterCommands();
}

CPMSActiveNotify::~CPMSActiveNotify() = default;

void CPMSActiveNotify::RegisterCommands()
{
    // Both handlers are static specialisations of CParseXmlPack::ProcCmd, so the table holds no
    // objects that need to live alongside it.
    const CNotifyCommandMap::Handler rule =
        &CParseXmlPack::ProcCmd<CParkingMgr, rpc_protobuf::SPMChargingRule, CParkingChargeRule>;
    const CNotifyCommandMap::Handler parking =
        &CParseXmlPack::ProcCmd<CParkingMgr, rpc_protobuf::SPMParkingLotInfo, CParking>;
    m_pCommandMap->AddCommand("NOTIFY_ADD_CHARGINGRULE", 0, rule);
    m_pCommandMap->AddCommand("NOTIFY_MOD_CHARGINGRULE", 1, rule);
    m_pCommandMap->AddCommand("NOTIFY_DEL_CHARGINGRULE", 2, rule);
    m_pCommandMap->AddCommand("NOTIFY_MOD_PARKING_INFO", 1, parking);
}

void CPMSActiveNotify::ParseActiveNotify(const std::string& strNotice, const std::string& strSenderPESId)
{
    CMarkupSTL document;
    if (!document.SetDoc(strNotice) && strNotice.size() > CMarkupSTL::kMaxDocumentSize) {
        PLINTH_LOG_ERROR(kPMSActiveNotifyLogger, " [%s] err", __PRETTY_FUNCTION__);
        PLINTH_LOG_WARN(kPMSActiveNotifyLogger, "[%s] a change notice of %zu bytes is over the limit of %zu; dropped",
                        __PRETTY_FUNCTION__, strNotice.size(), CMarkupSTL::kMaxDocumentSize);
        return;
    }
    if (!document.FindElem("Message")) {
        PLINTH_LOG_ERROR(kPMSActiveNotifyLogger, " [%s] err", __PRETTY_FUNCTION__);
        return;
    }
    // The handlers look for "Pack" among Message's children, so the document must stay inside
    // Message while they run.
    document.IntoElem();
    if (!document.FindElem("Command")) {
        PLINTH_LOG_ERROR(kPMSActiveNotifyLogger, " [%s] err", __PRETTY_FUNCTION__);
        return;
    }
    // The name must match the table exactly: "notify_mod_parking_info", for example, finds no
    // entry and nothing happens.
    const std::string strCommand = document.GetData();
    (void)m_pCommandMap->ExecuteCommand(strCommand, document, strSenderPESId);
    document.OutOfElem();
}

} // namespace ParkingLot

/*
 * Reads the "Pack" of a change notice into a record, using small helpers that step into an
 * element, read a child's text and convert it. It then applies the record to a car park. Numbers
 * go through istringstream in the classic locale or through strtod_l in the C locale, so the
 * process locale cannot change how they are read. Each ProcCmd parses the pack and turns the
 * record into a local object through CRemoteTemplate2Local. It changes the car park only when the
 * notice's sender is that car park's own park event server. Every IntoElem is paired with an
 * OutOfElem, so the document ends inside Message as it began.
 */
#include "logical/ParkEventServerComm/ParseXmlPack.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/ResourceFactory/RemoteTemplate2Local.h"
#include "logical/ParkingLot/Charge/ParkingChargeRuleMgr.h"
#include "logical/ParkingLot/ParkingMgr.h"

#include <MarkupSTL/MarkupSTL.h>
#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <locale.h>
#include <sstream>

namespace ParkingLot {
namespace {

const char kParseXmlPackLogger[] = "ParkEventServerComm";

// Leading white space skipped, the leading number taken, 0 when there is none.
template <typename T>
T Extract(const std::string& text)
{
    // Extract<int>(" 42kg") gives 42 and Extract<int>("3.9") gives 3. Extract<int>("abc") gives 0,
    // because a failed read stores zero.
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    T value{};
    stream >> value;
    return value;
}

// The C library's text-to-double conversion, in the C locale whatever the
// process's locale is.
double CStrToDouble(const std::string& text)
{
    // The C locale object is created once, on first use, and kept for the rest of the process.
    static const locale_t s_cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // No end pointer is requested, so trailing text is ignored: "12.5yuan" gives 12.5, and text
    // without a number gives 0.
    return strtod_l(text.c_str(), nullptr, s_cLocale);
}

int TruncateToInt(double value)
{
    // NaN and the infinities give 0. 3e10 clamps to 2147483647, and -2.9 truncates to -2.
    if (!std::isfinite(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value); // toward zero
}

// The text of the child `name` of the current parent, or nothing.
bool ChildText(CMarkupSTL& document, const char* name, std::string& text)
{
    if (!document.FindElem(name))
        return false;
    text = document.GetData();
    return true;
}

template <typename T>
void ReadNumber(CMarkupSTL& document, const char* name, T& field)
{
    std::string text;
    // A missing child leaves the field as it was, so the record's defaults survive.
    if (ChildText(document, name, text))
        field = Extract<T>(text);
}

void ReadText(CMarkupSTL& document, const char* name, std::string& field)
{
    std::string text;
    if (ChildText(document, name, text))
        field = text;
}

// Steps into "Pack" and its main element; false, logged, when either is missing.
bool EnterPack(CMarkupSTL& document, const char* mainElement, const char* function)
{
    if (!document.FindElem("Pack")) {
        PLINTH_LOG_ERROR(kParseXmlPackLogger, " [%s] err", function);
        return false;
    }
    document.IntoElem();
    if (!document.FindElem(mainElement)) {
        PLINTH_LOG_ERROR(kParseXmlPackLogger, " [%s] err", function);
        // Stepping back out of "Pack" leaves the document inside Message, where the caller had it.
        document.OutOfElem();
        return false;
    }
    document.IntoElem();
    return true;
}

void LeavePack(CMarkupSTL& document)
{
    // Undoes EnterPack's two IntoElem calls, first the main element and then Pack.
    document.OutOfElem();
    document.OutOfElem();
}

// The car park a notice may change: known, and served by the sender.
bool FindSendersParking(std::shared_ptr<CParking>& pParking, const std::string& strParkingLotId,
                        const std::string& strSenderPESId, const char* function)
{
    // A failed lookup and a null result both count as an unknown car park.
    if (!CParkingMgr::Instance().Find(pParking, strParkingLotId) || !pParking) {
        PLINTH_LOG_ERROR(kParseXmlPackLogger, " [%s] faid, find faild", function);
        return false;
    }
    const ParkingLotData* pData = pParking->GetParkingLotInfo();
    // A car park with no server of its own accepts no notice. An empty, unknown sender never
    // equals a non-empty id.
    if (!pData || pData->strPESId.empty() || pData->strPESId != strSenderPESId) {
        PLINTH_LOG_WARN(kParseXmlPackLogger,
                        "[%s] a change notice for car park %s came from park event server '%s', which does not "
                        "serve it; dropped",
                        function, strParkingLotId.c_str(), strSenderPESId.c_str());
        return false;
    }
    return true;
}

} // namespace

int CParseXmlPack::ParseXmlPack(int /*type*/, CMarkupSTL& document, rpc_protobuf::SPMChargingRule& record)
{
    // type is not used, so add, change and delete notices are read the same way.
    if (!EnterPack(document, "ChargingRule", __PRETTY_FUNCTION__))
        return -1;

    ReadText(document, "id", record.m_strIndexCode);
    ReadNumber(document, "type", record.m_nFeeType);
    ReadNumber(document, "moduleType", record.m_nVehicleType);
    ReadText(document, "parkingLotId", record.m_strParkingLotId);

    // Each DTO block is optional. A missing block leaves its record fields at their defaults, and
    // the function still answers 0.
    if (document.FindElem("chargingAbnormalDTO")) {
        document.IntoElem();
        ReadNumber(document, "startTime", record.m_llExceptionStart);
        ReadNumber(document, "endTime", record.m_llExceptionEnd);
        float amount = 0; // single precision, as the server's field is
        ReadNumber(document, "chargesAmount", amount);
        // Widening the float keeps its rounding: "0.1" arrives as about 0.10000000149.
        record.m_dExceptionCharge = amount;
        document.OutOfElem();
    }

    if (document.FindElem("chargingDurationDTO")) {
        document.IntoElem();
        ReadNumber(document, "freeDuration", record.m_nDurationFreeLength);
        ReadNumber(document, "firstPeriodDuration", record.m_nDurationFirstPeriodLength);
        ReadNumber(document, "firstPeriodCharges", record.m_dDurationFirstPeriodCharge);
        ReadNumber(document, "IntervalDuration", record.m_nDurationIntervalLength);
        ReadNumber(document, "IntervalCharges", record.m_dDurationIntervalCharge);
        // Reading the value as a double before truncating means "1e3" gives 1000, where
        // Extract<int> would stop at the "e" and give 1.
        double ceilingType = 0;
        ReadNumber(document, "dailyCeilingType", ceilingType);
        record.m_nDurationDailyCeilingType = TruncateToInt(ceilingType);
        ReadNumber(document, "dailyCeiling", record.m_dDurationDailyCeiling);
        document.OutOfElem();
    }

    if (document.FindElem("chargingPeriodDTO")) {
        document.IntoElem();
        if (document.FindElem("chargingPeriodDetails")) {
            document.IntoElem();
            // Forward only: each detail once, in document order.
            while (document.FindNextElem("ChargingPeriodDetail")) {
                document.IntoElem();
                rpc_protobuf::SPMChargingPeriodDetail detail;
                std::string text;
                // A missing periodCharges leaves the detail's default charge in place.
                if (ChildText(document, "periodCharges", text))
                    detail.m_dCharge = CStrToDouble(text);
                ReadText(document, "startTime", detail.m_strStartTime);
                ReadText(document, "endTime", detail.m_strEndTime);
                // Details are appended, so the record keeps them in document order.
                record.m_vecPeriodDetails.push_back(detail);
                document.OutOfElem();
            }
            document.OutOfElem();
        }
        ReadNumber(document, "dailyCeilingType", record.m_nPeriodDailyCeilingType);
        std::string text;
        if (ChildText(document, "dailyCeiling", text))
            record.m_dPeriodDailyCeiling = CStrToDouble(text);
        document.OutOfElem();
    }

    LeavePack(document);
    return 0;
}

int CParseXmlPack::ParseXmlPack(int /*type*/, CMarkupSTL& document, rpc_protobuf::SPMParkingLotInfo& record)
{
    if (!EnterPack(document, "ParkingLotBasic", __PRETTY_FUNCTION__))
        return -1;
    // All six children are required. One missing logs an error and answers -1 with the document
    // back inside Message.
    struct Required {
        const char* name;
        std::string text;
    };
    Required fields[] = {{"id", {}}, {"name", {}}, {"total", {}}, {"remaining", {}}, {"releaseRule", {}},
                         {"peServerId", {}}};
    for (Required& field : fields) {
        if (!ChildText(document, field.name, field.text)) {
            PLINTH_LOG_ERROR(kParseXmlPackLogger, " [%s] err", __PRETTY_FUNCTION__);
            LeavePack(document);
            return -1;
        }
    }
    record.m_strIndexCode = fields[0].text;
    record.m_strName = fields[1].text;
    // An empty element such as <total/> gives 0, and "120 spaces" gives 120.
    record.m_nTotalSpaces = Extract<int>(fields[2].text);
    record.m_nFreeSpaces = Extract<int>(fields[3].text);
    record.m_nReleaseRule = Extract<int>(fields[4].text);
    record.m_strPesIndexCode = fields[5].text;
    LeavePack(document);
    return 0;
}

template <>
int CParseXmlPack::ProcCmd<CParkingMgr, rpc_protobuf::SPMChargingRule, CParkingChargeRule>(
    int type, CMarkupSTL& document, const std::string& strSenderPESId)
{
    rpc_protobuf::SPMChargingRule record;
    // A parse failure asserts and answers -1; ExecuteCommand drops that value.
    if (ParseXmlPack(type, document, record) != 0) {
        (void)PLINTH_ASSERT(0);
        PLINTH_LOG_ERROR(kParseXmlPackLogger, " [%s] ParseXmlPack faid", __PRETTY_FUNCTION__);
        return -1;
    }
    std::shared_ptr<CParkingChargeRuleMgr> pRules;
    // The conversion runs before the type check, so add and delete notices are also converted and
    // then discarded.
    CRemoteTemplate2Local::Transformation(pRules, record);

    // Only type 1, the value registered for NOTIFY_MOD_CHARGINGRULE, goes on to change a car park.
    if (type != 1) {
        // Adding and removing rules is not supported: nothing changes.
        (void)PLINTH_ASSERT(0);
        return 0;
    }
    std::shared_ptr<CParking> pParking;
    // The car park is the one the rule names in parkingLotId, and only that car park's own server
    // may change it.
    if (!FindSendersParking(pParking, record.m_strParkingLotId, strSenderPESId, __PRETTY_FUNCTION__))
        return 0;
    (void)pParking->UpdateChargeRule(pRules);
    return 0;
}

template <>
int CParseXmlPack::ProcCmd<CParkingMgr, rpc_protobuf::SPMParkingLotInfo, CParking>(int type, CMarkupSTL& document,
                                                                                  const std::string& strSenderPESId)
{
    rpc_protobuf::SPMParkingLotInfo record;
    if (ParseXmlPack(type, document, record) != 0) {
        (void)PLINTH_ASSERT(0);
        PLINTH_LOG_ERROR(kParseXmlPackLogger, " [%s] ParseXmlPack faid", __PRETTY_FUNCTION__);
        return -1;
    }
    std::shared_ptr<CParking> pFresh;
    CRemoteTemplate2Local::Transformation(pFresh, record);
    // If the conversion yields no object, the notice is dropped and 0 is answered.
    if (!pFresh)
        return 0;
    std::shared_ptr<CParking> pParking;
    if (!FindSendersParking(pParking, pFresh->GetParkingLotId(), strSenderPESId, __PRETTY_FUNCTION__))
        return 0;
    (void)pParking->UpdateParkingLotInfo(pFresh);
    return 0;
}

} // namespace ParkingLot

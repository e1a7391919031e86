/*
 * Wraps one ParkingLotAlarmData record behind tessel::IAlarm. The constructor and Clone each copy
 * the record into a new heap allocation, the getters read that copy, and SetEndTime is its only
 * writer. Slots the console does not fill go through LW_UNSUPPORTED, which reports through
 * PLINTH_ASSERT and returns a fixed value. The vehicle-list lookups ask the current SPM for its
 * lists on every call and match the record's list id against each entry's index code.
 */
#include "logical/Alarm/ParkingLotAlarm.h"

#include "logical/SPM/SPMManager.h"

#include <Plinth/Assert.h>
#include <tessel/Types.h>

#include <vector>

namespace ParkingLot {
namespace {

// The sources whose alarms are of category 0.
namespace source {
// These use the same numbers as the factory's camera, alarm-input and server kinds. Every other
// kind, car parks included, gets category 1.
enum Kind { kCamera = 1, kAlarmInput = 2, kServer = 8 };
}

// A slot the console does not implement: reported from its own line, and
// answered with its neutral value.
#define LW_UNSUPPORTED(value)     \
    do {                          \
        (void)PLINTH_ASSERT(0);   \
        return value;             \
    } while (false)

// The entry of the current server's vehicle lists that the alarm names.
bool FindVehicleList(const std::string& strListId, tessel::SPMLprVehicleList& entry)
{
    // The server is fetched on each call, so the answer follows whichever server is current at
    // that moment. Without one, the lookup answers false.
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!spm)
        return false;
    std::vector<tessel::SPMLprVehicleList> lists;
    // A failed fetch answers false with the entry left unwritten.
    if (!spm->GetLprVehicleList(lists))
        return false;
    for (const tessel::SPMLprVehicleList& list : lists) {
        // The first entry whose index code matches wins.
        if (list.indexCode == strListId) {
            entry = list;
            return true;
        }
    }
    return false;
}

} // namespace

// The alarm owns a copy of the record, so the caller's data may change or go away afterwards.
CParkingLotAlarm::CParkingLotAlarm(const ParkingLotAlarmData& data) : m_pData(std::make_unique<ParkingLotAlarmData>(data))
{
}

CParkingLotAlarm::~CParkingLotAlarm() = default;

int CParkingLotAlarm::GetSourceType()
{
    // This is the raw source kind the factory stored from the parking event.
    return m_pData->nSourceKind;
}

int CParkingLotAlarm::GetAlarmCategory()
{
    switch (m_pData->nSourceKind) {
    case source::kCamera:
    case source::kAlarmInput:
    case source::kServer:
        return 0;
    default:
        return 1;
    }
}

int CParkingLotAlarm::AlarmReserved3() { LW_UNSUPPORTED(0); }

std::string CParkingLotAlarm::GetSourceName()
{
    return m_pData->struVehicle.strSourceName;
}

int CParkingLotAlarm::AlarmReserved5() { LW_UNSUPPORTED(0); }
int CParkingLotAlarm::AlarmReserved6() { LW_UNSUPPORTED(-1); }
std::int64_t CParkingLotAlarm::AlarmReserved7() { LW_UNSUPPORTED(0); }
std::int64_t CParkingLotAlarm::AlarmReserved8() { LW_UNSUPPORTED(0); }

int CParkingLotAlarm::GetAlarmLevel()
{
    return m_pData->struBase.nLevel;
}

std::string CParkingLotAlarm::AlarmReserved10() { LW_UNSUPPORTED(std::string()); }
std::string CParkingLotAlarm::AlarmReserved11() { LW_UNSUPPORTED(std::string()); }
int CParkingLotAlarm::AlarmReserved12() { LW_UNSUPPORTED(0); }
std::string CParkingLotAlarm::AlarmReserved13() { LW_UNSUPPORTED(std::string()); }
int CParkingLotAlarm::AlarmReserved14() { LW_UNSUPPORTED(20032); }
int CParkingLotAlarm::AlarmReserved15() { LW_UNSUPPORTED(0); }
// Unlike the other slots, this one has no value to return, so it only reports; the parameter is
// ignored.
void CParkingLotAlarm::AlarmReserved16(void*) { (void)PLINTH_ASSERT(0); }
std::string CParkingLotAlarm::AlarmReserved17() { LW_UNSUPPORTED(std::string()); }
std::string CParkingLotAlarm::AlarmReserved18() { LW_UNSUPPORTED(std::string()); }
std::string CParkingLotAlarm::AlarmReserved19() { LW_UNSUPPORTED(std::string()); }
int CParkingLotAlarm::AlarmReserved20() { LW_UNSUPPORTED(0); }
int CParkingLotAlarm::AlarmReserved21() { LW_UNSUPPORTED(0); }
int CParkingLotAlarm::AlarmReserved22() { LW_UNSUPPORTED(0); }
bool CParkingLotAlarm::AlarmReserved23() { LW_UNSUPPORTED(false); }
int CParkingLotAlarm::AlarmReserved24() { LW_UNSUPPORTED(0); }
bool CParkingLotAlarm::AlarmReserved25() { LW_UNSUPPORTED(false); }
int CParkingLotAlarm::AlarmReserved26() { LW_UNSUPPORTED(0); }
bool CParkingLotAlarm::AlarmReserved27() { LW_UNSUPPORTED(false); }
int CParkingLotAlarm::AlarmReserved28() { LW_UNSUPPORTED(0); }
int CParkingLotAlarm::AlarmReserved29() { LW_UNSUPPORTED(0); }
bool CParkingLotAlarm::AlarmReserved30() { LW_UNSUPPORTED(false); }

void CParkingLotAlarm::SetEndTime(std::int64_t tmEnd)
{
    // This is the only writer of the record after construction.
    m_pData->struBase.tmEndTime = tmEnd;
}

std::string CParkingLotAlarm::GetAlarmId() const
{
    return m_pData->struBase.strAlarmId;
}

CParkingLotAlarm* CParkingLotAlarm::Clone() const
{
    // The caller receives a new object with a deep copy of the record, so later SetEndTime calls
    // on either alarm leave the other alone.
    return new CParkingLotAlarm(*m_pData);
}

bool CParkingLotAlarm::GetVehicleListColor(std::string& strColor) const
{
    tessel::SPMLprVehicleList entry;
    // FindVehicleList writes entry only on a match, and strColor is assigned only after a match.
    if (!FindVehicleList(m_pData->struBase.strVehicleListId, entry))
        return false;
    strColor = entry.color;
    return true;
}

bool CParkingLotAlarm::GetVehicleListName(std::string& strName) const
{
    tessel::SPMLprVehicleList entry;
    if (!FindVehicleList(m_pData->struBase.strVehicleListId, entry))
        return false;
    // As with the colour, strName is assigned only when a matching list exists.
    strName = entry.name;
    return true;
}

} // namespace ParkingLot

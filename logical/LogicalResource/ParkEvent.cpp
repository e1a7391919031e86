/*
 * Builds a CParkEvent from its record. DeriveSourceKind first sets the source kind from the event
 * type; FillSourceName then uses that kind to pick the manager holding the source and copies its
 * display name. Numeric source ids are parsed with clamping, while car parks are looked up by the
 * raw id string. The constructor must call DeriveSourceKind before FillSourceName, because the
 * name look-up switches on the kind just derived.
 */
#include "logical/LogicalResource/ParkEvent.h"

#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace ParkingLot {
namespace {

const char kLogger[] = "LogicalResource";

// These values match the sourceKind codes of ParkEventStruct; 3 to 5 and 9 are not used.
enum SourceKind {
    kCameraSource = 1,
    kAlarmInputSource = 2,
    kParkingLotSource = 6,
    kEncDeviceSource = 7,
    kServerSource = 8,
    kNoSource = 10,
};

// The source id as a number, read as atoi reads it (leading blanks, a sign,
// digits; 0 when there are none) but clamped instead of overflowing.
unsigned SourceNumber(const std::string& sourceId)
{
    // For example, "  42x" gives 42 and "abc" gives 0. "-5" gives -5, which wraps to a large
    // unsigned value. Where long is 64-bit, "99999999999" clamps to INT_MAX.
    long value = std::strtol(sourceId.c_str(), nullptr, 10);
    if (value > INT_MAX)
        value = INT_MAX;
    else if (value < INT_MIN)
        value = INT_MIN;
    return static_cast<unsigned>(static_cast<int>(value));
}

// Looks the id up in one manager; true when the manager holds the id (even
// with an empty entry), the name taken only from a present server.
template <class Manager, class Server, class Record>
bool FindServerName(unsigned id, std::string& name, Record (Server::*record)() const)
{
    std::shared_ptr<Server> server;
    if (!Manager::Instance().Find(server, id))
        return false;
    // An id that is present with a null server still ends the search and leaves the name
    // unchanged.
    if (server)
        name = ((*server).*record)().name;
    return true;
}

} // namespace

CParkEvent::CParkEvent(const ParkEventStruct& record) : m_record(record)
{
    DeriveSourceKind();
    FillSourceName();
}

void CParkEvent::DeriveSourceKind()
{
    switch (m_record.eventType) {
    case 9100:
        // Type 9100 has no source, so FillSourceName will clear the name.
        m_record.sourceKind = kNoSource;
        break;
    case 10000:
    case 10110:
    case 10111:
    case 10114:
        m_record.sourceKind = kCameraSource;
        break;
    case 20000:
        m_record.sourceKind = kAlarmInputSource;
        break;
    case 50001:
        m_record.sourceKind = kServerSource;
        break;
    case 50101:
        m_record.sourceKind = kEncDeviceSource;
        break;
    case 60100:
    case 60103:
    case 60104:
    case 60105:
    case 60106:
    case 60107:
    case 60108:
        m_record.sourceKind = kParkingLotSource;
        break;
    default:
        // The kind handed in stays.
        (void)PLINTH_ASSERT(0);
        break;
    }
}

void CParkEvent::FillSourceName()
{
    switch (m_record.sourceKind) {
    case kCameraSource: {
        std::shared_ptr<CCamera> camera;
        // Cameras and alarm inputs are found by the parsed number; a missing or empty entry leaves
        // the name unchanged.
        if (CCameraManager::Instance().Find(camera, SourceNumber(m_record.sourceId)) && camera)
            m_record.sourceName = camera->GetChannelName();
        break;
    }
    case kAlarmInputSource: {
        std::shared_ptr<CAlarmInput> input;
        if (CAlarmInputManager::Instance().Find(input, SourceNumber(m_record.sourceId)) && input)
            m_record.sourceName = input->GetName();
        break;
    }
    case kParkingLotSource: {
        std::shared_ptr<CParking> parking;
        // Car parks are keyed by the index-code string, so sourceId is used unparsed.
        if (CParkingMgr::Instance().Find(parking, m_record.sourceId) && parking) {
            m_record.sourceName = parking->GetParkingLotInfo()->strName;
        } else {
            // A missing car park is only logged at debug level, and the name stays as it was
            // handed in.
            PLINTH_LOG_DEBUG(kLogger,
                             "find the parklot by event source id faid. may be the user hasnot the authority. the "
                             "event id is %s. the event source id is %s.",
                             m_record.eventKey.c_str(), m_record.sourceId.c_str());
        }
        break;
    }
    case kEncDeviceSource: {
        std::shared_ptr<CEncDevice> device;
        if (CEncDeviceManager::Instance().Find(device, SourceNumber(m_record.sourceId)) && device)
            m_record.sourceName = device->GetName();
        break;
    }
    case kServerSource: {
        // The first manager that holds the id answers: storage servers, then
        // CVRs, NVRs and stream media servers.
        const unsigned id = SourceNumber(m_record.sourceId);
        // Each look-up writes straight into the record's name through this reference.
        std::string& name = m_record.sourceName;
        (void)(FindServerName<CStorageServerManager>(id, name, &CStorageServer::GetStorageServerStruct)
               || FindServerName<CCVRServerManager>(id, name, &CCVRServer::GetCVRServerStruct)
               || FindServerName<CNVRServerManager>(id, name, &CNVRServer::GetNVRServerStruct)
               || FindServerName<CSMSManager>(id, name, &CStreamMediaServer::GetStreamMediaServerStruct));
        break;
    }
    case kNoSource:
        // Clears any name that was handed in with the record.
        m_record.sourceName.clear();
        break;
    default:
        // Any other kind, such as the one kept for an unknown type, leaves the name as it was
        // handed in.
        break;
    }
}

} // namespace ParkingLot

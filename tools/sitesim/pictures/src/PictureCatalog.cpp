/*
 * Answers picture-server requests for the vehicle and plate pictures of known records, drawing
 * them on demand with MakePassagePictures. AddRecord stores each record's plate, and per-path
 * faults replace or delay the answer. Both maps sit under one mutex, and only the lookups happen
 * inside it. SourceOf wraps Answer as a PictureSource that holds the catalog by shared pointer.
 */
#include "sitesim/pictures/PictureCatalog.h"

#include "sitesim/pictures/PictureMaker.h"

namespace sitesim {
namespace {

const char kVehicleFolder[] = "/pictures/vehicle/";
const char kPlateFolder[] = "/pictures/plate/";
const char kSuffix[] = ".jpg";

// The record id of a path in `folder`; false for any other path.
bool RecordOf(const std::string& path, const std::string& folder, std::string& recordId)
{
    const std::string suffix = kSuffix;
    // The record id must not be empty. "/pictures/vehicle/r1.jpg" gives "r1", while
    // "/pictures/vehicle/.jpg", or a path with another folder or suffix, is rejected.
    if (path.size() <= folder.size() + suffix.size() || path.compare(0, folder.size(), folder) != 0 ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    recordId = path.substr(folder.size(), path.size() - folder.size() - suffix.size());
    return true;
}

} // namespace

std::string CPictureCatalog::VehiclePath(const std::string& recordId)
{
    return kVehicleFolder + recordId + kSuffix;
}

std::string CPictureCatalog::PlatePath(const std::string& recordId)
{
    return kPlateFolder + recordId + kSuffix;
}

std::string CPictureCatalog::Url(int serverId, const std::string& path)
{
    return "http://" + std::to_string(serverId) + path;
}

void CPictureCatalog::AddRecord(const std::string& recordId, const std::string& plate)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_plates[recordId] = plate;
}

bool CPictureCatalog::HasRecord(const std::string& recordId) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_plates.count(recordId) > 0;
}

void CPictureCatalog::SetPathFault(const std::string& path, EFault fault, std::chrono::milliseconds delay)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults[path] = PathFault{fault, delay};
}

void CPictureCatalog::ClearPathFault(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.erase(path);
}

void CPictureCatalog::ClearFaults()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.clear();
}

PictureAnswer CPictureCatalog::Answer(const std::string& path) const
{
    PictureAnswer answer;
    std::string recordId;
    const bool vehicle = RecordOf(path, kVehicleFolder, recordId);
    // A path in neither folder answers not found before any fault is looked at.
    if (!vehicle && !RecordOf(path, kPlateFolder, recordId))
        return answer;
    std::string plate;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto fault = m_faults.find(path);
        // Faults apply before the record lookup: NotFound hides a known record, and Undecodable
        // answers even for an unknown one. Slow only sets the delay and falls through to the
        // normal answer.
        if (fault != m_faults.end()) {
            switch (fault->second.fault) {
            case EFault::NotFound:
                return answer;
            case EFault::Undecodable:
                answer.found = true;
                answer.bytes = "this is not a picture";
                return answer;
            case EFault::Slow:
                answer.delay = fault->second.delay;
                break;
            }
        }
        const auto it = m_plates.find(recordId);
        // An unknown record answers not found with no delay, even on a path set to slow.
        if (it == m_plates.end())
            return PictureAnswer{};
        plate = it->second;
    }
    // Made outside the lock: drawing and encoding take a few milliseconds.
    PassagePictures pictures = MakePassagePictures(recordId, plate);
    answer.found = true;
    // Both pictures are drawn, and only the one the folder asked for is kept.
    answer.bytes = vehicle ? std::move(pictures.vehicle) : std::move(pictures.plate);
    return answer;
}

PictureSource SourceOf(std::shared_ptr<const CPictureCatalog> catalog)
{
    return [catalog](const std::string& path) { return catalog->Answer(path); };
}

} // namespace sitesim

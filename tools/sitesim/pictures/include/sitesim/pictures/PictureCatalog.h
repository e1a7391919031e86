#pragma once

#include "sitesim/pictures/PictureSource.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace sitesim {

// The pictures the simulated site's picture servers (storage servers and
// NVRs) serve for its passages: "/pictures/vehicle/<record id>.jpg" and
// "/pictures/plate/<record id>.jpg", made by the picture maker for the records
// it knows. Faults are set per path. Thread-safe.
class CPictureCatalog {
public:
    enum class EFault {
        NotFound,    // answered "not found"
        Undecodable, // answered with bytes that are no picture
        Slow,        // answered after the fault's delay
    };

    static std::string VehiclePath(const std::string& recordId);
    static std::string PlatePath(const std::string& recordId);
    // "http://<server id><path>": picture URLs name the picture server by its id.
    static std::string Url(int serverId, const std::string& path);

    // The plate painted on the record's pictures; a later call replaces it.
    void AddRecord(const std::string& recordId, const std::string& plate);
    bool HasRecord(const std::string& recordId) const;

    void SetPathFault(const std::string& path, EFault fault,
                      std::chrono::milliseconds delay = std::chrono::milliseconds(2000));
    void ClearPathFault(const std::string& path);
    void ClearFaults();

    // What a picture server answers for `path`.
    PictureAnswer Answer(const std::string& path) const;

private:
    struct PathFault {
        EFault fault;
        std::chrono::milliseconds delay;
    };

    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_plates; // record id -> plate
    std::map<std::string, PathFault> m_faults;
};

// A picture source answering from the catalog, which it keeps alive.
PictureSource SourceOf(std::shared_ptr<const CPictureCatalog> catalog);

} // namespace sitesim

#pragma once

#include <Rewindle/SearchObserver.h>

#include <memory>
#include <vector>

namespace Rewindle {

class CPlaybackFile;

// What the record search and the tag search share: the observers and the
// list of files found. Refusals set the calling thread's last error.
class REWINDLE_API CBaseSearchFile {
public:
    virtual ~CBaseSearchFile(); // interrupts; no notification follows

    CBaseSearchFile(const CBaseSearchFile&) = delete;
    CBaseSearchFile& operator=(const CBaseSearchFile&) = delete;

    bool RegisterObserver(CSearchObserver* observer);
    // After it returns no call of that observer runs or follows.
    bool SyncUnregisterObserver(CSearchObserver* observer);

    // Ends a running search (kind 1 follows when one ran).
    virtual void InterruptSearch();
    // Drops the files found.
    virtual void ClearFiles();
    // Forgets the camera (after interrupting).
    virtual void DisableParams();

    // The files found, owned by this object and valid until the next search,
    // ClearFiles or its destruction; false (and an empty list) while a search
    // runs or before one succeeded.
    bool GetFiles(std::vector<CPlaybackFile*>& files) const;
    // The same as copies the caller owns.
    bool CopyFiles(std::vector<CPlaybackFile*>& files) const;

    struct Impl;

protected:
    CBaseSearchFile();
    Impl& State() const;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Rewindle

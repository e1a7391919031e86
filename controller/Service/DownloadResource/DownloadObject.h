#pragma once

#include <functional>

namespace Plinth {
class CMessageLoopBase;
}

namespace ParkingLot {

class CBaseDownloadResource;
class IMainThreadSynch;

// One kind of the resource download. Owned by its download.
class CDownloadObject {
public:
    explicit CDownloadObject(CBaseDownloadResource* pDownloadResource);
    virtual ~CDownloadObject();

    CDownloadObject(const CDownloadObject&) = delete;
    CDownloadObject& operator=(const CDownloadObject&) = delete;

    // Posts the kind's request to the download's worker; what the post returned.
    virtual bool Start() = 0;

protected:
    Plinth::CMessageLoopBase* GetWorkThread() const;
    IMainThreadSynch* GetMainThreadSynch() const;
    // The download's completion callback, taking the kind's error code.
    std::function<void(int)> GetCallback() const;

    CBaseDownloadResource* m_pDownloadResource;
};

} // namespace ParkingLot

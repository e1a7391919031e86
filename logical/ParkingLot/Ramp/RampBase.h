#pragma once

#include <memory>

namespace ParkingLot {

struct RampBaseData;

// A lane's barrier controller. Each kind reaches its own parameter record by
// a checked downcast of m_pData.
class CRampBase {
public:
    explicit CRampBase(std::shared_ptr<RampBaseData> pData);
    CRampBase(const CRampBase&) = delete;
    CRampBase& operator=(const CRampBase&) = delete;
    virtual ~CRampBase();

    virtual bool Init() = 0;
    virtual bool Uninit() = 0;
    virtual bool Open() = 0;
    // A released pass opens the barrier the same way unless a kind says otherwise.
    virtual bool Release();
    virtual bool Close() = 0;
    virtual bool KeepOpen(bool bKeep) = 0;
    virtual bool IsFault();

protected:
    std::shared_ptr<RampBaseData> m_pData;
};

} // namespace ParkingLot

#pragma once

#include "Platescope/logical/LPRDataStruct.h"

#include <Plinth/Noncopyable.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platescope {

// One plate record as the data centre hands it to its listeners, for the
// length of one notification. Every instance comes from a process-wide pool
// of fixed-size blocks (grows by 32 blocks at the first refill, then by what
// it holds; no upper bound); std::bad_alloc when no memory is left.
class CLPRData : public Plinth::CNoncopyable {
public:
    CLPRData(std::string recordId, std::string plateNumber, int plateColor, int vehicleType, int vehicleColor,
             int vehicleLogo, std::int64_t captureTime, int cameraId);
    virtual ~CLPRData();

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    const std::string& GetID() const { return m_strID; }
    const std::string& GetPlateNumber() const { return m_strPlateNumber; }
    int GetPlateColor() const { return m_iPlateColor; }
    std::int64_t GetCaptureTime() const { return m_llCaptureTime; }
    int GetVehicleType() const { return m_iVehicleType; }
    int GetVehicleColor() const { return m_iVehicleColor; }
    int GetVehicleLogo() const { return m_iVehicleLogo; }
    int GetCameraID() const { return m_iCameraID; }

    // The eight fields as a value, smsID -1.
    LPRDataStruct ToLPRDataStruct() const;

    // Blocks the pool holds, in use or free (for tests and figures).
    static std::size_t PoolCapacity();

private:
    std::string m_strID;
    std::int64_t m_llCaptureTime;
    int m_iPlateColor;
    int m_iVehicleType;
    int m_iVehicleColor;
    int m_iVehicleLogo;
    int m_iCameraID;
    std::string m_strPlateNumber;
};

} // namespace Platescope

#pragma once

#include <QMetaType>

#include <cstdint>
#include <string>

// What the plate views show of one plate record; a value that travels in
// queued signals (registered as "LPRDataStruct" by the live view). The
// defaults are each code table's "All" row.
struct LPRDataStruct {
    int cameraID = -1;
    int smsID = -1; // the stream media server of the pane that shows it; -1 from a plate record
    std::string recordID;
    std::int64_t captureTime = -1; // seconds since 1970
    int plateColor = -1;
    int vehicleType = -2;
    int vehicleColor = -1;
    int vehicleLogo = -1;
    std::string plateNumber;

    LPRDataStruct() = default;
    LPRDataStruct(std::string recordId, std::string plateNo, int plateColorCode, int vehicleTypeCode,
                  int vehicleColorCode, int vehicleLogoCode, std::int64_t time, int cameraId)
        : cameraID(cameraId), recordID(std::move(recordId)), captureTime(time), plateColor(plateColorCode),
          vehicleType(vehicleTypeCode), vehicleColor(vehicleColorCode), vehicleLogo(vehicleLogoCode),
          plateNumber(std::move(plateNo))
    {
    }
};

Q_DECLARE_METATYPE(LPRDataStruct)

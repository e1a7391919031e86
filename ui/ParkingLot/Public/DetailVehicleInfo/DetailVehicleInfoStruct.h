#pragma once

#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

namespace ParkingLot {

// One pass record as lanes, strip, cards, the detail panel and the record
// search hand it around: a full record (every update flag false), or an
// update keyed by strGuid that carries only the flagged fields. Texts in
// std::string are local 8-bit; the QString texts are display texts.
struct DetailVehicleInfoStruct {
    // The texts of a plate-recognition record.
    struct RecognitionTexts {
        QString qstrVehicleColor = QStringLiteral("--");
        QString qstrVehicleType = QStringLiteral("--");
        QString qstrVehicleLogo = QStringLiteral("--"); // the vehicle brand
        QString qstrPlateColor = QStringLiteral("--");
    };

    std::string strGuid;
    std::string strLicensePlate;
    std::string strPhone;
    std::string strDepartment;
    std::string strOwnerName;
    QString qstrGender = QStringLiteral("--");
    QString qstrReleaseType = QStringLiteral("--");
    QString qstrVehicleColor = QStringLiteral("--"); // of a car-park passage; not shown
    QString qstrCountry = QStringLiteral("--");
    QString qstrVehicleListType = QStringLiteral("--");
    std::string strParkingLotId;
    // Empty when the record is not tied to a gateway the console knows: a
    // plate correction then goes to the central server.
    std::string strGatewayId;
    std::string strParkingLotName = "--";
    std::string strGatewayName = "--";
    std::int64_t tmPassTime = -1; // pass or capture time, seconds since 1970 UTC
    std::string strChargeAmount = "--";
    int nDirection = -2; // 0 enter, 1 exit
    int nCameraId = -1;
    QPixmap pixVehicle;
    QPixmap pixPlate;
    bool bChargeChanged = false;
    bool bReleaseTypeChanged = false;
    bool bPlateChanged = false;
    bool bVehiclePicChanged = false;
    bool bPlatePicChanged = false;
    int nRecordKind = 0; // 0 car-park passage, 1 plate recognition
    RecognitionTexts struRecognition;
    // One entry each per alarm highlight of the plate, in the same order.
    QStringList lstHighLightSecond;
    QStringList lstHighLightFirst;
};

} // namespace ParkingLot

Q_DECLARE_METATYPE(ParkingLot::DetailVehicleInfoStruct)

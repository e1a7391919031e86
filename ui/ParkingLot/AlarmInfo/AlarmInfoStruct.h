#pragma once

#include <QPixmap>
#include <QString>

#include <string>

namespace ParkingLot {

// One alarm or event as the alarm screens hold it and the alarm information
// panel shows it. "--" stands for a missing value.
struct AlarmInfoStruct {
    int iSourceType = 0; // 1 camera, 2 alarm input, 6 car park, 7 device, 8 server
    bool bEvent = false;
    std::string strGuid;
    std::string strEventID;
    QString strAlarmName = QStringLiteral("--");
    QString strAlarmTime = QStringLiteral("--");
    int iAlarmType = 60107;
    QString strAlarmTypeName = QStringLiteral("--");
    std::string strParkingLotGuid;
    QString strParkingLotName = QStringLiteral("--");
    std::string strEntranceID;
    int iAlarmStatus = 0; // 0 start, 1 end, other: no state
    bool bConfirmed = false;
    QString strRemark;
    QString strPlate = QStringLiteral("--");
    QString strOwnerName = QStringLiteral("--");
    QString strStopType = QStringLiteral("--");
    QString strCountry = QStringLiteral("--");
    int iAlarmLevel = 1; // 1 high, 2 medium, 3 low
    std::string strPicUrl;
    std::string strPicPath;
    std::string strSpare;
    std::string strSourceID;
    QString strVehicleListID = QStringLiteral("--");
    QString strVehicleListAttr = QStringLiteral("--");
    QString strVehicleListName = QStringLiteral("--");
    QString strNoticeText = QStringLiteral("--");
    QString strSourceName = QStringLiteral("--");
    bool bEditable = true;
    int iSmartAckValue = 0;
    int iAckValue = 0;
    int iFreeSpaceNum = -1;
    QPixmap pixPicture;
};

} // namespace ParkingLot

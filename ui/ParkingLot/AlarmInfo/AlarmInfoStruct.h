#pragma once

#include <QPixmap>
#include <QString>

#include <cstdint>
#include <string>

namespace ParkingLot {

// One alarm or event as the alarm screens hold it and the alarm information
// panel shows it: filled by the real-time alarm list and the log search.
// "--" stands for a missing text; the panel shows it and the plate
// highlighting treats it as empty. A value type.
struct AlarmInfoStruct {
    int sourceKind = 0; // 1 camera, 2 alarm input, 6 car park, 7 device, 8 server, 10 function module
    bool isEvent = false; // set by the log search only
    std::string alarmId;  // the key of the real-time lists
    std::string eventId;
    QString alarmName = QStringLiteral("--");
    QString alarmTime = QStringLiteral("--"); // display text of alarmTimeSeconds
    int alarmType = 60107;
    QString alarmTypeName = QStringLiteral("--");
    std::string parkingLotId;
    QString parkingLotName = QStringLiteral("--");
    std::string entrancePairId;
    int isEnd = 0; // 0 open ("Start"), 1 ended ("End"), other: no state shown
    bool confirmed = false;
    QString remark;
    QString plateNumber = QStringLiteral("--");
    QString ownerName = QStringLiteral("--");
    QString vehicleListType = QStringLiteral("--");
    QString country = QStringLiteral("--");
    int alarmLevel = 1; // 1 high, 2 medium, 3 low
    std::string pictureUrl;
    std::string picturePath;
    std::string spare; // never set by the real-time list
    std::string sourceId;
    QString vehicleListId = QStringLiteral("--");
    QString vehicleListColor = QStringLiteral("--");
    QString vehicleListName = QStringLiteral("--");
    QString highlightRecordId = QStringLiteral("--");
    QString sourceName = QStringLiteral("--");
    bool confirmable = true;
    int confirmArg1 = 0;
    int confirmArg2 = 0;
    int freeSpaces = -1; // -1 none
    QPixmap picture;
    // The alarm time as seconds since 1970 (-1 unknown): acknowledgements and
    // picture queries send this, never the display text read back.
    std::int64_t alarmTimeSeconds = -1;
};

} // namespace ParkingLot

#pragma once

// Every item data role and node type of the resource trees, lists and health
// tables, in one place. The library's models and rows write the library
// roles; the console's status rows and column models write and read the
// health roles. Numbers are fixed: tables, filters and plug-ins read them.

#include <Qt>

namespace Datawick {

enum ItemDataRole : int {
    // Qt's own, as the health tables use them.
    RoleDisplay = Qt::DisplayRole,        // 0: the resource's name (alias)
    RoleDecoration = Qt::DecorationRole,  // 1
    RoleToolTip = Qt::ToolTipRole,        // 3
    RoleTextAlignment = Qt::TextAlignmentRole, // 7
    RoleForeground = Qt::ForegroundRole,  // 9: text colour of the whole row
    RoleUserData = Qt::UserRole,          // 32: a list entry's code (the car-park id in the car-park tree)

    // The library's rows.
    RoleItemIcon = 132,       // QPixmap: the resource's icon
    RoleItemEnabled = 137,    // bool: the resource can be used; passed through by every column
    RoleWidthHint = 164,      // header: width hint in pixels
    RoleSortKey = 172,        // sort role of the health views
    RoleNodeType = 433,       // unsigned: a NodeType
    RoleSiteId = 437,         // central server id on site nodes
    RoleAreaId = 442,         // on area nodes
    RoleCameraId = 452,       // on camera nodes
    RoleCameraStruct = 454,   // tessel::CameraStruct (no user name or password) on camera rows
    RoleEncDeviceId = 632,    // on encoding device rows
    RoleAddress = 636,        // address shown
    RoleAddressSortKey = 637, // address used for sorting (IPv4 numbers in three digits)
    RoleSerialNumber = 639,   // the encoding device's serial number (of its device, on camera rows)
    RoleAlarmInputId = 667,   // on alarm input rows
    RoleStreamMediaServerId = 732,
    RoleStorageServerId = 742,
    RoleCVRId = 743,
    RoleNVRId = 744,
    RoleParkEventServerId = 745,

    // Camera status rows.
    RoleCameraNetStatusIcon = 1034,
    RoleCameraSignalStatusIcon = 1035,
    RoleCameraRecordStatusIcon = 1036,
    RoleCameraNetStatusText = 1039,
    RoleCameraSignalStatusText = 1040,
    RoleCameraRecordStatusText = 1041,
    RoleDeviceAddress = 1042,         // the camera's encoding device: address shown
    RoleDeviceAddressTip = 1043,
    RoleCameraAbnormal = 1051,        // bool: offline, signal or recording abnormal
    RoleDeviceAddressSortKey = 1052,
    RoleCameraSignalNormal = 1053,    // bool
    RoleCameraRecordNormal = 1054,    // bool
    RoleDeviceName = 1055,
    RoleDeviceNameTip = 1056,

    // Device and server status rows.
    RoleNetStatusIcon = 1131,
    RoleNetStatusText = 1132,
    RoleDiskAbnormal = 1133,          // bool
    RoleDiskStatusIcon = 1134,
    RoleDiskStatusText = 1135,
    RoleRecordStatusIcon = 1136,
    RoleRecordStatusText = 1137,
    RoleRecordStatusDetails = 1138,   // QStringList of "camera|status"
    RoleRefreshIcon = 1139,
    RoleRefreshText = 1140,
    RoleTotalStreams = 1141,
    RoleInStreams = 1142,
    RoleOutStreams = 1143,
    RoleCpuIcon = 1144,
    RoleCpuText = 1145,
    RoleRamIcon = 1146,
    RoleRamText = 1147,
    RoleLoginTip = 1148,
    RoleExceptionFlag = 1149,         // "true" when abnormal, else empty
    RoleServerType = 1150,
    RoleCommandPort = 1151,
    RoleCommandPortTip = 1152,
    RoleControlPort = 1153,
    RoleControlPortTip = 1154,
};

// Values of RoleNodeType.
enum NodeType : unsigned {
    NodeArea = 1,
    NodeCamera = 6,
    NodeSite = 20,
    NodeParkingLot = 21,
    NodeEntrance = 22,
    NodeEncDeviceGroup = 30,
    NodeEncDevice = 31,
    NodeAlarmInput = 33,
    NodeAlarmInputDevice = 34,   // an encoding device as the parent of its alarm inputs
    NodeStreamMediaServerGroup = 50,
    NodeStreamMediaServer = 51,
    NodeCentralStorageGroup = 53, // the three recorder kinds as one category
    NodeStorageServerGroup = 54,
    NodeStorageServer = 55,
    NodeCVRGroup = 57,
    NodeCVR = 58,
    NodeNVRGroup = 59,
    NodeNVR = 60,
    NodeParkEventServerGroup = 80,
    NodeParkEventServer = 81,
};

} // namespace Datawick

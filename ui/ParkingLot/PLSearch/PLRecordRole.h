#pragma once

namespace ParkingLot {

// The item data roles of a record search row, all in cell 0: what the table,
// the detail panel and the export read of one passage record (kind 0) or one
// plate recognition (kind 1). Texts are QStrings.
namespace PLRecordRole {
enum : int {
    RecordId = 1131,
    OwnerName = 1132,
    OwnerContact = 1133,
    OwnerGender = 1134,      // code text
    OwnerDepartment = 1135,
    VehicleColor = 1136,     // code text, passages
    Country = 1137,          // code text
    Direction = 1138,        // integer code, passages
    VehicleListType = 1139,  // code text, passages
    ReleaseType = 1140,      // code text, passages
    PassTime = 1141,         // "yyyy-MM-dd hh:mm:ss": pass time, or a recognition's trigger time
    Charge = 1142,           // two decimals, passages
    PlatePictureUrl = 1143,
    VehiclePictureUrl = 1144,
    CameraId = 1145,         // unsigned; 4294967295 for none
    PlatePictureName = 1146, // export rows only
    VehiclePictureName = 1147,
    ClipName = 1148,
    Plate = 1149,
    EntranceName = 1150,     // passages
    ParkingLotName = 1151,
    ParkingLotId = 1152,
    RecogVehicleColor = 1153, // code texts, recognitions
    RecogVehicleType = 1154,
    RecogVehicleBrand = 1155,
    RecogPlateColor = 1156,
    CameraName = 1157,
    RecordKind = 1158,       // 0 passage, 1 recognition
    VehicleListName = 1159,
    EntranceId = 1160,       // the entrance pair's id; empty when the console does not know it
    EnterTime = 1161,        // "yyyy-MM-dd hh:mm:ss" or empty, passages
    ExitTime = 1162,
    ParkingDuration = 1163,  // "hh:mm:ss", passages
};
} // namespace PLRecordRole

} // namespace ParkingLot

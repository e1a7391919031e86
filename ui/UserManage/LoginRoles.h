#pragma once

#include <Qt>

namespace ParkingLot {

// Item roles of the remembered users and servers in the log-in combo boxes.
enum LoginRole {
    RoleRememberPassword = 1133,
    RoleAutoLogin = 1134,
    RoleUserName = 1135,
    RolePassword = 1136,
    RoleSPMAddress = 1137,
    RoleSPMPort = 1138,
    RoleSPMName = 1139,
};

} // namespace ParkingLot

#pragma once

#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace ParkingLot {

// A remembered user: one row of "LoggedUser". The name read back carries its
// single quotes doubled, as it was stored; the password is the plain text.
struct LoggedUserStruct {
    std::string strName;
    std::string strPassword;
    bool bRememberPassword = false;
    bool bAutoLogin = false;
    int eLoginMode = tessel::UserStruct::CurrentDomainUser;
    std::int64_t nLastLoginTime = 0;

    // The remembered-user manager's search by log-in mode.
    bool IsLoginMode(int nMode) const { return eLoginMode == nMode; }
};

} // namespace ParkingLot

#pragma once

#include <tessel/IUserManager.h>

namespace ParkingLot {

// The user manager offered through tessel::IUserManager; holds nothing.
class CUserManagerDelegate : public tessel::IUserManager {
public:
    CUserManagerDelegate() = default;
    ~CUserManagerDelegate() override;

    bool HasResourceRight(int rightCode, const std::string& resourceCode) override;
    bool HasRight(int rightCode, int resourceId, int unused) override;
    // The record without the password.
    bool GetCurrentUser(UserInfoStruct& user) override;
    // The users are those logged in to a central server, by its id.
    bool HasUserRight(int userId, int rightCode, int resourceId, int unused) override;
    bool GetUser(int userId, tessel::UserStruct& user) override;
};

} // namespace ParkingLot

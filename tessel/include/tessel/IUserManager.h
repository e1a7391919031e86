#pragma once

#include <tessel/Export.h>
#include <tessel/IBaseObserver.h>
#include <tessel/Types.h>

#include <string>
#include <vector>

namespace ParkingLot {
struct UserInfoStruct;
}

namespace tessel {

class TESSEL_API IUserManagerObserver : public IBaseObserver {
public:
    struct Param {
        int type = 0;
        int value = 0;
        std::vector<UserStruct> users;
    };

    ~IUserManagerObserver() override;
    virtual void UpdateUserManagerState(const Param& param) = 0;
};

// Rights of the current user and the users of the central server.
class TESSEL_API IUserManager {
public:
    virtual ~IUserManager();
    virtual bool HasResourceRight(int rightCode, const std::string& resourceCode) = 0;
    virtual bool HasRight(int rightCode, int resourceId, int unused) = 0;
    virtual bool GetCurrentUser(ParkingLot::UserInfoStruct& user) = 0; // false when nobody is logged in
    virtual bool HasUserRight(int userId, int rightCode, int resourceId, int unused) = 0;
    virtual bool GetUser(int userId, UserStruct& user) = 0;
};

} // namespace tessel

/*
 * Answers rights queries for tests from plain fields. A test sets loggedIn and fills rights or
 * resourceRights, and HasRight or HasResourceRight then answers true only while logged in and when
 * the code, or the exact pair of code and resource, is in the set. Both queries are counted, and
 * HasRight also keeps its last arguments in lastAsk.
 */
#pragma once

#include "logical/User/UserInfoStruct.h"

#include <tessel/IUserManager.h>

#include <set>
#include <string>
#include <utility>

namespace lwtest {

// The current user's rights as the user manager's adapter answers them.
class FakeUserManager : public tessel::IUserManager {
public:
    struct Ask {
        int permission = 0;
        int resourceId = 0;
        int channel = 0;
    };

    bool HasResourceRight(int rightCode, const std::string& resourceCode) override
    {
        ++resourceAsks;
        return loggedIn && resourceRights.count({rightCode, resourceCode}) != 0;
    }
    bool HasRight(int rightCode, int resourceId, int channel) override
    {
        ++asks;
        lastAsk = Ask{rightCode, resourceId, channel};
        return loggedIn && rights.count(rightCode) != 0;
    }
    bool GetCurrentUser(ParkingLot::UserInfoStruct& user) override
    {
        // The user is filled in only while logged in.
        if (!loggedIn)
            return false;
        user.userId = 7;
        user.userName = "operator";
        return true;
    }
    bool HasUserRight(int, int, int, int) override { return false; }
    bool GetUser(int, tessel::UserStruct&) override { return false; }

    bool loggedIn = false;
    std::set<int> rights;
    std::set<std::pair<int, std::string>> resourceRights;
    int asks = 0;
    int resourceAsks = 0;
    Ask lastAsk;
};

} // namespace lwtest

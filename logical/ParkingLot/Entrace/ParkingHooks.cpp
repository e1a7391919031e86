/*
 * Keeps the single set of hooks in function-local statics guarded by one mutex. Readers get a copy
 * and call the hooks outside the lock. The right check falls back to the user manager when no
 * check is installed.
 */
#include "logical/ParkingLot/Entrace/ParkingHooks.h"

#include "logical/ParkingLot/LED/LEDSerial.h"
#include "logical/ParkingLot/Ramp/RampBase.h"
#include "logical/User/UserManager.h"

#include <mutex>
#include <utility>

namespace ParkingLot {

namespace {

// Function-local statics are built on first use, so calls made while other files' statics are
// being initialised find them ready.
std::mutex& HooksMutex()
{
    static std::mutex mutex;
    return mutex;
}

ParkingHooks& Hooks()
{
    static ParkingHooks hooks;
    return hooks;
}

} // namespace

ParkingHooks GetParkingHooks()
{
    std::lock_guard<std::mutex> guard(HooksMutex());
    // A copy is returned, so a hook can run, or even call SetParkingHooks, without holding this
    // mutex.
    return Hooks();
}

void SetParkingHooks(ParkingHooks hooks)
{
    std::lock_guard<std::mutex> guard(HooksMutex());
    Hooks() = std::move(hooks);
}

bool CheckResourceRight(int nRight, const std::string& strResourceCode)
{
    // In the fall-back an empty resource code is always refused before the user manager is asked.
    const auto check = GetParkingHooks().checkResourceRight;
    if (check)
        return check(nRight, strResourceCode);
    // Never yes by default: without the client services the user's own rights decide.
    return !strResourceCode.empty() && CUserManager::Instance().HasPermission(nRight, strResourceCode);
}

} // namespace ParkingLot

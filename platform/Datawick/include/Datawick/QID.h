#pragma once

#include <tessel/Types.h>

#include <QMetaType>

namespace Datawick {

// Resource id carried by the views' queued signals; all bits set means none.
// Register it once under its own name before a queued connection:
// qRegisterMetaType<Datawick::QID>("Datawick::QID").
typedef tessel::ID QID;

constexpr QID kNoID = 0xFFFFFFFFu;

} // namespace Datawick

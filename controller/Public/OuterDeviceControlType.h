#pragma once

#include <QMetaType>

// A command as a joystick or an external keyboard sends it to the video views
// and the lanes. Commands without a name here pass as their numbers.
enum OuterDeviceControlType : int {
    OuterDeviceNoControl = 0,
    OuterDeviceEntrancePass = 27,
    OuterDeviceExitPass = 28,
    OuterDeviceSelectWindow = 101,
};

Q_DECLARE_METATYPE(OuterDeviceControlType)

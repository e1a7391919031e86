#pragma once

#include <QString>

// The words of the barrier commands, translated in the context
// "CStringConverter": -1 "SwitchOn", 0 "SwitchOff", 1 "AlwaysOn",
// 2 "AlwaysOff"; any other command an empty text. The lanes name a failed
// barrier command with them.
class CStringConverter {
public:
    CStringConverter() = delete;

    static QString BarrierCtrlTypeToString(int nCtrlType);
};

#pragma once

#include "Platescope/logical/LPRDataStruct.h"

#include <QMetaType>

#include <string>

// One record of a real-time plate list: what a tile shows and what callers
// hand to the list and get back from it. The picture's address comes later
// than the record, with its picture notice.
struct LPRRealTimeData {
    std::string pictureURL;
    LPRDataStruct lprData;
};

Q_DECLARE_METATYPE(LPRRealTimeData)

#pragma once

#include <QMetaType>

#include <string>

// A plate record's picture can now be fetched (registered as the meta-type
// "VehicleImage" by the live view).
struct VehicleImage {
    std::string recordID;   // the record the picture belongs to
    std::string pictureURL; // "http://<server id>/<path>"
};

Q_DECLARE_METATYPE(VehicleImage)

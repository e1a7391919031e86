#pragma once

#include <QCoreApplication>
#include <QString>

// The display texts of a plate record's four codes (plate colour, vehicle
// type, vehicle colour, vehicle logo), translated in the context
// "LPRDataConverter". A code outside its table gives the empty text.
class LPRDataConverter {
    Q_DECLARE_TR_FUNCTIONS(LPRDataConverter)

public:
    static QString PlateColor2String(const int& code);
    static QString VehicleType2String(const int& code);
    static QString VehicleColor2String(const int& code);
    static QString VehicleLogo2String(const int& code);
};

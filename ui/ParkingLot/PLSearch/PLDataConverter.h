#pragma once

#include <QString>

namespace ParkingLot {

// Code-to-text tables of passage records, vehicle lists, lanes and charging
// rules, translated in the context "CPLDataConverter". The same code gives
// the same text on every screen; a code a table does not list gives an
// empty text unless the function says otherwise.
class CPLDataConverter {
public:
    CPLDataConverter() = delete;

    // -1 "All" in the tables of plate colour, country, direction,
    // vehicle-list kind, release type, vehicle colour and vehicle brand.
    static QString PlateColorToString(const int& code);
    static QString CountryToString(const int& code);
    // The untranslated country name (-1 "All"); null for a code the table
    // does not list. The alarm screens translate it in a context of their own.
    static const char* CountrySourceText(int code);
    // Every code but 0 and 1 gives the translated "--".
    static QString GenderToString(const int& code);
    // Every code but 0, 1 and -1 gives "--", never translated.
    static QString DirectionToString(const int& code);
    static QString VehicleListTypeToString(const int& code);
    static QString ReleaseTypeToString(const int& code);
    // -2 "All", -1 "UnRecognize".
    static QString VehicleTypeToString(int code);
    // 255 "UnRecognize".
    static QString VehicleColorToString(int code);
    static QString VehicleBrandToString(int code);
    // No "All" in these two.
    static QString ChargeRuleTypeToString(const int& code);
    static QString ParkingAlarmTypeToString(const int& code);
};

} // namespace ParkingLot

/*
 * Turns plate record codes into translated display text. Each code table pairs a code with English
 * text marked for translation under the "LPRDataConverter" context; the marks only record the
 * text, and the translation is looked up through LPRDataConverter::tr on each call, so a language
 * change shows on the next lookup. Codes that no table row or logo index covers give an empty
 * QString. Each table's "All" row matches the default code of the matching LPRDataStruct field.
 */
#include "Platescope/ui/LPRRealTime/LPRDataConverter.h"

#include <cstddef>
#include <iterator>

namespace {

// One table row: a code as carried in a plate record and its untranslated English text.
struct CodeText {
    int code;
    const char* text;
};

// Linear scan where the first match wins; N is deduced from the table, so rows can be added
// without a count. Example: code 255 in the plate colour table returns the translated "Other".
template <std::size_t N>
QString Lookup(const CodeText (&table)[N], int code)
{
    for (const CodeText& row : table)
        if (row.code == code)
            return LPRDataConverter::tr(row.text);
    return QString();
}

// A table rather than an indexed array because the codes jump from 4 to 255.
const CodeText kPlateColors[] = {
    {-1, QT_TRANSLATE_NOOP("LPRDataConverter", "All")},   {0, QT_TRANSLATE_NOOP("LPRDataConverter", "Blue")},
    {1, QT_TRANSLATE_NOOP("LPRDataConverter", "Yellow")}, {2, QT_TRANSLATE_NOOP("LPRDataConverter", "White")},
    {3, QT_TRANSLATE_NOOP("LPRDataConverter", "Black")},  {4, QT_TRANSLATE_NOOP("LPRDataConverter", "Green")},
    {255, QT_TRANSLATE_NOOP("LPRDataConverter", "Other")},
};

// All (-2) and UnKnown (-1) are separate codes, so LPRDataStruct's default of -2 shows as All, not
// as unknown.
const CodeText kVehicleTypes[] = {
    {-2, QT_TRANSLATE_NOOP("LPRDataConverter", "All")},
    {-1, QT_TRANSLATE_NOOP("LPRDataConverter", "UnKnown")},
    {0, QT_TRANSLATE_NOOP("LPRDataConverter", "Other Vehicle")},
    {1, QT_TRANSLATE_NOOP("LPRDataConverter", "Small Car")},
    {2, QT_TRANSLATE_NOOP("LPRDataConverter", "Large Car")},
    {3, QT_TRANSLATE_NOOP("LPRDataConverter", "Pedestrian")},
    {4, QT_TRANSLATE_NOOP("LPRDataConverter", "TwoWheeler")},
    {5, QT_TRANSLATE_NOOP("LPRDataConverter", "Pedicab")},
    {6, QT_TRANSLATE_NOOP("LPRDataConverter", "Bus")},
    {7, QT_TRANSLATE_NOOP("LPRDataConverter", "Truck")},
    {8, QT_TRANSLATE_NOOP("LPRDataConverter", "Car")},
    {9, QT_TRANSLATE_NOOP("LPRDataConverter", "Van")},
    {10, QT_TRANSLATE_NOOP("LPRDataConverter", "SmallTruck")},
};

// Codes 0 to 12 run without gaps but 255 does not, so this table is scanned too rather than
// indexed; 0 is Other and 255 UnRecognize.
const CodeText kVehicleColors[] = {
    {-1, QT_TRANSLATE_NOOP("LPRDataConverter", "All")},     {0, QT_TRANSLATE_NOOP("LPRDataConverter", "Other")},
    {1, QT_TRANSLATE_NOOP("LPRDataConverter", "White")},    {2, QT_TRANSLATE_NOOP("LPRDataConverter", "Silver")},
    {3, QT_TRANSLATE_NOOP("LPRDataConverter", "Gray")},     {4, QT_TRANSLATE_NOOP("LPRDataConverter", "Black")},
    {5, QT_TRANSLATE_NOOP("LPRDataConverter", "Red")},      {6, QT_TRANSLATE_NOOP("LPRDataConverter", "Navy")},
    {7, QT_TRANSLATE_NOOP("LPRDataConverter", "Blue")},     {8, QT_TRANSLATE_NOOP("LPRDataConverter", "Yellow")},
    {9, QT_TRANSLATE_NOOP("LPRDataConverter", "Green")},    {10, QT_TRANSLATE_NOOP("LPRDataConverter", "Brown")},
    {11, QT_TRANSLATE_NOOP("LPRDataConverter", "Pink")},    {12, QT_TRANSLATE_NOOP("LPRDataConverter", "Purple")},
    {255, QT_TRANSLATE_NOOP("LPRDataConverter", "UnRecognize")},
};

// Codes 0 to 62 in order; -1 is "All".
const char* const kVehicleLogos[] = {
    QT_TRANSLATE_NOOP("LPRDataConverter", "Other"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Volkswagen"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Buick"),      QT_TRANSLATE_NOOP("LPRDataConverter", "BMW"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Honda"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Peugeot"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Toyota"),     QT_TRANSLATE_NOOP("LPRDataConverter", "Ford"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Nissan"),     QT_TRANSLATE_NOOP("LPRDataConverter", "Audi"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Mazda"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Chevrolet"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Citroen"),    QT_TRANSLATE_NOOP("LPRDataConverter", "Hyundai"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Chery"),      QT_TRANSLATE_NOOP("LPRDataConverter", "KIA"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Roewe"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Mitsubishi"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Skoda"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Geely"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Zhonghua"),   QT_TRANSLATE_NOOP("LPRDataConverter", "Volvo"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Lexus"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Flat"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Emgrand"),    QT_TRANSLATE_NOOP("LPRDataConverter", "Dongfeng"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "BYD"),        QT_TRANSLATE_NOOP("LPRDataConverter", "Suzuki"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Jinbei"),     QT_TRANSLATE_NOOP("LPRDataConverter", "Haima"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "SGMW"),       QT_TRANSLATE_NOOP("LPRDataConverter", "JAC"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Subaru"),     QT_TRANSLATE_NOOP("LPRDataConverter", "Englon"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Greatwall"),  QT_TRANSLATE_NOOP("LPRDataConverter", "Hafei"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "ISUZU"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Soueast"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Chana"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Foton"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Xiali"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Benz"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "FAW"),        QT_TRANSLATE_NOOP("LPRDataConverter", "Naveco"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Lifan"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Besturn"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Crown"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Renault"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "JMC"),        QT_TRANSLATE_NOOP("LPRDataConverter", "MG"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Kama"),       QT_TRANSLATE_NOOP("LPRDataConverter", "Zotye"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Changhe"),    QT_TRANSLATE_NOOP("LPRDataConverter", "Xmkinglong"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Huizhong"),   QT_TRANSLATE_NOOP("LPRDataConverter", "Szkinglong"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Higer"),      QT_TRANSLATE_NOOP("LPRDataConverter", "Yutong"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "CNHTC"),      QT_TRANSLATE_NOOP("LPRDataConverter", "BeiBen"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Xingma"),     QT_TRANSLATE_NOOP("LPRDataConverter", "Yuejin"),
    QT_TRANSLATE_NOOP("LPRDataConverter", "Huanghai"),
};

} // namespace

// Empty for a code outside the table, such as 5.
QString LPRDataConverter::PlateColor2String(const int& code)
{
    return Lookup(kPlateColors, code);
}

// Example: 8 gives the translated "Car", and -3 gives an empty string.
QString LPRDataConverter::VehicleType2String(const int& code)
{
    return Lookup(kVehicleTypes, code);
}

// Shares texts such as "White" with the plate colour table; with the same context, one translation
// serves both.
QString LPRDataConverter::VehicleColor2String(const int& code)
{
    return Lookup(kVehicleColors, code);
}

// -1 is handled first because it lies below the array's range; other negatives and codes of 63 or
// more give an empty string. Example: code 3 returns the translation of the fourth entry.
QString LPRDataConverter::VehicleLogo2String(const int& code)
{
    if (code == -1)
        return tr("All");
    // std::size counts the 63 entries at compile time, so adding a name extends the accepted
    // codes.
    if (code < 0 || code >= static_cast<int>(std::size(kVehicleLogos)))
        return QString();
    return tr(kVehicleLogos[code]);
}

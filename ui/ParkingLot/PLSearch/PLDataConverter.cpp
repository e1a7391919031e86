/*
 * Maps integer codes found in parking-lot records to display text, with one constexpr table of
 * code and text pairs per field. Each public converter picks its table and calls Lookup, which
 * asks Find for the matching row by a linear scan and translates the stored text under the single
 * context kPLDataConverterContext. The texts are wrapped in QT_TRANSLATE_NOOP, so the translation
 * tools collect them while the tables keep only the untranslated literals. A code missing from its
 * table gives an empty string, except for gender, which falls back to code 2, and direction, which
 * gives "--". CountrySourceText returns the raw literal, or nullptr, instead of a translated
 * string.
 */
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"

#include <QCoreApplication>

#include <iterator>

namespace ParkingLot {

namespace {

// Must match, character for character, the first argument of every QT_TRANSLATE_NOOP below.
// translate() searches under this context, and with a mismatch every converter would return the
// untranslated source text.
const char kPLDataConverterContext[] = "CPLDataConverter";

// One row of a lookup table. If a code appeared twice in one table, Find would stop at the first
// row and the second text could never be returned.
struct CodeText {
    // The integer value as carried in a record. In several tables a negative code carries the text
    // All.
    int code;
    // The untranslated source literal. String literals have static storage, so the pointer stays
    // valid for the whole run and CountrySourceText can hand it out directly.
    const char* text;
};

// Plate colors use codes 0 to 4, then 255 for Others and -1 for All. Codes 5 to 254 have no row,
// so PlateColorToString(7) returns an empty string.
constexpr CodeText kPlateColors[] = {
    {0, QT_TRANSLATE_NOOP("CPLDataConverter", "Blue")},
    {1, QT_TRANSLATE_NOOP("CPLDataConverter", "Yellow")},
    {2, QT_TRANSLATE_NOOP("CPLDataConverter", "White")},
    {3, QT_TRANSLATE_NOOP("CPLDataConverter", "Black")},
    {4, QT_TRANSLATE_NOOP("CPLDataConverter", "Green")},
    {255, QT_TRANSLATE_NOOP("CPLDataConverter", "Others")},
    {-1, QT_TRANSLATE_NOOP("CPLDataConverter", "All")},
};

// Gender has no All row. GenderToString maps every unlisted code onto code 2, so the "--" row here
// is the text shown for any unknown gender, translated like the others.
constexpr CodeText kGenders[] = {
    {0, QT_TRANSLATE_NOOP("CPLDataConverter", "Male")},
    {1, QT_TRANSLATE_NOOP("CPLDataConverter", "Female")},
    {2, QT_TRANSLATE_NOOP("CPLDataConverter", "--")},
};

// Direction uses codes 0 and 1, plus -1 for All. Any other code, such as 2, falls to the "--"
// default passed by DirectionToString, and that default, unlike this table's texts, is never
// translated.
constexpr CodeText kDirections[] = {
    {0, QT_TRANSLATE_NOOP("CPLDataConverter", "Enter")},
    {1, QT_TRANSLATE_NOOP("CPLDataConverter", "Exit")},
    {-1, QT_TRANSLATE_NOOP("CPLDataConverter", "All")},
};

// Vehicle list types use codes 0 to 3, plus -1 for All. For example, 2 gives Unknow Vehicle and 4
// gives an empty string.
constexpr CodeText kVehicleListTypes[] = {
    {0, QT_TRANSLATE_NOOP("CPLDataConverter", "Vehicle List")},
    {1, QT_TRANSLATE_NOOP("CPLDataConverter", "Reserve")},
    {2, QT_TRANSLATE_NOOP("CPLDataConverter", "Unknow Vehicle")},
    {3, QT_TRANSLATE_NOOP("CPLDataConverter", "Exception Vehicle")},
    {-1, QT_TRANSLATE_NOOP("CPLDataConverter", "All")},
};

// Release types use codes 0 to 2, plus -1 for All. Code 3 and above return an empty string.
constexpr CodeText kReleaseTypes[] = {
    {0, QT_TRANSLATE_NOOP("CPLDataConverter", "Not Release")},
    {1, QT_TRANSLATE_NOOP("CPLDataConverter", "Release")},
    {2, QT_TRANSLATE_NOOP("CPLDataConverter", "Manual")},
    {-1, QT_TRANSLATE_NOOP("CPLDataConverter", "All")},
};

// Vehicle types already use -1 for UnRecognize, so All takes -2 here, unlike the other tables,
// where All is -1. Codes 11 and above, and anything below -2, return an empty string.
constexpr CodeText kVehicleTypes[] = {
    {0, QT_TRANSLATE_NOOP("CPLDataConverter", "Other Vehicle")},
    {1, QT_TRANSLATE_NOOP("CPLDataConverter", "Small Car")},
    {2, QT_TRANSLATE_NOOP("CPLDataConverter", "Large Car")},
    {3, QT_TRANSLATE_NOOP("CPLDataConverter", "Pedestrian")},
    {4, QT_TRANSLATE_NOOP("CPLDataConverter", "TwoWheeler")},
    {5, QT_TRANSLATE_NOOP("CPLDataConverter", "Pedicab")},
    {6, QT_TRANSLATE_NOOP("CPLDataConverter", "Bus")},
    {7, QT_TRANSLATE_NOOP("CPLDataConverter", "Truck")},
    {8, QT_TRANSLATE_NOOP("CPLDataConverter", "Car")},
    {9, QT_TRANSLATE_NOOP("CPLDataConverter", "Van")},
    {10, QT_TRANSLATE_NOOP("CPLDataConverter", "SmallTruck")},
    {-1, QT_TRANSLATE_NOOP("CPLDataConverter", "UnRecognize")},
    {-2, QT_TRANSLATE_NOOP("CPLDataConverter", "All")},
};

// Vehicle colors use 0 for Others and 255 for UnRecognize, whereas the plate-color table uses 255
// for Others; -1 is All. Codes 13 to 254 return an empty string.
constexpr CodeText kVehicleColors[] = {
    {0, QT_TRANSLATE_NOOP("CPLDataConverter", "Others")},
    {1, QT_TRANSLATE_NOOP("CPLDataConverter", "White")},
    {2, QT_TRANSLATE_NOOP("CPLDataConverter", "VehicleSilver")},
    {3, QT_TRANSLATE_NOOP("CPLDataConverter", "Gray")},
    {4, QT_TRANSLATE_NOOP("CPLDataConverter", "Black")},
    {5, QT_TRANSLATE_NOOP("CPLDataConverter", "Red")},
    {6, QT_TRANSLATE_NOOP("CPLDataConverter", "VehicleNavy")},
    {7, QT_TRANSLATE_NOOP("CPLDataConverter", "Blue")},
    {8, QT_TRANSLATE_NOOP("CPLDataConverter", "Yellow")},
    {9, QT_TRANSLATE_NOOP("CPLDataConverter", "Green")},
    {10, QT_TRANSLATE_NOOP("CPLDataConverter", "VehicleBrown")},
    {11, QT_TRANSLATE_NOOP("CPLDataConverter", "VehiclePink")},
    {12, QT_TRANSLATE_NOOP("CPLDataConverter", "VehiclePurple")},
    {255, QT_TRANSLATE_NOOP("CPLDataConverter", "UnRecognize")},
    {-1, QT_TRANSLATE_NOOP("CPLDataConverter", "All")},
};

// Charge rule types use codes 0 to 3 with no All row, so -1 returns an empty string here.
constexpr CodeText kChargeRuleTypes[] = {
    {0, QT_TRANSLATE_NOOP("CPLDataConverter", "Time Length")},
    {1, QT_TRANSLATE_NOOP("CPLDataConverter", "Time Duration")},
    {2, QT_TRANSLATE_NOOP("CPLDataConverter", "Free")},
    {3, QT_TRANSLATE_NOOP("CPLDataConverter", "Exception")},
};

// Alarm codes run from 60100 to 60108 with no All row. Any code outside that range, including 0
// and -1, returns an empty string.
constexpr CodeText kParkingAlarmTypes[] = {
    {60100, QT_TRANSLATE_NOOP("CPLDataConverter", "ParkingAlarm")},
    {60101, QT_TRANSLATE_NOOP("CPLDataConverter", "WhiteList")},
    {60102, QT_TRANSLATE_NOOP("CPLDataConverter", "BlackList")},
    {60103, QT_TRANSLATE_NOOP("CPLDataConverter", "IllegalAccess")},
    {60104, QT_TRANSLATE_NOOP("CPLDataConverter", "SiteClearing")},
    {60105, QT_TRANSLATE_NOOP("CPLDataConverter", "StopingOver")},
    {60106, QT_TRANSLATE_NOOP("CPLDataConverter", "ListExpired")},
    {60107, QT_TRANSLATE_NOOP("CPLDataConverter", "VehicleList")},
    {60108, QT_TRANSLATE_NOOP("CPLDataConverter", "RemainingSpaces")},
};

// The country codes are not contiguous: 55 to 58, 100 to 103, 165 to 168, 223 to 226 and
// everything above 251 have no row and yield an empty string. Code 0 is the unknown entry and -1
// is All. The text Turkey appears under both 46 and 81, so either code shows the same name. With
// fewer than 240 rows, this is the longest table Find scans.
constexpr CodeText kCountries[] = {
    {0, QT_TRANSLATE_NOOP("CPLDataConverter", "UnKnow")},
    {1, QT_TRANSLATE_NOOP("CPLDataConverter", "Czech Republic")},
    {2, QT_TRANSLATE_NOOP("CPLDataConverter", "France")},
    {3, QT_TRANSLATE_NOOP("CPLDataConverter", "Germany")},
    {4, QT_TRANSLATE_NOOP("CPLDataConverter", "Spain")},
    {5, QT_TRANSLATE_NOOP("CPLDataConverter", "Italy")},
    {6, QT_TRANSLATE_NOOP("CPLDataConverter", "Netherlands")},
    {7, QT_TRANSLATE_NOOP("CPLDataConverter", "Poland")},
    {8, QT_TRANSLATE_NOOP("CPLDataConverter", "Slovakia")},
    {9, QT_TRANSLATE_NOOP("CPLDataConverter", "Belorussia")},
    {10, QT_TRANSLATE_NOOP("CPLDataConverter", "Moldova")},
    {11, QT_TRANSLATE_NOOP("CPLDataConverter", "Russia")},
    {12, QT_TRANSLATE_NOOP("CPLDataConverter", "Ukraine")},
    {13, QT_TRANSLATE_NOOP("CPLDataConverter", "Belgium")},
    {14, QT_TRANSLATE_NOOP("CPLDataConverter", "Bulgaria")},
    {15, QT_TRANSLATE_NOOP("CPLDataConverter", "Denmark")},
    {16, QT_TRANSLATE_NOOP("CPLDataConverter", "Finland")},
    {17, QT_TRANSLATE_NOOP("CPLDataConverter", "Great Britain")},
    {18, QT_TRANSLATE_NOOP("CPLDataConverter", "Greece")},
    {19, QT_TRANSLATE_NOOP("CPLDataConverter", "Croatia")},
    {20, QT_TRANSLATE_NOOP("CPLDataConverter", "Hungary")},
    {21, QT_TRANSLATE_NOOP("CPLDataConverter", "Israel")},
    {22, QT_TRANSLATE_NOOP("CPLDataConverter", "Luxembourg")},
    {23, QT_TRANSLATE_NOOP("CPLDataConverter", "Macedonia")},
    {24, QT_TRANSLATE_NOOP("CPLDataConverter", "Norway")},
    {25, QT_TRANSLATE_NOOP("CPLDataConverter", "Portugal")},
    {26, QT_TRANSLATE_NOOP("CPLDataConverter", "Romania")},
    {27, QT_TRANSLATE_NOOP("CPLDataConverter", "Serbia")},
    {28, QT_TRANSLATE_NOOP("CPLDataConverter", "Azerbaijan")},
    {29, QT_TRANSLATE_NOOP("CPLDataConverter", "Georgia")},
    {30, QT_TRANSLATE_NOOP("CPLDataConverter", "Kazakhstan")},
    {31, QT_TRANSLATE_NOOP("CPLDataConverter", "Lithuania")},
    {32, QT_TRANSLATE_NOOP("CPLDataConverter", "Turkmenistan")},
    {33, QT_TRANSLATE_NOOP("CPLDataConverter", "Uzbekistan")},
    {34, QT_TRANSLATE_NOOP("CPLDataConverter", "Latvia")},
    {35, QT_TRANSLATE_NOOP("CPLDataConverter", "Estonia")},
    {36, QT_TRANSLATE_NOOP("CPLDataConverter", "Albania")},
    {37, QT_TRANSLATE_NOOP("CPLDataConverter", "Austria")},
    {38, QT_TRANSLATE_NOOP("CPLDataConverter", "Bosnia and Herzegovina")},
    {39, QT_TRANSLATE_NOOP("CPLDataConverter", "Ireland")},
    {40, QT_TRANSLATE_NOOP("CPLDataConverter", "Iceland")},
    {41, QT_TRANSLATE_NOOP("CPLDataConverter", "Vatican")},
    {42, QT_TRANSLATE_NOOP("CPLDataConverter", "Malta")},
    {43, QT_TRANSLATE_NOOP("CPLDataConverter", "Sweden")},
    {44, QT_TRANSLATE_NOOP("CPLDataConverter", "Switzerland")},
    {45, QT_TRANSLATE_NOOP("CPLDataConverter", "Cyprus")},
    {46, QT_TRANSLATE_NOOP("CPLDataConverter", "Turkey")},
    {47, QT_TRANSLATE_NOOP("CPLDataConverter", "Slovenia")},
    {48, QT_TRANSLATE_NOOP("CPLDataConverter", "Montenegro")},
    {49, QT_TRANSLATE_NOOP("CPLDataConverter", "Kosovo")},
    {50, QT_TRANSLATE_NOOP("CPLDataConverter", "Andorra")},
    {51, QT_TRANSLATE_NOOP("CPLDataConverter", "Armenia")},
    {52, QT_TRANSLATE_NOOP("CPLDataConverter", "Monaco")},
    {53, QT_TRANSLATE_NOOP("CPLDataConverter", "Liechtenstein")},
    {54, QT_TRANSLATE_NOOP("CPLDataConverter", "San Marino")},
    {59, QT_TRANSLATE_NOOP("CPLDataConverter", "China")},
    {60, QT_TRANSLATE_NOOP("CPLDataConverter", "In bahrain")},
    {61, QT_TRANSLATE_NOOP("CPLDataConverter", "South Korea")},
    {62, QT_TRANSLATE_NOOP("CPLDataConverter", "Lebanon")},
    {63, QT_TRANSLATE_NOOP("CPLDataConverter", "Nepal")},
    {64, QT_TRANSLATE_NOOP("CPLDataConverter", "Thailand")},
    {65, QT_TRANSLATE_NOOP("CPLDataConverter", "Pakistan")},
    {66, QT_TRANSLATE_NOOP("CPLDataConverter", "The united Arab emirates")},
    {67, QT_TRANSLATE_NOOP("CPLDataConverter", "Bhutan")},
    {68, QT_TRANSLATE_NOOP("CPLDataConverter", "Oman")},
    {69, QT_TRANSLATE_NOOP("CPLDataConverter", "North Korea")},
    {70, QT_TRANSLATE_NOOP("CPLDataConverter", "The Philippines")},
    {71, QT_TRANSLATE_NOOP("CPLDataConverter", "Cambodia")},
    {72, QT_TRANSLATE_NOOP("CPLDataConverter", "Qatar")},
    {73, QT_TRANSLATE_NOOP("CPLDataConverter", "Kyrgyzstan")},
    {74, QT_TRANSLATE_NOOP("CPLDataConverter", "The maldives")},
    {75, QT_TRANSLATE_NOOP("CPLDataConverter", "Malaysia")},
    {76, QT_TRANSLATE_NOOP("CPLDataConverter", "Mongolia")},
    {77, QT_TRANSLATE_NOOP("CPLDataConverter", "Saudi Arabia")},
    {78, QT_TRANSLATE_NOOP("CPLDataConverter", "brunei")},
    {79, QT_TRANSLATE_NOOP("CPLDataConverter", "Laos")},
    {80, QT_TRANSLATE_NOOP("CPLDataConverter", "Japan")},
    {81, QT_TRANSLATE_NOOP("CPLDataConverter", "Turkey")},
    {82, QT_TRANSLATE_NOOP("CPLDataConverter", "Palestinian state")},
    {83, QT_TRANSLATE_NOOP("CPLDataConverter", "Tajikistan")},
    {84, QT_TRANSLATE_NOOP("CPLDataConverter", "Kuwait")},
    {85, QT_TRANSLATE_NOOP("CPLDataConverter", "Syria")},
    {86, QT_TRANSLATE_NOOP("CPLDataConverter", "India")},
    {87, QT_TRANSLATE_NOOP("CPLDataConverter", "Indonesia")},
    {88, QT_TRANSLATE_NOOP("CPLDataConverter", "Afghanistan")},
    {89, QT_TRANSLATE_NOOP("CPLDataConverter", "Sri Lanka")},
    {90, QT_TRANSLATE_NOOP("CPLDataConverter", "Iraq")},
    {91, QT_TRANSLATE_NOOP("CPLDataConverter", "Vietnam")},
    {92, QT_TRANSLATE_NOOP("CPLDataConverter", "Iran")},
    {93, QT_TRANSLATE_NOOP("CPLDataConverter", "yemen")},
    {94, QT_TRANSLATE_NOOP("CPLDataConverter", "Jordan")},
    {95, QT_TRANSLATE_NOOP("CPLDataConverter", "Burma")},
    {96, QT_TRANSLATE_NOOP("CPLDataConverter", "Sikkim")},
    {97, QT_TRANSLATE_NOOP("CPLDataConverter", "Bangladesh")},
    {98, QT_TRANSLATE_NOOP("CPLDataConverter", "Singapore")},
    {99, QT_TRANSLATE_NOOP("CPLDataConverter", "East timor")},
    {104, QT_TRANSLATE_NOOP("CPLDataConverter", "Egypt")},
    {105, QT_TRANSLATE_NOOP("CPLDataConverter", "Libya")},
    {106, QT_TRANSLATE_NOOP("CPLDataConverter", "Sudan")},
    {107, QT_TRANSLATE_NOOP("CPLDataConverter", "Tunisia")},
    {108, QT_TRANSLATE_NOOP("CPLDataConverter", "Algeria")},
    {109, QT_TRANSLATE_NOOP("CPLDataConverter", "Morocco")},
    {110, QT_TRANSLATE_NOOP("CPLDataConverter", "Ethiopia")},
    {111, QT_TRANSLATE_NOOP("CPLDataConverter", "Eritrea")},
    {112, QT_TRANSLATE_NOOP("CPLDataConverter", "Somalia")},
    {113, QT_TRANSLATE_NOOP("CPLDataConverter", "Djibouti")},
    {114, QT_TRANSLATE_NOOP("CPLDataConverter", "Kenya")},
    {115, QT_TRANSLATE_NOOP("CPLDataConverter", "Tanzania")},
    {116, QT_TRANSLATE_NOOP("CPLDataConverter", "Uganda")},
    {117, QT_TRANSLATE_NOOP("CPLDataConverter", "Rwanda")},
    {118, QT_TRANSLATE_NOOP("CPLDataConverter", "Burundi")},
    {119, QT_TRANSLATE_NOOP("CPLDataConverter", "Seychelles")},
    {120, QT_TRANSLATE_NOOP("CPLDataConverter", "Chad")},
    {121, QT_TRANSLATE_NOOP("CPLDataConverter", "Central African")},
    {122, QT_TRANSLATE_NOOP("CPLDataConverter", "Cameroon")},
    {123, QT_TRANSLATE_NOOP("CPLDataConverter", "Equatorial Guinea")},
    {124, QT_TRANSLATE_NOOP("CPLDataConverter", "Gabon")},
    {125, QT_TRANSLATE_NOOP("CPLDataConverter", "the Congo")},
    {126, QT_TRANSLATE_NOOP("CPLDataConverter", "Democratic Republic of the Congo")},
    {127, QT_TRANSLATE_NOOP("CPLDataConverter", "Sao Tome and Principe")},
    {128, QT_TRANSLATE_NOOP("CPLDataConverter", "Mauritania")},
    {129, QT_TRANSLATE_NOOP("CPLDataConverter", "Western Sahara")},
    {130, QT_TRANSLATE_NOOP("CPLDataConverter", "Senegal")},
    {131, QT_TRANSLATE_NOOP("CPLDataConverter", "the Gambia")},
    {132, QT_TRANSLATE_NOOP("CPLDataConverter", "Mali")},
    {133, QT_TRANSLATE_NOOP("CPLDataConverter", "Burkina Faso")},
    {134, QT_TRANSLATE_NOOP("CPLDataConverter", "Guinea")},
    {135, QT_TRANSLATE_NOOP("CPLDataConverter", "Guinea-Bissau")},
    {136, QT_TRANSLATE_NOOP("CPLDataConverter", "Cape Verde")},
    {137, QT_TRANSLATE_NOOP("CPLDataConverter", "Sierra Leone")},
    {138, QT_TRANSLATE_NOOP("CPLDataConverter", "Liberia")},
    {139, QT_TRANSLATE_NOOP("CPLDataConverter", "Ivory Coast")},
    {140, QT_TRANSLATE_NOOP("CPLDataConverter", "Ghana")},
    {141, QT_TRANSLATE_NOOP("CPLDataConverter", "Togo")},
    {142, QT_TRANSLATE_NOOP("CPLDataConverter", "Benin")},
    {143, QT_TRANSLATE_NOOP("CPLDataConverter", "Niger")},
    {144, QT_TRANSLATE_NOOP("CPLDataConverter", "Zambia")},
    {145, QT_TRANSLATE_NOOP("CPLDataConverter", "Angola")},
    {146, QT_TRANSLATE_NOOP("CPLDataConverter", "Zimbabwe")},
    {147, QT_TRANSLATE_NOOP("CPLDataConverter", "Malawi")},
    {148, QT_TRANSLATE_NOOP("CPLDataConverter", "Mozambique")},
    {149, QT_TRANSLATE_NOOP("CPLDataConverter", "Botswana")},
    {150, QT_TRANSLATE_NOOP("CPLDataConverter", "Namibia")},
    {151, QT_TRANSLATE_NOOP("CPLDataConverter", "South Africa")},
    {152, QT_TRANSLATE_NOOP("CPLDataConverter", "Swaziland")},
    {153, QT_TRANSLATE_NOOP("CPLDataConverter", "Lesotho")},
    {154, QT_TRANSLATE_NOOP("CPLDataConverter", "Madagasca")},
    {155, QT_TRANSLATE_NOOP("CPLDataConverter", "Union of Comoros")},
    {156, QT_TRANSLATE_NOOP("CPLDataConverter", "Mauritius")},
    {157, QT_TRANSLATE_NOOP("CPLDataConverter", "Nigeria")},
    {158, QT_TRANSLATE_NOOP("CPLDataConverter", "South Sudan")},
    {159, QT_TRANSLATE_NOOP("CPLDataConverter", "Saint Helena")},
    {160, QT_TRANSLATE_NOOP("CPLDataConverter", "Mayotte")},
    {161, QT_TRANSLATE_NOOP("CPLDataConverter", "Reunion")},
    {162, QT_TRANSLATE_NOOP("CPLDataConverter", "Canary Islands")},
    {163, QT_TRANSLATE_NOOP("CPLDataConverter", "AZORES")},
    {164, QT_TRANSLATE_NOOP("CPLDataConverter", "Madeira")},
    {169, QT_TRANSLATE_NOOP("CPLDataConverter", "Canada")},
    {170, QT_TRANSLATE_NOOP("CPLDataConverter", "Greenland Nuuk")},
    {171, QT_TRANSLATE_NOOP("CPLDataConverter", "Pierre and Miquelon")},
    {172, QT_TRANSLATE_NOOP("CPLDataConverter", "United States")},
    {173, QT_TRANSLATE_NOOP("CPLDataConverter", "Bermuda")},
    {174, QT_TRANSLATE_NOOP("CPLDataConverter", "Mexico")},
    {175, QT_TRANSLATE_NOOP("CPLDataConverter", "Guatemala")},
    {176, QT_TRANSLATE_NOOP("CPLDataConverter", "Belize")},
    {177, QT_TRANSLATE_NOOP("CPLDataConverter", "El Salvador")},
    {178, QT_TRANSLATE_NOOP("CPLDataConverter", "Honduras")},
    {179, QT_TRANSLATE_NOOP("CPLDataConverter", "Nicaragua")},
    {180, QT_TRANSLATE_NOOP("CPLDataConverter", "Costa Rica")},
    {181, QT_TRANSLATE_NOOP("CPLDataConverter", "Panama")},
    {182, QT_TRANSLATE_NOOP("CPLDataConverter", "The Bahamas")},
    {183, QT_TRANSLATE_NOOP("CPLDataConverter", "The Turks and Caicos Islands")},
    {184, QT_TRANSLATE_NOOP("CPLDataConverter", "Cuba")},
    {185, QT_TRANSLATE_NOOP("CPLDataConverter", "Jamaica")},
    {186, QT_TRANSLATE_NOOP("CPLDataConverter", "Cayman Islands")},
    {187, QT_TRANSLATE_NOOP("CPLDataConverter", "Haiti")},
    {188, QT_TRANSLATE_NOOP("CPLDataConverter", "The Dominican")},
    {189, QT_TRANSLATE_NOOP("CPLDataConverter", "Puerto Rico")},
    {190, QT_TRANSLATE_NOOP("CPLDataConverter", "The United States Virgin Islands")},
    {191, QT_TRANSLATE_NOOP("CPLDataConverter", "The British Virgin Islands")},
    {192, QT_TRANSLATE_NOOP("CPLDataConverter", "Anguilla The Valley")},
    {193, QT_TRANSLATE_NOOP("CPLDataConverter", "Antigua and Barbuda")},
    {194, QT_TRANSLATE_NOOP("CPLDataConverter", "Collectivite de Saint-Martin")},
    {195, QT_TRANSLATE_NOOP("CPLDataConverter", "Autonomous country")},
    {196, QT_TRANSLATE_NOOP("CPLDataConverter", "Saint-Barthelemy")},
    {197, QT_TRANSLATE_NOOP("CPLDataConverter", "Saint Kitts and Nevis")},
    {198, QT_TRANSLATE_NOOP("CPLDataConverter", "Montserrat")},
    {199, QT_TRANSLATE_NOOP("CPLDataConverter", "Guadeloupe")},
    {200, QT_TRANSLATE_NOOP("CPLDataConverter", "Dominica")},
    {201, QT_TRANSLATE_NOOP("CPLDataConverter", "Martinique")},
    {202, QT_TRANSLATE_NOOP("CPLDataConverter", "St. Lucia")},
    {203, QT_TRANSLATE_NOOP("CPLDataConverter", "Saint Vincent and the Grenadines")},
    {204, QT_TRANSLATE_NOOP("CPLDataConverter", "Grenada")},
    {205, QT_TRANSLATE_NOOP("CPLDataConverter", "Barbados")},
    {206, QT_TRANSLATE_NOOP("CPLDataConverter", "Trinidad and Tobago")},
    {207, QT_TRANSLATE_NOOP("CPLDataConverter", "Curacao")},
    {208, QT_TRANSLATE_NOOP("CPLDataConverter", "Aruba")},
    {209, QT_TRANSLATE_NOOP("CPLDataConverter", "Netherlands Antilles")},
    {210, QT_TRANSLATE_NOOP("CPLDataConverter", "Colombia")},
    {211, QT_TRANSLATE_NOOP("CPLDataConverter", "Venezuela")},
    {212, QT_TRANSLATE_NOOP("CPLDataConverter", "Guyana")},
    {213, QT_TRANSLATE_NOOP("CPLDataConverter", "Suriname")},
    {214, QT_TRANSLATE_NOOP("CPLDataConverter", "Guyane Francaise")},
    {215, QT_TRANSLATE_NOOP("CPLDataConverter", "Ecuador")},
    {216, QT_TRANSLATE_NOOP("CPLDataConverter", "Peru")},
    {217, QT_TRANSLATE_NOOP("CPLDataConverter", "Bolivia")},
    {218, QT_TRANSLATE_NOOP("CPLDataConverter", "Paraguay")},
    {219, QT_TRANSLATE_NOOP("CPLDataConverter", "Chile")},
    {220, QT_TRANSLATE_NOOP("CPLDataConverter", "Brazil")},
    {221, QT_TRANSLATE_NOOP("CPLDataConverter", "Uruguay")},
    {222, QT_TRANSLATE_NOOP("CPLDataConverter", "Argentina")},
    {227, QT_TRANSLATE_NOOP("CPLDataConverter", "Australien")},
    {228, QT_TRANSLATE_NOOP("CPLDataConverter", "Neuseeland")},
    {229, QT_TRANSLATE_NOOP("CPLDataConverter", "Papua New Guinea")},
    {230, QT_TRANSLATE_NOOP("CPLDataConverter", "Salomonen")},
    {231, QT_TRANSLATE_NOOP("CPLDataConverter", "Vanuatu")},
    {232, QT_TRANSLATE_NOOP("CPLDataConverter", "New Caledonia")},
    {233, QT_TRANSLATE_NOOP("CPLDataConverter", "Palau")},
    {234, QT_TRANSLATE_NOOP("CPLDataConverter", "Federated States of Micronesia")},
    {235, QT_TRANSLATE_NOOP("CPLDataConverter", "Marshall Island")},
    {236, QT_TRANSLATE_NOOP("CPLDataConverter", "Commonwealth of the Northern Mariana Islands")},
    {237, QT_TRANSLATE_NOOP("CPLDataConverter", "The Territory of Guahan")},
    {238, QT_TRANSLATE_NOOP("CPLDataConverter", "Nauru")},
    {239, QT_TRANSLATE_NOOP("CPLDataConverter", "Kiribati")},
    {240, QT_TRANSLATE_NOOP("CPLDataConverter", "Fidschi")},
    {241, QT_TRANSLATE_NOOP("CPLDataConverter", "Tonga")},
    {242, QT_TRANSLATE_NOOP("CPLDataConverter", "Tuvalu")},
    {243, QT_TRANSLATE_NOOP("CPLDataConverter", "Wallis et Futuna")},
    {244, QT_TRANSLATE_NOOP("CPLDataConverter", "The Independent State of Samoa")},
    {245, QT_TRANSLATE_NOOP("CPLDataConverter", "Eastern Samoa")},
    {246, QT_TRANSLATE_NOOP("CPLDataConverter", "Tokelau")},
    {247, QT_TRANSLATE_NOOP("CPLDataConverter", "Niue")},
    {248, QT_TRANSLATE_NOOP("CPLDataConverter", "The Cook Islands")},
    {249, QT_TRANSLATE_NOOP("CPLDataConverter", "Polynesie francaiseFrench Polynesia")},
    {250, QT_TRANSLATE_NOOP("CPLDataConverter", "Pitcairn Islands")},
    {251, QT_TRANSLATE_NOOP("CPLDataConverter", "Hawaii State")},
    {-1, QT_TRANSLATE_NOOP("CPLDataConverter", "All")},
};

// Brands use the contiguous codes 0 to 62, with 0 for Others and -1 for All. Code 63 and above
// return an empty string.
constexpr CodeText kBrands[] = {
    {0, QT_TRANSLATE_NOOP("CPLDataConverter", "Others")},
    {1, QT_TRANSLATE_NOOP("CPLDataConverter", "Volkswagen")},
    {2, QT_TRANSLATE_NOOP("CPLDataConverter", "Buick")},
    {3, QT_TRANSLATE_NOOP("CPLDataConverter", "BMW")},
    {4, QT_TRANSLATE_NOOP("CPLDataConverter", "Honda")},
    {5, QT_TRANSLATE_NOOP("CPLDataConverter", "Peugeot")},
    {6, QT_TRANSLATE_NOOP("CPLDataConverter", "Toyota")},
    {7, QT_TRANSLATE_NOOP("CPLDataConverter", "Ford")},
    {8, QT_TRANSLATE_NOOP("CPLDataConverter", "Nissan")},
    {9, QT_TRANSLATE_NOOP("CPLDataConverter", "Audi")},
    {10, QT_TRANSLATE_NOOP("CPLDataConverter", "Mazda")},
    {11, QT_TRANSLATE_NOOP("CPLDataConverter", "Chevrolet")},
    {12, QT_TRANSLATE_NOOP("CPLDataConverter", "Citroen")},
    {13, QT_TRANSLATE_NOOP("CPLDataConverter", "Hyundai")},
    {14, QT_TRANSLATE_NOOP("CPLDataConverter", "Chery")},
    {15, QT_TRANSLATE_NOOP("CPLDataConverter", "KIA")},
    {16, QT_TRANSLATE_NOOP("CPLDataConverter", "Roewe")},
    {17, QT_TRANSLATE_NOOP("CPLDataConverter", "Mitsubishi")},
    {18, QT_TRANSLATE_NOOP("CPLDataConverter", "Skoda")},
    {19, QT_TRANSLATE_NOOP("CPLDataConverter", "Geely")},
    {20, QT_TRANSLATE_NOOP("CPLDataConverter", "Zhonghua")},
    {21, QT_TRANSLATE_NOOP("CPLDataConverter", "Volvo")},
    {22, QT_TRANSLATE_NOOP("CPLDataConverter", "Lexus")},
    {23, QT_TRANSLATE_NOOP("CPLDataConverter", "Flat")},
    {24, QT_TRANSLATE_NOOP("CPLDataConverter", "Emgrand")},
    {25, QT_TRANSLATE_NOOP("CPLDataConverter", "Dongfeng")},
    {26, QT_TRANSLATE_NOOP("CPLDataConverter", "BYD")},
    {27, QT_TRANSLATE_NOOP("CPLDataConverter", "Suzuki")},
    {28, QT_TRANSLATE_NOOP("CPLDataConverter", "Jinbei")},
    {29, QT_TRANSLATE_NOOP("CPLDataConverter", "Haima")},
    {30, QT_TRANSLATE_NOOP("CPLDataConverter", "SGMW")},
    {31, QT_TRANSLATE_NOOP("CPLDataConverter", "JAC")},
    {32, QT_TRANSLATE_NOOP("CPLDataConverter", "Subaru")},
    {33, QT_TRANSLATE_NOOP("CPLDataConverter", "Englon")},
    {34, QT_TRANSLATE_NOOP("CPLDataConverter", "Greatwall")},
    {35, QT_TRANSLATE_NOOP("CPLDataConverter", "Hafei")},
    {36, QT_TRANSLATE_NOOP("CPLDataConverter", "ISUZU")},
    {37, QT_TRANSLATE_NOOP("CPLDataConverter", "Soueast")},
    {38, QT_TRANSLATE_NOOP("CPLDataConverter", "Chana")},
    {39, QT_TRANSLATE_NOOP("CPLDataConverter", "Foton")},
    {40, QT_TRANSLATE_NOOP("CPLDataConverter", "Xiali")},
    {41, QT_TRANSLATE_NOOP("CPLDataConverter", "Benz")},
    {42, QT_TRANSLATE_NOOP("CPLDataConverter", "FAW")},
    {43, QT_TRANSLATE_NOOP("CPLDataConverter", "Naveco")},
    {44, QT_TRANSLATE_NOOP("CPLDataConverter", "Lifan")},
    {45, QT_TRANSLATE_NOOP("CPLDataConverter", "Besturn")},
    {46, QT_TRANSLATE_NOOP("CPLDataConverter", "Crown")},
    {47, QT_TRANSLATE_NOOP("CPLDataConverter", "Renault")},
    {48, QT_TRANSLATE_NOOP("CPLDataConverter", "JMC")},
    {49, QT_TRANSLATE_NOOP("CPLDataConverter", "MG")},
    {50, QT_TRANSLATE_NOOP("CPLDataConverter", "Kama")},
    {51, QT_TRANSLATE_NOOP("CPLDataConverter", "Zotye")},
    {52, QT_TRANSLATE_NOOP("CPLDataConverter", "Changhe")},
    {53, QT_TRANSLATE_NOOP("CPLDataConverter", "Xmkinglong")},
    {54, QT_TRANSLATE_NOOP("CPLDataConverter", "Huizhong")},
    {55, QT_TRANSLATE_NOOP("CPLDataConverter", "Szkinglong")},
    {56, QT_TRANSLATE_NOOP("CPLDataConverter", "Higer")},
    {57, QT_TRANSLATE_NOOP("CPLDataConverter", "Yutong")},
    {58, QT_TRANSLATE_NOOP("CPLDataConverter", "CNHTC")},
    {59, QT_TRANSLATE_NOOP("CPLDataConverter", "BeiBen")},
    {60, QT_TRANSLATE_NOOP("CPLDataConverter", "Xingma")},
    {61, QT_TRANSLATE_NOOP("CPLDataConverter", "Yuejin")},
    {62, QT_TRANSLATE_NOOP("CPLDataConverter", "Huanghai")},
    {-1, QT_TRANSLATE_NOOP("CPLDataConverter", "All")},
};

// Returns the text of the first row whose code matches, or nullptr when none does. N is deduced
// from the array reference, so a table can gain rows without any count being updated, and the loop
// always covers exactly the declared rows.
template <std::size_t N>
const char* Find(const CodeText (&table)[N], int code)
{
    for (const CodeText& row : table) {
        // Exact integer equality only: no range or default row is consulted, so a neighbouring
        // code never matches.
        if (row.code == code)
            return row.text;
    }
    // nullptr is the only not-found signal. Lookup and GenderToString test for it, and
    // CountrySourceText passes it straight to its caller.
    return nullptr;
}

// The translated text of the code, or `missing` (untranslated) when the
// table does not list it.
template <std::size_t N>
QString Lookup(const CodeText (&table)[N], int code, const char* missing = "")
{
    // One scan settles both questions: the pointer found here decides between translation and the
    // default, and it is then passed to translate() without a second search.
    const char* text = Find(table, code);
    // translate() returns the source text unchanged when no translation is loaded, so without a
    // translation file the table literal is shown. The missing text skips translation, so a
    // default such as "--" looks the same in every language.
    return text ? QCoreApplication::translate(kPLDataConverterContext, text) : QString::fromLatin1(missing);
}

} // namespace

// Example: 1 gives the translation of Yellow, 255 gives Others, and 9 gives an empty string.
QString CPLDataConverter::PlateColorToString(const int& code)
{
    return Lookup(kPlateColors, code);
}

// Example: 17 gives Great Britain, translated; 56 falls in a gap and gives an empty string.
QString CPLDataConverter::CountryToString(const int& code)
{
    return Lookup(kCountries, code);
}

// Returns the untranslated literal rather than a QString, or nullptr for an unlisted code, so
// callers must check for null before use. Repeated calls with the same code return the same table
// pointer.
const char* CPLDataConverter::CountrySourceText(int code)
{
    return Find(kCountries, code);
}

// Example: 7 is unlisted, so the first Find fails, code 2 is looked up instead, and the translated
// "--" is returned. Such codes cost two scans of the table.
QString CPLDataConverter::GenderToString(const int& code)
{
    // Unknown codes read as "not given", translated like the others.
    return Lookup(kGenders, Find(kGenders, code) ? code : 2);
}

// Example: 0 gives Enter, -1 gives All, and 5 gives the literal "--".
QString CPLDataConverter::DirectionToString(const int& code)
{
    return Lookup(kDirections, code, "--");
}

// Example: 3 gives Exception Vehicle and 4 gives an empty string.
QString CPLDataConverter::VehicleListTypeToString(const int& code)
{
    return Lookup(kVehicleListTypes, code);
}

// Example: 2 gives Manual and -1 gives All.
QString CPLDataConverter::ReleaseTypeToString(const int& code)
{
    return Lookup(kReleaseTypes, code);
}

// Unlike most converters here, this one takes the code by value. Example: -1 gives UnRecognize, -2
// gives All, and 11 gives an empty string.
QString CPLDataConverter::VehicleTypeToString(int code)
{
    return Lookup(kVehicleTypes, code);
}

// Example: 0 gives Others, 255 gives UnRecognize, and 20 gives an empty string.
QString CPLDataConverter::VehicleColorToString(int code)
{
    return Lookup(kVehicleColors, code);
}

// Example: 3 gives BMW and 63 gives an empty string.
QString CPLDataConverter::VehicleBrandToString(int code)
{
    return Lookup(kBrands, code);
}

// Example: 2 gives Free; -1 gives an empty string, because this table has no All row.
QString CPLDataConverter::ChargeRuleTypeToString(const int& code)
{
    return Lookup(kChargeRuleTypes, code);
}

// Example: 60102 gives BlackList and 2 gives an empty string.
QString CPLDataConverter::ParkingAlarmTypeToString(const int& code)
{
    return Lookup(kParkingAlarmTypes, code);
}

} // namespace ParkingLot

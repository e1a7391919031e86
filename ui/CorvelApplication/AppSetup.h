#pragma once

#include <QString>

namespace ParkingLot {

// The application's start-up steps before anything is shown: the settings
// file, the skin with its style sheets, and the language. Each runs on the
// GUI thread and none stops start-up when it fails.
class CAppSetup {
public:
    // Upgrade and load "KRDSetup.xml", and let Datawick load the same file.
    static void InitConfig();
    // Loads the skin plug-in named by the settings key Skin ("Flatveneer" when absent).
    static bool LoadSkin();
    // Applies the style "CCorvelStyle" when it exists and the skin's style sheets.
    static void LoadStyle();
    // Loads the language plug-in "Tonguebox" from the program folder.
    static bool LoadLanguage();
    // Initialises the language manager and hands its codec and locale to the toolkit.
    static void InitLanguage();
};

} // namespace ParkingLot

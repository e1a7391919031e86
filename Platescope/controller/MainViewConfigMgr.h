#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QString>

#include <vector>

namespace Platescope {

class MainViewConfigItem;

// The plug-in's settings file "MainViewPluginSetup.xml" of the program
// folder: five settings of the main view, loaded once, asked by index, and
// written back one value at a time into the file (never created here). The
// getters answer what was loaded; a write is seen after the next load.
// GUI thread only.
class CMainViewConfigMgr : public CorvelGUIToolkit::CUiSingleton<CMainViewConfigMgr> {
public:
    enum Setting {
        MaxViewNumberForAllMainStream = 0,
        LicensePlateViewFullScreen = 1,
        SecondViewFullScreen = 2,
        ThirdViewFullScreen = 3,
        ForthViewFullScreen = 4,
    };

    CMainViewConfigMgr();
    ~CMainViewConfigMgr();

    // Appends the file's settings to those loaded before and remembers the
    // path; false (nothing changed) when the file cannot be read as XML.
    bool LoadConfig(const QString& path);

    // The element name of a setting; empty for another index.
    static QString GetItemName(int index);
    // The first loaded item of that setting, or null.
    MainViewConfigItem* FindItem(int index) const;

    int GetMaxViewNumberForAllMainStream() const; // 9 when not loaded
    bool IsLicensePlateViewFullScreen() const;
    bool IsSecondViewFullScreen() const;
    bool IsThirdViewFullScreen() const;
    bool IsForthViewFullScreen() const;

    bool SetLicensePlateViewFullScreen(bool on);
    bool SetSecondViewFullScreen(bool on);
    bool SetThirdViewFullScreen(bool on);
    bool SetForthViewFullScreen(bool on);

    // Writes the value into the first element of the setting in the file
    // last loaded, which is replaced whole (a failed save leaves it as it
    // was); false without such a file or element.
    bool SetItemValue(int index, const QString& value);

private:
    bool IsOn(int index) const;
    void ClearItems();

    QString m_strPath;
    std::vector<MainViewConfigItem*> m_vecItems;
};

} // namespace Platescope

#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QString>

namespace ParkingLot {

class ILayoutPlugin;
class IClientMainWindowAPI;
class IClientTitleAPI;
class IClientTabSceneAPI;

// Hands out the layout interfaces of the main frame and the title bars: the
// ones of the layout plug-in the client setting "Layout" names, else the
// built-in ones. GUI thread only.
class CLayoutManager : public CorvelGUIToolkit::CUiSingleton<CLayoutManager> {
    friend class CorvelGUIToolkit::CUiSingleton<CLayoutManager>;

public:
    virtual ~CLayoutManager();

    virtual IClientMainWindowAPI* GetMainWindowAPI();
    virtual IClientTitleAPI* GetTitleAPI();
    virtual IClientTabSceneAPI* GetTabSceneAPI();
    // Not supported: reports the assertion and answers null.
    virtual void* GetExtraAPI();

    // Puts interfaces in place as a plug-in does (null keeps a default).
    void SetInterfaces(IClientMainWindowAPI* mainWindow, IClientTitleAPI* title, IClientTabSceneAPI* tabScene);

    void Init();
    void UnInit();
    bool IsInitialised() const { return m_bInit; }

    // The first plug-in file of the folder whose interface lists the name
    // (case-sensitive); null without one.
    static ILayoutPlugin* LoadLayoutPlugin(const QString& name, const QString& folder);
    static QString PluginFolder();

private:
    CLayoutManager();

    bool m_bInit = false;
    IClientMainWindowAPI* m_pMainWindowAPI = nullptr;
    IClientTitleAPI* m_pTitleAPI = nullptr;
    IClientTabSceneAPI* m_pTabSceneAPI = nullptr;
    void* m_pExtraAPI = nullptr;
};

} // namespace ParkingLot

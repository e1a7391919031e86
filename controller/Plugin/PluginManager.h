#pragma once

#include "controller/Plugin/PluginAppParam.h"
#include "logical/Common/BaseManager.h"
#include "logical/Common/ObserverableWrap.h"

#include <Plinth/RunnableMethod.h>
#include <Plinth/Singleton.h>
#include <tessel/PluginManagerObserver.h>

#include <map>
#include <string>
#include <vector>

class QDir;

namespace tessel {

class IClientAppPluginAPI;
class IUIItemProvider;

// Loads the application plug-ins of the plug-in list, hands each the
// console's manager interfaces, initialises it and keeps it until shut-down.
// Runs on the thread that created it (the GUI thread), which also runs every
// plug-in operation; progress notifications run on the notification loop.
// Kept plug-ins and their libraries are never freed.
class CPluginManager final : public ParkingLot::CBaseManager,
                       public ParkingLot::CObserverableWrap<CPluginManager, CPluginManagerObserver>,
                       public Plinth::CSingleton<CPluginManager> {
    friend class Plinth::CSingleton<CPluginManager>;
    CPluginManager();

public:
    using Plinth::CSingleton<CPluginManager>::Instance;
    using UIItemMap = std::map<std::string, IUIItemProvider*>;

    ~CPluginManager();

    // The list file: the program folder's "Plugin.xml".
    static std::string GetPluginListPath();

    // Tries every entry in order; a file name must stay inside the program
    // folder. `params` runs parallel to `names`; `dir` is not used.
    void LoadAppPlugins(const std::vector<std::string>& names, const std::vector<PluginAppParam>& params,
                        const QDir& dir);
    // DestroyUI, then Uninitialize, for each kept plug-in in load order;
    // then forgets them and their parameters (the UI items stay).
    void UnloadAppPlugins();

    void GetPlugins(std::vector<IClientAppPluginAPI*>& plugins, std::vector<PluginAppParam>& params) const;
    // The plug-ins in load order (the form the view store takes).
    std::vector<IClientAppPluginAPI*> GetPlugins() const;
    IClientAppPluginAPI* FindPlugin(const std::string& name) const;
    void GetUIItemNames(std::vector<std::string>& names) const;
    UIItemMap GetUIItems() const;
    IUIItemProvider* FindUIItem(const std::string& name) const;

private:
    bool DoInit() override;
    bool DoUninit() override;

    void PostNotify(const std::string& name, int success, int position, int count);
    void DoNotify(const CPluginManagerObserver::Param& param);

    std::vector<IClientAppPluginAPI*> m_vecPlugins;
    std::vector<PluginAppParam> m_vecParams;
    UIItemMap m_mapUIItems;
    Plinth::CScopedRunnableMethodFactory<CPluginManager> m_notifyFactory{this};
};

} // namespace tessel

/*
 * Chooses the layout interfaces at Init: when the value of the client setting kLayoutKey is a key
 * of a plug-in in the plug-in folder, that plug-in's interfaces replace the stored ones. Each
 * getter answers the stored interface or, when it is null, a built-in default that is made on
 * first use and never deleted.
 */
#include "ui/MainWindow/LayoutManager/LayoutManager.h"

#include "ui/CorvelApplication/ClientConfig.h"
#include "ui/CorvelApplication/ClientConfigManager.h"
#include "ui/MainWindow/LayoutManager/DefaultClientMainWindowAPI.h"
#include "ui/MainWindow/LayoutManager/DefaultClientTabSceneAPI.h"
#include "ui/MainWindow/LayoutManager/DefaultClientTitleAPI.h"
#include "ui/MainWindow/LayoutManager/ILayoutPlugin.h"

#include <CorvelGUIToolkit/TargetPath.h>
#include <Plinth/Assert.h>

#include <QDir>
#include <QPluginLoader>

namespace ParkingLot {

namespace {

constexpr int kLayoutKey = 7;

template <class T>
T* Default()
{
    // Lives until the program ends, like a plug-in's interfaces.
    static T* instance = new T;
    return instance;
}

// Null when the object is not a layout plug-in or when its keys lack the name;
// QStringList::contains compares exactly and case-sensitively.
ILayoutPlugin* Matching(QObject* instance, const QString& name)
{
    ILayoutPlugin* plugin = qobject_cast<ILayoutPlugin*>(instance);
    return plugin && plugin->GetKeys().contains(name) ? plugin : nullptr;
}

} // namespace

CLayoutManager::CLayoutManager() = default;
CLayoutManager::~CLayoutManager() = default;

QString CLayoutManager::PluginFolder()
{
    return CorvelGUIToolkit::GetTargetPath() + QStringLiteral("/plugins/layouts/");
}

void CLayoutManager::Init()
{
    // A second Init without UnInit keeps the interfaces chosen the first time.
    if (m_bInit)
        return;
    if (CClientConfig* config = CClientConfigManager::Instance()->GetClientConfig(kLayoutKey)) {
        // Without a matching plug-in the stored pointers stay as they were; a null interface from
        // the plug-in leaves that getter on its default.
        if (ILayoutPlugin* plugin = LoadLayoutPlugin(config->GetValue(), PluginFolder())) {
            m_pMainWindowAPI = plugin->GetMainWindowAPI();
            m_pTitleAPI = plugin->GetTitleAPI();
            m_pTabSceneAPI = plugin->GetTabSceneAPI();
            m_pExtraAPI = plugin->GetExtraAPI();
        }
    }
    m_bInit = true;
}

void CLayoutManager::SetInterfaces(IClientMainWindowAPI* mainWindow, IClientTitleAPI* title,
                                   IClientTabSceneAPI* tabScene)
{
    m_pMainWindowAPI = mainWindow;
    m_pTitleAPI = title;
    m_pTabSceneAPI = tabScene;
}

void CLayoutManager::UnInit()
{
    // Only the flag is cleared, so the interfaces stay in place and a later Init may replace them.
    m_bInit = false;
}

IClientMainWindowAPI* CLayoutManager::GetMainWindowAPI()
{
    return m_pMainWindowAPI ? m_pMainWindowAPI : Default<CDefaultClientMainWindowAPI>();
}

IClientTitleAPI* CLayoutManager::GetTitleAPI()
{
    return m_pTitleAPI ? m_pTitleAPI : Default<CDefaultClientTitleAPI>();
}

IClientTabSceneAPI* CLayoutManager::GetTabSceneAPI()
{
    return m_pTabSceneAPI ? m_pTabSceneAPI : Default<CDefaultClientTabSceneAPI>();
}

void* CLayoutManager::GetExtraAPI()
{
    PLINTH_ASSERT(0);
    return nullptr;
}

ILayoutPlugin* CLayoutManager::LoadLayoutPlugin(const QString& name, const QString& folder)
{
    // A null name loads nothing, while an empty name still scans the folder.
    if (name.isNull())
        return nullptr;
    const QDir dir(folder);
    // The list is unsorted, so when several files match, directory order decides which one wins.
    const QStringList files = dir.entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Unsorted);
    for (const QString& file : files) {
        QPluginLoader loader(QDir::cleanPath(folder + QLatin1Char('/') + file));
        // When the library is already loaded, its instance is only checked, and the library is
        // left loaded.
        if (loader.isLoaded()) {
            if (ILayoutPlugin* plugin = Matching(loader.instance(), name))
                return plugin;
            continue;
        }
        if (!loader.load())
            continue;
        if (ILayoutPlugin* plugin = Matching(loader.instance(), name))
            return plugin;
        // A library that loads but does not match is unloaded again. A matching one stays loaded,
        // since the loader's destructor does not unload it and its interfaces must outlive the
        // loader.
        loader.unload();
    }
    return nullptr;
}

} // namespace ParkingLot

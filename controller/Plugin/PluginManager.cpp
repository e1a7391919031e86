/*
 * Loads the application plug-ins named in Plugin.xml. For each entry, LoadAppPlugins checks the
 * file name and reads the declared interface from metadata. It then creates the instance, hands it
 * the console's managers from the interface set and initializes it. Finally it records the plug-in
 * with its parameters and its UI item names. Every entry, loaded or not, posts one progress notice
 * (name, success, position, count) to the shared notification loop, which later calls DoNotify to
 * inform observers. DoUninit tears the plug-ins down in load order and empties both parallel
 * lists.
 */
#include "controller/Plugin/PluginManager.h"

#include "controller/Plugin/PluginListParser.h"
#include "logical/Common/InterfaceSet.h"

#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <tessel/IClientAppPluginAPI.h>
#include <tessel/IUIItemProvider.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>

namespace tessel {

namespace {

constexpr const char* kLogger = "PluginManager";

QString ToQString(const std::string& text)
{
    // Turns list entries from the local 8-bit encoding into file names.
    return QString::fromLocal8Bit(text.c_str(), static_cast<int>(text.size()));
}

// A list entry names a file of the program folder: an absolute name or a
// ".." component would reach outside it.
bool StaysInProgramFolder(const QString& name)
{
    // Example: "a/../../x.so" splits into a, .., .., x.so and is refused, while "sub/x.so" passes.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

// The library declares the interface in its metadata, read without loading
// it, so a library of another kind runs no code in the console.
enum class Declared { Interface, OtherInterface, NoPlugin };

Declared ReadDeclaration(const QPluginLoader& loader)
{
    // metaData reads the embedded JSON without loading the library; an empty object means the file
    // is missing or is not a Qt plug-in.
    const QJsonObject meta = loader.metaData();
    if (meta.isEmpty())
        return Declared::NoPlugin;
    // The IID string must match exactly the one IClientAppPluginAPI was declared with.
    if (meta.value(QStringLiteral("IID")).toString() != QLatin1String(qobject_interface_iid<IClientAppPluginAPI*>()))
        return Declared::OtherInterface;
    return Declared::Interface;
}

} // namespace

CPluginManager::CPluginManager() = default;
CPluginManager::~CPluginManager() = default;

std::string CPluginManager::GetPluginListPath()
{
    // The list lies in the target-path folder and is converted to the 8-bit string that the parser
    // opens.
    return CorvelGUIToolkit::ConvertFromUnicode(CorvelGUIToolkit::GetTargetPath() + QStringLiteral("Plugin.xml"));
}

bool CPluginManager::DoInit()
{
    const QDir dir(QCoreApplication::applicationDirPath());
    const CPluginListParser parser(GetPluginListPath());
    std::vector<std::string> appNames;
    std::vector<PluginAppParam> appParams;
    std::vector<std::string> managerNames;
    parser.GetPluginLists(appNames, appParams, managerNames);
    LoadAppPlugins(appNames, appParams, dir);
    // True whatever happened to the entries; each failure is only logged and notified.
    return true;
}

bool CPluginManager::DoUninit()
{
    UnloadAppPlugins();
    return true;
}

void CPluginManager::LoadAppPlugins(const std::vector<std::string>& names, const std::vector<PluginAppParam>& params,
                                    const QDir&)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    const int count = static_cast<int>(names.size());
    if (count == 0) {
        // Releases whoever waits for the last entry.
        PostNotify(std::string(), 1, 1, 1);
        return;
    }

    ParkingLot::CInterfaceSet& set = ParkingLot::CInterfaceSet::Instance();
    // File names are appended directly to this folder, as "Plugin.xml" is in GetPluginListPath.
    const QString folder = CorvelGUIToolkit::GetTargetPath();
    for (int i = 0; i < count; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        const QString fileName = ToQString(name);
        if (!StaysInProgramFolder(fileName)) {
            PLINTH_LOG_FATAL(kLogger, "Failed to load library,  %s", name.c_str());
            // Positions are 1-based: of three entries, the second reports position 2 of count 3,
            // so the last notice carries position == count whatever its outcome.
            PostNotify(name, 0, i + 1, count);
            continue;
        }

        // The loader only holds the file name here; nothing is loaded until instance() below.
        QPluginLoader loader(folder + fileName);
        const Declared declared = ReadDeclaration(loader);
        if (declared == Declared::NoPlugin) {
            PLINTH_LOG_FATAL(kLogger, "Failed to load library,  %s", name.c_str());
            PostNotify(name, 0, i + 1, count);
            continue;
        }
        if (declared == Declared::OtherInterface) {
            PLINTH_LOG_FATAL(kLogger, "Failed to cast to IClientAppPluginAPI, %s", name.c_str());
            PostNotify(name, 0, i + 1, count);
            continue;
        }
        // The library's own JSON block under "MetaData" supplies the name and version for the log
        // only; missing keys log empty strings.
        const QJsonObject own = loader.metaData().value(QStringLiteral("MetaData")).toObject();
        PLINTH_LOG_INFO(kLogger, "Loading plugin %s: %s %s", name.c_str(),
                        own.value(QStringLiteral("name")).toString().toUtf8().constData(),
                        own.value(QStringLiteral("version")).toString().toUtf8().constData());

        // instance() loads the library and creates its root object, and gives null when either
        // step fails.
        QObject* instance = loader.instance();
        if (!instance) {
            PLINTH_LOG_FATAL(kLogger, "Failed to load library,  %s", name.c_str());
            PostNotify(name, 0, i + 1, count);
            continue;
        }
        auto* plugin = qobject_cast<IClientAppPluginAPI*>(instance);
        if (!plugin) {
            // unload drops the instance created above before the entry is skipped.
            loader.unload();
            PLINTH_LOG_FATAL(kLogger, "Failed to cast to IClientAppPluginAPI, %s", name.c_str());
            PostNotify(name, 0, i + 1, count);
            continue;
        }

        // The managers are handed in before Initialize and CreateUI run.
        plugin->SetSystemManager(set.GetSystemManager());
        plugin->SetLogManager(set.GetLogManager());
        plugin->SetUserManager(set.GetUserManager());
        plugin->SetCmsManager(set.GetCmsManager());
        plugin->SetSMSManager(set.GetSMSManager());
        plugin->SetStorageServerManager(set.GetStorageServerManager());
        plugin->SetEventServerManager(set.GetEventServerManager());
        plugin->SetNVRServerManager(set.GetNVRServerManager());
        plugin->SetCVRServerManager(set.GetCVRServerManager());

        if (!plugin->Initialize()) {
            loader.unload();
            PLINTH_LOG_FATAL(kLogger, "Failed to initialize plugin, %s", name.c_str());
            PostNotify(name, 0, i + 1, count);
            continue;
        }
        // Item names are added only after a successful Initialize; a plug-in without a provider
        // adds none.
        if (IUIItemProvider* provider = plugin->GetUIItemProvider()) {
            std::vector<std::string> itemNames;
            provider->GetItemNames(itemNames);
            for (const std::string& itemName : itemNames)
                m_mapUIItems.emplace(itemName, provider); // the first provider keeps a name
        }
        plugin->CreateUI();
        m_vecPlugins.push_back(plugin);
        // When params is shorter than names, the missing positions get default parameters (drag
        // false), so both lists keep the same length.
        m_vecParams.push_back(i < static_cast<int>(params.size()) ? params[static_cast<std::size_t>(i)]
                                                                   : PluginAppParam());
        PostNotify(name, 1, i + 1, count);
        // The loader goes; the library stays loaded.
    }
}

void CPluginManager::UnloadAppPlugins()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // Each plug-in loses its UI before it is uninitialized. The libraries are not unloaded here,
    // and the item map keeps its providers.
    for (IClientAppPluginAPI* plugin : m_vecPlugins) {
        plugin->DestroyUI();
        plugin->Uninitialize();
    }
    // The two lists are handed out side by side: emptying one alone would
    // pair a later load's plug-ins with earlier parameters.
    m_vecPlugins.clear();
    m_vecParams.clear();
}

void CPluginManager::GetPlugins(std::vector<IClientAppPluginAPI*>& plugins, std::vector<PluginAppParam>& params) const
{
    plugins = m_vecPlugins;
    params = m_vecParams;
}

std::vector<IClientAppPluginAPI*> CPluginManager::GetPlugins() const
{
    return m_vecPlugins;
}

IClientAppPluginAPI* CPluginManager::FindPlugin(const std::string& name) const
{
    for (IClientAppPluginAPI* plugin : m_vecPlugins) {
        // The first plug-in whose GetName matches wins; the result is null when none matches,
        // including before DoInit.
        if (plugin->GetName() == name)
            return plugin;
    }
    return nullptr;
}

void CPluginManager::GetUIItemNames(std::vector<std::string>& names) const
{
    names.clear();
    names.reserve(m_mapUIItems.size());
    // Names come in the map's iteration order, one per entry, since emplace never stored a name
    // twice.
    for (const auto& item : m_mapUIItems)
        names.push_back(item.first);
}

CPluginManager::UIItemMap CPluginManager::GetUIItems() const
{
    // Returned by value, so later loads do not change the caller's copy.
    return m_mapUIItems;
}

IUIItemProvider* CPluginManager::FindUIItem(const std::string& name) const
{
    const auto it = m_mapUIItems.find(name);
    // Null for a name that no loaded provider declared.
    return it == m_mapUIItems.end() ? nullptr : it->second;
}

void CPluginManager::PostNotify(const std::string& name, int success, int position, int count)
{
    CPluginManagerObserver::Param param;
    param.kind = 0;
    param.name = name;
    param.success = success;
    param.position = position;
    param.count = count;
    // Observers hear of the entry later, when the notification loop runs the task, not during this
    // call.
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        m_notifyFactory.NewRunnableMethod(&CPluginManager::DoNotify, param));
}

void CPluginManager::DoNotify(const CPluginManagerObserver::Param& param)
{
    NotifyObservers(&CPluginManagerObserver::OnPluginManagerState, param);
}

} // namespace tessel

/*
 * Keeps the settings file's top-level elements as name/value pairs in file order and maps the
 * numeric keys of the header's enum to element names. LoadConfig fills the cache and remembers the
 * path. GetClientConfig scans the cache by name. SetValue edits the file on disk and then the
 * cache, so it needs a successful LoadConfig first.
 */
#include "ui/CorvelApplication/ClientConfigManager.h"

#include "ui/CorvelApplication/ClientConfig.h"

#include <CorvelGUIToolkit/GenericDS.h>

namespace ParkingLot {

namespace {
const QString kValue = QStringLiteral("Value");
}

CClientConfigManager::CClientConfigManager() = default;
CClientConfigManager::~CClientConfigManager() = default;

QString CClientConfigManager::GetKeyName(int key)
{
    // Indexed by key: slot 4 is empty, so GetKeyName(4) returns an empty name and both lookups and
    // writes for it fail.
    static const char* const names[] = {
        "Translator", "Languages", "LogLevel", "VersionType", "", "LogSaveDay", "Skin",
        "Layout", "WebServerEnabled", "WebServerPort", "Minidump", "AssertRelease", "RunMoreClient",
    };
    if (key < 0 || key >= static_cast<int>(sizeof(names) / sizeof(names[0])))
        return QString();
    return QString::fromLatin1(names[key]);
}

bool CClientConfigManager::LoadConfig(const QString& path)
{
    // Cleared before loading, so a failed load leaves an empty cache while the path of an earlier
    // load stays set.
    m_configs.clear();
    CorvelGUIToolkit::CGenericDS doc;
    if (!doc.LoadXML(path))
        return false;
    m_strPath = path;
    for (int i = 0; i < doc.GetChildrenCount(); ++i) {
        const CorvelGUIToolkit::CGenericDS child = doc.GetChild(i);
        m_configs.push_back(std::make_unique<CClientConfig>(child.GetName(), child.GetChildByName(kValue).GetValue()));
    }
    return true;
}

CClientConfig* CClientConfigManager::GetClientConfig(int key) const
{
    const QString name = GetKeyName(key);
    if (name.isEmpty())
        return nullptr;
    for (const auto& config : m_configs)
        if (config->GetName() == name)
            return config.get();
    return nullptr;
}

bool CClientConfigManager::SetValue(int key, const QString& value)
{
    const QString name = GetKeyName(key);
    CorvelGUIToolkit::CGenericDS doc;
    // The file is reloaded on each write, so its other elements are saved back as they stand on
    // disk, not as cached.
    if (name.isEmpty() || m_strPath.isEmpty() || !doc.LoadXML(m_strPath))
        return false;
    const CorvelGUIToolkit::CGenericDS element = doc.GetChildByName(name);
    CorvelGUIToolkit::CGenericDS valueElement = element.GetChildByName(kValue);
    if (valueElement.IsNull() || !valueElement.SetValue(value))
        return false;
    // The file first: the cache never claims a value the file does not hold.
    if (!doc.SaveXML(m_strPath))
        return false;
    // Only an already cached entry is updated; an element added to the file after LoadConfig gets
    // no cache entry.
    if (CClientConfig* config = GetClientConfig(key))
        config->SetValue(value);
    return true;
}

bool CClientConfigManager::IsRunMoreClient() const
{
    const CClientConfig* config = GetClientConfig(RunMoreClient);
    if (!config)
        return false;
    bool ok = false;
    const int value = config->GetValue().toInt(&ok, 10);
    // Only text parsing as the integer 2 counts; "1", empty or non-numeric text give false.
    return ok && value == 2;
}

} // namespace ParkingLot

/*
 * Loads client settings from an XML file into a map from child element name to the text of that
 * child's Value element. Integer keys are turned into those names through GetKeyName, and
 * GetConfigValue looks the name up in the loaded map.
 */
#include <Datawick/ClientConfigManager.h>

#include <CorvelGUIToolkit/GenericDS.h>

// Explicitly instantiates the singleton template for this class in this translation unit.
template class CorvelGUIToolkit::CUiSingleton<Datawick::CClientConfigManager>;

namespace Datawick {

QString CClientConfigManager::GetKeyName(int key)
{
    switch (key) {
    case Translator:
        return QStringLiteral("Translator");
    case Languages:
        return QStringLiteral("Languages");
    default:
        return QString();
    }
}

bool CClientConfigManager::LoadConfigXml(const QString& path)
{
    CorvelGUIToolkit::CGenericDS doc;
    if (!doc.LoadXML(path))
        return false;
    QMap<QString, QString> values;
    for (int i = 0; i < doc.GetChildrenCount(); ++i) {
        const CorvelGUIToolkit::CGenericDS child = doc.GetChild(i);
        // The first child with a given name wins; later children with the same name are ignored.
        if (!values.contains(child.GetName()))
            values.insert(child.GetName(), child.GetChildByName(QStringLiteral("Value")).GetValue());
    }
    // The map is replaced only after a successful load, so a failed load keeps the earlier values.
    m_values = values;
    return true;
}

bool CClientConfigManager::GetConfigValue(int key, QString& value) const
{
    const QString name = GetKeyName(key);
    const auto it = m_values.constFind(name);
    // An unknown key maps to an empty name and returns false, leaving value unchanged.
    if (name.isEmpty() || it == m_values.constEnd())
        return false;
    value = it.value();
    return true;
}

} // namespace Datawick

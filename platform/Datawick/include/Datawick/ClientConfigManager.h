#pragma once

#include <Datawick/Export.h>

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QMap>
#include <QString>

namespace Datawick {

// The UI data library's copy of the client settings file ("KRDSetup.xml"):
// the values of the keys of its key list, as last loaded.
class DATAWICK_API CClientConfigManager : public CorvelGUIToolkit::CUiSingleton<CClientConfigManager> {
public:
    // Key list: 0 "Translator", 1 "Languages".
    enum ConfigKey { Translator = 0, Languages = 1 };

    static QString GetKeyName(int key);

    // Replaces the values by the file's; false (values kept) when the file
    // cannot be loaded. The first element of a name counts.
    bool LoadConfigXml(const QString& path);
    // False when the last loaded file had no element of the key.
    bool GetConfigValue(int key, QString& value) const;

private:
    friend class CorvelGUIToolkit::CUiSingleton<CClientConfigManager>;
    CClientConfigManager() = default;

    QMap<QString, QString> m_values;
};

} // namespace Datawick

extern template class DATAWICK_API CorvelGUIToolkit::CUiSingleton<Datawick::CClientConfigManager>;

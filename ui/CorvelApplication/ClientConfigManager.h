#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QString>

#include <memory>
#include <vector>

namespace ParkingLot {

class CClientConfig;

// The client settings file "KRDSetup.xml": a cache of its settings in file
// order, looked up by key index, and single values written back. GUI thread only.
class CClientConfigManager : public CorvelGUIToolkit::CUiSingleton<CClientConfigManager> {
public:
    enum ConfigKey {
        Translator = 0,
        Languages = 1,
        LogLevel = 2,
        VersionType = 3,
        LogSaveDay = 5,
        Skin = 6,
        Layout = 7,
        WebServerEnabled = 8,
        WebServerPort = 9,
        Minidump = 10,
        AssertRelease = 11,
        RunMoreClient = 12,
    };

    ~CClientConfigManager();

    // The element name of a key; empty for 4 and anything outside 0 to 12.
    static QString GetKeyName(int key);

    bool LoadConfig(const QString& path);
    // The first cached setting named after the key, or null.
    CClientConfig* GetClientConfig(int key) const;
    // Rewrites the key's value in the loaded file and the cache; false (file
    // unchanged) when the file does not load or has no element of the key.
    bool SetValue(int key, const QString& value);
    // RunMoreClient is 2: several consoles may run at once.
    bool IsRunMoreClient() const;

private:
    friend class CorvelGUIToolkit::CUiSingleton<CClientConfigManager>;
    CClientConfigManager();

    std::vector<std::unique_ptr<CClientConfig>> m_configs;
    QString m_strPath;
};

} // namespace ParkingLot

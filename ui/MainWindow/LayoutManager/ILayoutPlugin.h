#pragma once

#include <QStringList>
#include <QtPlugin>

namespace ParkingLot {

class IClientMainWindowAPI;
class IClientTitleAPI;
class IClientTabSceneAPI;

// A layout plug-in: a Qt plug-in in "plugins/layouts" of the program folder,
// chosen by one of its keys through the client setting "Layout". A null
// interface keeps the console's default for it. The interfaces must stay
// valid for the whole run.
class ILayoutPlugin {
public:
    virtual ~ILayoutPlugin() = default;
    virtual QStringList GetKeys() = 0;
    virtual IClientMainWindowAPI* GetMainWindowAPI() = 0;
    virtual IClientTitleAPI* GetTitleAPI() = 0;
    virtual IClientTabSceneAPI* GetTabSceneAPI() = 0;
    virtual void* GetExtraAPI() = 0;
};

} // namespace ParkingLot

#define LOTWARDEN_LAYOUT_PLUGIN_IID "com.Quenmar.ILayoutPlugin/1.0"
Q_DECLARE_INTERFACE(ParkingLot::ILayoutPlugin, LOTWARDEN_LAYOUT_PLUGIN_IID)

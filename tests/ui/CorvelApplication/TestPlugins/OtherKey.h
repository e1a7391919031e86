#pragma once

#include <tessel/ISkinPlugin.h>

#include <QObject>

// A skin plug-in for the search tests: the interface with another key.
class COtherKey : public QObject, public Tessel::ISkinPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Tessel_ISkinPlugin_iid FILE "OtherKey.json")
    Q_INTERFACES(Tessel::ISkinPlugin)

public:
    QStringList keys() const override { return {QStringLiteral("Woodgrain")}; }
    bool SkinPluginOperation(void*) override { return true; }
};

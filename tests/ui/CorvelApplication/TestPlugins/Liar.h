#pragma once

#include <tessel/ISkinPlugin.h>

#include <QObject>

// A skin plug-in for the search tests: metadata that claims a key its object does not answer to.
class CLiar : public QObject, public Tessel::ISkinPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Tessel_ISkinPlugin_iid FILE "Liar.json")
    Q_INTERFACES(Tessel::ISkinPlugin)

public:
    QStringList keys() const override { return {QStringLiteral("Liar")}; }
    bool SkinPluginOperation(void*) override { return true; }
};

#pragma once

#include <tessel/ISkinPlugin.h>

#include <QObject>

// A skin plug-in for the search tests: a key differing only in letter case.
class CCaseKey : public QObject, public Tessel::ISkinPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Tessel_ISkinPlugin_iid FILE "CaseKey.json")
    Q_INTERFACES(Tessel::ISkinPlugin)

public:
    QStringList keys() const override { return {QStringLiteral("flatveneer")}; }
    bool SkinPluginOperation(void*) override { return true; }
};

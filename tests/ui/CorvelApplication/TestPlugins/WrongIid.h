#pragma once

#include <tessel/ISkinPlugin.h>

#include <QObject>

// A skin plug-in for the search tests: another interface that answers to the key.
class CWrongIid : public QObject, public Tessel::ISkinPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.Other.ISkinPlugin/1.0" FILE "WrongIid.json")
    Q_INTERFACES(Tessel::ISkinPlugin)

public:
    QStringList keys() const override { return {QStringLiteral("Flatveneer")}; }
    bool SkinPluginOperation(void*) override { return true; }
};

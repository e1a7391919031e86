#pragma once

#include <QObject>
#include <QtPlugin>

class IOtherPlugin {
public:
    virtual ~IOtherPlugin() = default;
    virtual int Answer() = 0;
};
Q_DECLARE_INTERFACE(IOtherPlugin, "com.Other.IOtherPlugin/1.0")

// A Qt plug-in of another interface; loading it would record its
// construction in the journal.
class OtherIidPlugin : public QObject, public IOtherPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.Other.IOtherPlugin/1.0" FILE "OtherIidPlugin.json")
    Q_INTERFACES(IOtherPlugin)

public:
    OtherIidPlugin();
    int Answer() override { return 42; }
};

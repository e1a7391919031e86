#pragma once

#include <tessel/ISkinPlugin.h>

#include <QObject>

namespace Flatveneer {

// The skin's root object. The skin itself is its resources, registered when
// the library loads; this object only lets the console find the library.
class CFlatveneer : public QObject, public Tessel::ISkinPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Tessel_ISkinPlugin_iid FILE "../Flatveneer.json")
    Q_INTERFACES(Tessel::ISkinPlugin QFactoryInterface)

public:
    explicit CFlatveneer(QObject* parent = nullptr);
    ~CFlatveneer() override;

    QStringList keys() const override;
    bool SkinPluginOperation(void* param) override;
};

} // namespace Flatveneer

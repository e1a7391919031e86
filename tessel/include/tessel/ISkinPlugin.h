#pragma once

#include <tessel/Export.h>

#include <QtCore/qfactoryinterface.h>
#include <QtPlugin>

namespace Tessel {

// The root object of a skin plug-in; loading its library registers the skin's
// style sheets and pictures, the console selects it by its key.
class TESSEL_API ISkinPlugin : public QFactoryInterface {
public:
    ~ISkinPlugin() override;
    virtual bool SkinPluginOperation(void* param) = 0;
};

} // namespace Tessel

#define Tessel_ISkinPlugin_iid "com.Quillon(QX).ISkinPlugin/1.0"
Q_DECLARE_INTERFACE(Tessel::ISkinPlugin, Tessel_ISkinPlugin_iid)

#pragma once

#include <tessel/Export.h>

#include <QtCore/qfactoryinterface.h>
#include <QtPlugin>

namespace Tessel {

// The root object of the language plug-in; the console selects it by its key.
class TESSEL_API ILanguagePlugin : public QFactoryInterface {
public:
    ~ILanguagePlugin() override;
    virtual bool LanguagePluginOperation(void* param) = 0;
};

} // namespace Tessel

#define Tessel_ILanguagePlugin_iid "com.Quillon(QX).ILanguagePlugin/1.0"
Q_DECLARE_INTERFACE(Tessel::ILanguagePlugin, Tessel_ILanguagePlugin_iid)

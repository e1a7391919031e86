#pragma once

#include <tessel/ILanguagePlugin.h>

#include <QObject>

namespace Tonguebox {

// The plug-in's root object: through it the console finds this library by
// interface and key.
class CTonguebox : public QObject, public Tessel::ILanguagePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Tessel_ILanguagePlugin_iid FILE "../Tonguebox.json")
    Q_INTERFACES(Tessel::ILanguagePlugin QFactoryInterface)

public:
    explicit CTonguebox(QObject* parent = nullptr);
    ~CTonguebox() override;

    QStringList keys() const override;
    bool LanguagePluginOperation(void* param) override;
};

} // namespace Tonguebox

#pragma once

#include <Datawick/Export.h>

#include <QString>
#include <QStringList>

namespace Datawick {

// The installation's languages, read from the language list ("Languages")
// of the client settings as last loaded: numbers separated by commas, each
// turned into the language's code (the folder name under "Translation/").
class DATAWICK_API CMultiLanguageConfigManager {
public:
    CMultiLanguageConfigManager();
    ~CMultiLanguageConfigManager();

    // True when the list names more than one language.
    bool CheckIsMultiLanguageVersion() const;
    // The codes in list order; unknown numbers are left out.
    QStringList GetClientLanguages() const;

    // The code of a language number, empty for an unknown one.
    static QString LanguageCode(int language);
};

} // namespace Datawick

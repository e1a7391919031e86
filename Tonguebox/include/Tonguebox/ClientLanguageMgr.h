#pragma once

#include <Tonguebox/Export.h>

#include <CorvelGUIToolkit/UiSingleton.h>
#include <tessel/TranslationLanguage.h>

#include <QImage>
#include <QList>
#include <QLocale>
#include <QPixmap>
#include <QString>

#include <future>

class QTranslator;

namespace Tonguebox {

// Decides the console's language at start-up: locale, font, the translations
// of English and of the configured language, and the splash picture. GUI
// thread only; the console calls it after the skin is loaded.
class TONGUEBOX_API CClientLanguageMgr : public CorvelGUIToolkit::CUiSingleton<CClientLanguageMgr> {
public:
    using LanguageType = Tessel::tagTranslationLanguage::LanguageType;

    ~CClientLanguageMgr();

    bool Init();
    void Unint();

    QString GetCurrentLanguage() const;
    QLocale GetLocale() const;
    QPixmap GetSplashPixmap() const;
    QList<LanguageType> GetClientLanguages() const;
    bool CheckIsMultiLanguageVersion() const;
    static QString ConvertType(LanguageType type);

private:
    friend class CorvelGUIToolkit::CUiSingleton<CClientLanguageMgr>;
    CClientLanguageMgr();

    void InstallTranslations(const QString& folder);
    void LoadPixmap(const QString& language);

    bool m_bInit = false;
    QLocale m_locale;
    // The splash picture is decoded off the GUI thread while the log-in
    // dialog is up (the splash shows only after the log-in) and becomes a
    // pixmap when first asked for.
    mutable std::future<QImage> m_splashImage;
    mutable QPixmap m_splashPixmap;
    QList<QTranslator*> m_translators;
    QString m_strCurrentLanguage;
};

} // namespace Tonguebox

extern template class TONGUEBOX_API CorvelGUIToolkit::CUiSingleton<Tonguebox::CClientLanguageMgr>;

/*
 * Reads the configured language once and sets the locale, plus an application font for "ko" and
 * "th". It then installs a translator for each .qm file in the English folder and in the
 * language's folder, owning them until destruction. The splash picture is decoded on the thread
 * pool and becomes a pixmap on first request. The offered languages are parsed from a
 * comma-separated setting.
 */
#include <Tonguebox/ClientLanguageMgr.h>

#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <Datawick/ClientConfigManager.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QStringList>
#include <QThreadPool>
#include <QTranslator>

#include <memory>

// Instantiates the singleton template here, matching the header's extern declaration, so the
// library exports the one copy.
template class CorvelGUIToolkit::CUiSingleton<Tonguebox::CClientLanguageMgr>;

namespace Tonguebox {

namespace {

// Indexed by a language type's numeric value; for example, 3 gives "Dutch".
const char* const kLanguageNames[] = {
    "English", "Chinese", "Greek", "Dutch", "Czech", "Slovak", "French", "Italian", "Russian",
    "Korean", "Thai", "Traditional_Chinese", "Malaysia", "Hebrew", "Bulgarian", "Portuguese", "Spainish",
    "Polish", "Hungarian", "German", "Croatian", "Finnish", "Vietnamese", "Japanese", "Turkish", "Danish",
    "Romanian",
};

void UseFont(const QString& family)
{
    QFont font(family, 9);
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    QApplication::setFont(font);
}

} // namespace

CClientLanguageMgr::CClientLanguageMgr() = default;

CClientLanguageMgr::~CClientLanguageMgr()
{
    qDeleteAll(m_translators);
    m_translators.clear();
    m_bInit = false;
}

bool CClientLanguageMgr::Init()
{
    // Repeated calls do nothing until Unint, which only clears this flag, so a later Init installs
    // each folder's translators again.
    if (m_bInit)
        return true;

    QString language;
    // If the setting cannot be read, the language held from before is kept.
    if (Datawick::CClientConfigManager::Instance()->GetConfigValue(Datawick::CClientConfigManager::Translator, language))
        m_strCurrentLanguage = language;
    m_locale = QLocale(m_strCurrentLanguage);

    // These scripts need a font of their own.
    if (m_strCurrentLanguage == QLatin1String("ko"))
        UseFont(QStringLiteral("Batang"));
    else if (m_strCurrentLanguage == QLatin1String("th"))
        UseFont(QStringLiteral("Tahoma"));

    // English first, so the language's own texts take precedence and English fills the gaps.
    InstallTranslations(QStringLiteral("Translation/en_us"));
    InstallTranslations(QStringLiteral("Translation/") + m_strCurrentLanguage);

    LoadPixmap(m_strCurrentLanguage);
    m_bInit = true;
    return true;
}

void CClientLanguageMgr::InstallTranslations(const QString& folder)
{
    const QString path = CorvelGUIToolkit::GetTargetPath() + folder + QLatin1Char('/');
    const QStringList files = QDir(path).entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::NoSort);
    for (const QString& file : files) {
        auto* translator = new QTranslator();
        translator->load(file, path);
        QCoreApplication::installTranslator(translator);
        m_translators.append(translator);
    }
}

namespace {
const char kSplashPicture[] = ":/ParkingLot/Images/ParkingLot/LoadingBgEnglish.png";
} // namespace

void CClientLanguageMgr::LoadPixmap(const QString& /*language*/)
{
    // A cleared pixmap makes GetSplashPixmap take the new decoding; the language argument is
    // unused, so the picture is always the same.
    m_splashPixmap = QPixmap();
    // On Qt's global pool, which the application waits for before it goes:
    // the decoding never outlives the image readers it uses.
    auto decoded = std::make_shared<std::promise<QImage>>();
    m_splashImage = decoded->get_future();
    // The promise sits behind a shared pointer because the pool takes a copyable callable and
    // std::promise can only be moved.
    QThreadPool::globalInstance()->start([decoded] { decoded->set_value(QImage(QString::fromLatin1(kSplashPicture))); });
}

void CClientLanguageMgr::Unint()
{
    m_bInit = false;
}

QString CClientLanguageMgr::GetCurrentLanguage() const
{
    return m_strCurrentLanguage;
}

QLocale CClientLanguageMgr::GetLocale() const
{
    return m_locale;
}

QPixmap CClientLanguageMgr::GetSplashPixmap() const
{
    if (m_splashImage.valid()) {
        // The first call blocks until the pool has decoded the picture; get() leaves the future
        // invalid, so later calls return the cached pixmap.
        const QImage image = m_splashImage.get();
        // A missing picture is logged as the skin's look-up does.
        m_splashPixmap = image.isNull() ? CorvelGUIToolkit::SkinPixmap(QString::fromLatin1(kSplashPicture))
                                        : QPixmap::fromImage(image);
    }
    return m_splashPixmap;
}

QList<CClientLanguageMgr::LanguageType> CClientLanguageMgr::GetClientLanguages() const
{
    QList<LanguageType> languages;
    QString value;
    if (!Datawick::CClientConfigManager::Instance()->GetConfigValue(Datawick::CClientConfigManager::Languages, value))
        return languages;
    // Empty or non-numeric parts parse as 0, so "1,,3" gives types 1, 0, 3; an unreadable setting
    // gives an empty list.
    const QStringList parts = value.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString& part : parts)
        languages.append(static_cast<LanguageType>(part.toUInt()));
    return languages;
}

bool CClientLanguageMgr::CheckIsMultiLanguageVersion() const
{
    // True when no languages are configured, as well as for two or more.
    return GetClientLanguages().size() != 1;
}

QString CClientLanguageMgr::ConvertType(LanguageType type)
{
    const auto index = static_cast<unsigned int>(type);
    if (index >= sizeof(kLanguageNames) / sizeof(kLanguageNames[0]))
        return QString();
    return QString::fromLatin1(kLanguageNames[index]);
}

} // namespace Tonguebox

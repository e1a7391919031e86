/*
 * Turns the client's Languages setting, a comma-separated list of language numbers, into language
 * codes through a fixed table indexed by number. Parts that are not integers or that fall outside
 * the table are dropped, and a missing setting yields an empty list. More than one resulting code
 * marks the client as multi-language.
 */
#include <Datawick/ClientConfigManager.h>
#include <Datawick/MultiLanguageConfigManager.h>

#include <iterator>

namespace Datawick {

namespace {

// By language number, as the settings' list counts them.
const char* const kLanguageCodes[] = {
    "en_us", "zh_cn", "el_gr", "nl_nl", "cs_cz", "sk_sk", "fr_fr", "it_it", "ru_ru",
    "ko",    "th",    "zh_tw", "ms_my", "he_il", "bg_bg", "pt_pt", "es_es", "pl_pl",
    "hu_hu", "de_de", "hr_hr", "fi_fi", "vi_vn", "ja_jp", "tr_tr", "da_dk", "ro_ro",
};

} // namespace

CMultiLanguageConfigManager::CMultiLanguageConfigManager() = default;

CMultiLanguageConfigManager::~CMultiLanguageConfigManager() = default;

bool CMultiLanguageConfigManager::CheckIsMultiLanguageVersion() const
{
    return GetClientLanguages().size() > 1;
}

QStringList CMultiLanguageConfigManager::GetClientLanguages() const
{
    QStringList codes;
    QString value;
    if (!CClientConfigManager::Instance()->GetConfigValue(CClientConfigManager::Languages, value))
        return codes;
    // For example "0, 1,,99" yields en_us and zh_cn: the empty part is skipped, spaces are
    // trimmed, and 99 lies beyond the table.
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        const QString code = ok ? LanguageCode(number) : QString();
        if (!code.isEmpty())
            codes.append(code);
    }
    return codes;
}

QString CMultiLanguageConfigManager::LanguageCode(int language)
{
    // Valid numbers run from 0 to one less than the table's size.
    if (language < 0 || language >= static_cast<int>(std::size(kLanguageCodes)))
        return QString();
    return QString::fromLatin1(kLanguageCodes[language]);
}

} // namespace Datawick

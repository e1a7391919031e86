/*
 * Runs the start-up steps for the client. InitConfig clears leftover temporaries, then upgrades
 * the settings file and syncs its languages before both settings caches load it. LoadSkin reads
 * the Skin setting from that cache, so it needs InitConfig first. LoadLanguage and InitLanguage
 * bring in the language plug-in and pass its codec and locale to the GUI toolkit. Plug-in lookups
 * report their outcome only in the log and the return value; nothing here aborts start-up.
 */
#include "ui/CorvelApplication/AppSetup.h"

#include "ui/CorvelApplication/ClientConfig.h"
#include "ui/CorvelApplication/ClientConfigManager.h"
#include "ui/CorvelApplication/ConfigUpgradeManager.h"
#include "ui/CorvelApplication/PluginSearch.h"
#include "ui/CorvelApplication/SkinStyleSheet.h"

#include <CorvelGUIToolkit/GuiLocale.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <Datawick/ClientConfigManager.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>
#include <Tonguebox/ClientLanguageMgr.h>
#include <tessel/ILanguagePlugin.h>
#include <tessel/ISkinPlugin.h>

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
#include <QTextCodec>
#include <QtDebug>

namespace ParkingLot {

void CAppSetup::InitConfig()
{
    // What a crash left half-written goes first, by its name.
    const std::string home = Plinth::FileUtil::GetCurExeDir();
    // Leftover temporaries are cleared from the program folder and from its maintain folder, where
    // the settings upgrade builds its merged file; the two counts are summed for one log line.
    const int removed = Plinth::FileUtil::RemoveStaleTemporaries(home) +
                        Plinth::FileUtil::RemoveStaleTemporaries(home + "maintain/");
    if (removed > 0)
        PLINTH_LOG_INFO("CorvelApplication", "Removed %d temporary files an earlier run left behind.", removed);
    QString error;
    // Upgrade logs its own failures, so the error text is not read here.
    CConfigUpgradeManager::Instance()->Upgrade(error);
    // Languages are synced after the upgrade so they land in the final installed file.
    CConfigUpgradeManager::Instance()->SyncLanguages();
    const QString file = CorvelGUIToolkit::GetTargetPathFile(QString::fromLatin1(CConfigUpgradeManager::kInstalledFile));
    // Both caches read the same path only after every change above has been written.
    CClientConfigManager::Instance()->LoadConfig(file);
    Datawick::CClientConfigManager::Instance()->LoadConfigXml(file);
}

bool CAppSetup::LoadSkin()
{
    const CClientConfig* config = CClientConfigManager::Instance()->GetClientConfig(CClientConfigManager::Skin);
    // Without a cached Skin setting the name falls back to Flatveneer.
    const QString key = config ? config->GetValue() : QStringLiteral("Flatveneer");
    const bool found = CPluginSearch::FindPlugin<Tessel::ISkinPlugin>(
                           key, CorvelGUIToolkit::GetTargetPath() + QStringLiteral("/plugins/skins/"))
        != nullptr;
    if (found)
        qWarning("LoadSkin = %s Success", qUtf8Printable(key));
    else
        qWarning("LoadSkin = %s failed", qUtf8Printable(key));
    return found;
}

void CAppSetup::LoadStyle()
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("CCorvelStyle")))
        QApplication::setStyle(style);
    else
        qDebug("[CCorvelApplication::LoadStyle]The CCorvelStyle does not exist.");
    // The style sheet is set after the style so it is applied over whichever style is in effect.
    qApp->setStyleSheet(CSkinStyleSheet::Compose());
    // The application font and the forms name "Segoe UI", which the skin
    // draws in its own font (fontconfig picks that for it too). Named as the
    // substitute, it is found at once: a family that is not installed made
    // every widget's first text layout search all the system's fonts.
    QFont::insertSubstitution(QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"));
}

bool CAppSetup::LoadLanguage()
{
    const bool found = CPluginSearch::FindPlugin<Tessel::ILanguagePlugin>(
                           QStringLiteral("Tonguebox"), CorvelGUIToolkit::GetTargetPath())
        != nullptr;
    if (found)
        qDebug("--------------Tonguebox--------success");
    else
        qDebug("--------------Tonguebox--------failed");
    return found;
}

void CAppSetup::InitLanguage()
{
    Tonguebox::CClientLanguageMgr* languages = Tonguebox::CClientLanguageMgr::Instance();
    languages->Init();
    CorvelGUIToolkit::InitGuiTextCodec(QTextCodec::codecForLocale());
    CorvelGUIToolkit::InitGuiLocale(languages->GetLocale());
}

} // namespace ParkingLot

/*
 * Keeps the installed settings file in step with the shipped benchmark copy without losing the
 * operator's values. Upgrade first moves an unreadable installed file aside. It then loops to
 * settle a working copy left in maintain: the copy becomes the installed file when none exists, or
 * its values are folded into the installed file and it is removed. When the benchmark then carries
 * a higher Version attribute, a copy of it takes the operator's values through MergeConfig and
 * replaces the installed file. Every merge goes through TakeValues, which copies Value children by
 * element name.
 */
#include "ui/CorvelApplication/ConfigUpgradeManager.h"

#include "controller/DBOperation/DBVersion.h"

#include <CorvelGUIToolkit/GenericDS.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>

#include <QDateTime>
#include <QFile>
#include <QStringList>

namespace ParkingLot {

namespace {

constexpr const char* kLogger = "ConfigUpgrade";
const QString kValueElement = QStringLiteral("Value");
const QString kVersion = QStringLiteral("Version");
const char* const kCopyFailed = "Failed to copy benchmark xml, benchmark xml is not existed.";
const char* const kReplaceFailed = "Failed to replace xml, unable to copy xml.";

// Files are compared by the root's Version attribute, parsed by CDBVersion.
CDBVersion VersionOf(const CorvelGUIToolkit::CGenericDS& doc)
{
    return CDBVersion(doc.GetAttribute(kVersion).toStdString());
}

// Copies every child's Value from `from` into the child of the same name in
// `into`, skipping the names in `keep`.
void TakeValues(CorvelGUIToolkit::CGenericDS& into, const CorvelGUIToolkit::CGenericDS& from,
                const QStringList& keep)
{
    // Walks the children of `into`: an element that only `from` has is dropped, and an element
    // that only `into` has keeps its own value.
    for (int i = 0; i < into.GetChildrenCount(); ++i) {
        CorvelGUIToolkit::CGenericDS element = into.GetChild(i);
        if (keep.contains(element.GetName()))
            continue;
        const CorvelGUIToolkit::CGenericDS source =
            from.GetChildByName(element.GetName()).GetChildByName(kValueElement);
        if (source.IsNull())
            continue;
        CorvelGUIToolkit::CGenericDS target = element.GetChildByName(kValueElement);
        // An element without a Value child gets one, so a value the source held is still carried
        // over.
        if (target.IsNull())
            target = element.AddChild(kValueElement);
        target.SetValue(source.GetValue());
    }
}

QString VersionText(const QString& file)
{
    CorvelGUIToolkit::CGenericDS doc;
    // Empty when the file does not load; used only for the upgrade log line.
    return doc.LoadXML(file) ? doc.GetAttribute(kVersion) : QString();
}

// A function-local static, empty until SetReplaceFunction stores a function.
CConfigUpgradeManager::ReplaceFunction& ReplaceHook()
{
    static CConfigUpgradeManager::ReplaceFunction hook;
    return hook;
}

} // namespace

const char* const CConfigUpgradeManager::kInstalledFile = "KRDSetup.xml";
const char* const CConfigUpgradeManager::kBenchmarkFile = "maintain/KRDSetup.xml.benchmark";
const char* const CConfigUpgradeManager::kWorkingFile = "maintain/KRDSetup.xml";

void CConfigUpgradeManager::SetReplaceFunction(ReplaceFunction replace)
{
    ReplaceHook() = std::move(replace);
}

bool CConfigUpgradeManager::ReplaceFile(const QString& source, const QString& target)
{
    // A stored function takes over the whole replacement, and the file reading below is skipped.
    if (ReplaceHook())
        return ReplaceHook()(source, target);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    // A read error returns false before the target is touched.
    if (in.error() != QFileDevice::NoError)
        return false;
    return Plinth::FileUtil::ReplaceFileContents(QFile::encodeName(target).toStdString(), data.toStdString());
}

bool CConfigUpgradeManager::CopyNew(const QString& source, const QString& target)
{
    // As a plain copy, never over a file that is there; but whole or not at
    // all, so a crash leaves no half file under the target's name.
    if (QFile::exists(target))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    return in.error() == QFileDevice::NoError &&
           Plinth::FileUtil::ReplaceFileContents(QFile::encodeName(target).toStdString(), data.toStdString());
}

void CConfigUpgradeManager::SetAsideUnreadable(const QString& installedFile)
{
    if (!QFile::exists(installedFile))
        return;
    CorvelGUIToolkit::CGenericDS doc;
    // A file that loads is left where it is.
    if (doc.LoadXML(installedFile))
        return;
    // The suffix is the local time to the second, so each unreadable file moved aside gets its own
    // name unless two are moved within the same second.
    const QString aside = installedFile + QStringLiteral(".bad-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (QFile::rename(installedFile, aside))
        PLINTH_LOG_WARN(kLogger, "The settings file %s cannot be read; moved aside as %s.",
                        installedFile.toUtf8().constData(), aside.toUtf8().constData());
    else
        PLINTH_LOG_ERROR(kLogger, "The settings file %s cannot be read nor moved aside.",
                         installedFile.toUtf8().constData());
}

bool CConfigUpgradeManager::Upgrade(QString& error)
{
    const QString installed = CorvelGUIToolkit::GetTargetPathFile(QString::fromLatin1(kInstalledFile));
    const QString benchmark = CorvelGUIToolkit::GetTargetPathFile(QString::fromLatin1(kBenchmarkFile));
    const QString working = CorvelGUIToolkit::GetTargetPathFile(QString::fromLatin1(kWorkingFile));

    // Runs before the loop, so an unreadable file counts as absent and is replaced from the
    // working copy or the benchmark.
    SetAsideUnreadable(installed);
    // Each pass either returns or has removed the working copy, so this ends.
    for (;;) {
        if (!QFile::exists(installed)) {
            if (QFile::exists(working)) {
                // The working copy becomes the settings file, and the next pass goes on to the
                // version check. If the copy or the removal fails, the version check is skipped
                // for this start.
                if (CopyNew(working, installed) && QFile::remove(working)) {
                    PLINTH_LOG_INFO(kLogger, "The settings left in maintain became the settings file.");
                    continue;
                }
                return true;
            }
            // Neither file exists, so the shipped benchmark is installed; being the benchmark
            // itself, it needs no version check.
            if (!CopyNew(benchmark, installed)) {
                error = QString::fromLatin1(kCopyFailed);
                PLINTH_LOG_ERROR(kLogger, "%s", kCopyFailed);
                return false;
            }
            PLINTH_LOG_INFO(kLogger, "No settings file: the shipped settings were installed.");
            return true;
        }
        if (QFile::exists(working)) {
            // The working copy is removed whether or not it merged, so one older than the
            // installed file is dropped.
            const bool merged = MergeWorkingCopy(working, installed);
            // A working copy that cannot be removed would be merged for ever.
            const bool removed = QFile::remove(working);
            PLINTH_LOG_INFO(kLogger, "The settings left in maintain were %s.",
                            merged ? "folded into the settings file" : "dropped");
            if (merged && removed)
                continue;
            return true;
        }
        break;
    }

    // Equal versions, or either file missing or unreadable, leave the installed file as it is.
    if (!IsBenchmarkNewer(benchmark, installed))
        return true;
    // The merge is built under a temporary name: a working copy in maintain
    // is always a whole file of the operator's values, never a shipped copy
    // caught half-way by a crash (the next start would fold the shipped
    // defaults in over the operator's values). A crash leaves at most the
    // temporary, which the next start removes.
    const QString merging = QString::fromStdString(Plinth::FileUtil::TemporaryPathFor(QFile::encodeName(working).toStdString()));
    // A temporary left by an earlier start is removed first, since CopyNew refuses an existing
    // target.
    QFile::remove(merging);
    if (!CopyNew(benchmark, merging)) {
        error = QString::fromLatin1(kCopyFailed);
        PLINTH_LOG_ERROR(kLogger, "%s", kCopyFailed);
        return true;
    }
    // Read before the merge, for the log line.
    const QString from = VersionText(installed);
    // The operator's values go into the shipped copy, except Skin, which keeps the shipped value.
    MergeConfig(installed, merging);
    // One replacing step instead of remove-then-copy: the operator's file
    // stays until the merged one is in place.
    if (!ReplaceFile(merging, installed)) {
        error = QString::fromLatin1(kReplaceFailed);
        // The merged copy stays as the working copy; the next start folds it in.
        if (!QFile::rename(merging, working))
            QFile::remove(merging);
        PLINTH_LOG_ERROR(kLogger, "%s", kReplaceFailed);
        return false;
    }
    QFile::remove(merging);
    PLINTH_LOG_INFO(kLogger, "Settings upgraded from version %s to %s, the operator's values kept.",
                    from.toUtf8().constData(), VersionText(installed).toUtf8().constData());
    return true;
}

bool CConfigUpgradeManager::MergeConfig(const QString& oldFile, const QString& newFile)
{
    // A missing new file just becomes a copy of the old one.
    if (!QFile::exists(oldFile))
        return false;
    if (!QFile::exists(newFile))
        return CopyNew(oldFile, newFile);
    CorvelGUIToolkit::CGenericDS oldDoc;
    CorvelGUIToolkit::CGenericDS newDoc;
    if (!oldDoc.LoadXML(oldFile) || !newDoc.LoadXML(newFile))
        return false;
    // A new file older than the old one is left unmerged but reported as success.
    if (VersionOf(newDoc) < VersionOf(oldDoc))
        return true;
    TakeValues(newDoc, oldDoc, {QStringLiteral("Skin")});
    return newDoc.SaveXML(newFile);
}

bool CConfigUpgradeManager::MergeWorkingCopy(const QString& workingFile, const QString& installedFile)
{
    if (!QFile::exists(workingFile))
        return false;
    if (!QFile::exists(installedFile))
        return CopyNew(workingFile, installedFile);
    CorvelGUIToolkit::CGenericDS workingDoc;
    CorvelGUIToolkit::CGenericDS installedDoc;
    if (!workingDoc.LoadXML(workingFile) || !installedDoc.LoadXML(installedFile))
        return false;
    // A working copy older than the installed file is refused; Upgrade then removes it.
    if (VersionOf(installedDoc) > VersionOf(workingDoc))
        return false;
    // These four keep the installed file's values; every other element takes the working copy's
    // value.
    TakeValues(installedDoc, workingDoc,
               {QStringLiteral("VersionType"), QStringLiteral("Skin"), QStringLiteral("Layout"),
                QStringLiteral("WebServerEnabled")});
    return installedDoc.SaveXML(installedFile);
}

bool CConfigUpgradeManager::IsBenchmarkNewer(const QString& benchmarkFile, const QString& installedFile)
{
    CorvelGUIToolkit::CGenericDS benchmarkDoc;
    CorvelGUIToolkit::CGenericDS installedDoc;
    if (!QFile::exists(benchmarkFile) || !QFile::exists(installedFile) || !benchmarkDoc.LoadXML(benchmarkFile)
        || !installedDoc.LoadXML(installedFile))
        return false;
    return VersionOf(benchmarkDoc) > VersionOf(installedDoc);
}

bool CConfigUpgradeManager::SyncLanguages()
{
    const QString installed = CorvelGUIToolkit::GetTargetPathFile(QString::fromLatin1(kInstalledFile));
    const QString benchmark = CorvelGUIToolkit::GetTargetPathFile(QString::fromLatin1(kBenchmarkFile));
    CorvelGUIToolkit::CGenericDS benchmarkDoc;
    CorvelGUIToolkit::CGenericDS installedDoc;
    // Fails unless both files exist and load.
    if (!QFile::exists(benchmark) || !QFile::exists(installed) || !benchmarkDoc.LoadXML(benchmark)
        || !installedDoc.LoadXML(installed))
        return false;

    const QString languages = QStringLiteral("Languages");
    const QString translator = QStringLiteral("Translator");
    const CorvelGUIToolkit::CGenericDS shippedLanguages =
        benchmarkDoc.GetChildByName(languages).GetChildByName(kValueElement);
    CorvelGUIToolkit::CGenericDS ownLanguages = installedDoc.GetChildByName(languages).GetChildByName(kValueElement);
    // Translator is copied only when the Languages values differ; with matching language lists the
    // operator's Translator stays.
    if (!shippedLanguages.IsNull() && !ownLanguages.IsNull() &&
        shippedLanguages.GetValue() != ownLanguages.GetValue()) {
        ownLanguages.SetValue(shippedLanguages.GetValue());
        const CorvelGUIToolkit::CGenericDS shippedTranslator =
            benchmarkDoc.GetChildByName(translator).GetChildByName(kValueElement);
        CorvelGUIToolkit::CGenericDS ownTranslator =
            installedDoc.GetChildByName(translator).GetChildByName(kValueElement);
        if (!shippedTranslator.IsNull() && !ownTranslator.IsNull())
            ownTranslator.SetValue(shippedTranslator.GetValue());
    }
    // The file is saved whenever both files loaded, whether anything changed or not.
    return installedDoc.SaveXML(installed);
}

} // namespace ParkingLot

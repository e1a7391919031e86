#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QString>

#include <functional>

namespace ParkingLot {

// Brings the client settings file up to date from the copy shipped in
// "maintain" before it is loaded, keeping the operator's values. Every file it
// writes goes through a temporary file renamed into place, and a kill at any
// moment leaves the operator's values for the next start. GUI thread only.
class CConfigUpgradeManager : public CorvelGUIToolkit::CUiSingleton<CConfigUpgradeManager> {
public:
    // The three files, relative to the program folder.
    static const char* const kInstalledFile; // "KRDSetup.xml"
    static const char* const kBenchmarkFile; // "maintain/KRDSetup.xml.benchmark"
    static const char* const kWorkingFile;   // "maintain/KRDSetup.xml"

    bool Upgrade(QString& error);
    bool SyncLanguages();

    bool MergeConfig(const QString& oldFile, const QString& newFile);
    bool MergeWorkingCopy(const QString& workingFile, const QString& installedFile);
    bool IsBenchmarkNewer(const QString& benchmarkFile, const QString& installedFile);

    // Replaces `target` by a copy of `source` in one step; a failed replace
    // leaves `target` as it was. Tests swap it to make the replace fail.
    using ReplaceFunction = std::function<bool(const QString& source, const QString& target)>;
    static void SetReplaceFunction(ReplaceFunction replace);
    static bool ReplaceFile(const QString& source, const QString& target);
    // A copy that fails when the target exists, written whole or not at all.
    static bool CopyNew(const QString& source, const QString& target);

private:
    friend class CorvelGUIToolkit::CUiSingleton<CConfigUpgradeManager>;
    CConfigUpgradeManager() = default;

    // An installed file that cannot be read is moved aside, so the shipped
    // copy takes its place instead of the console running without settings.
    void SetAsideUnreadable(const QString& installedFile);
};

} // namespace ParkingLot

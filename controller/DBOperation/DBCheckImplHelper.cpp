#include "controller/DBOperation/DBCheckImplHelper.h"

#include "controller/DBOperation/DBParser.h"

#include <Plinth/Assert.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>
#include <zrt/File.h>

#include <CorvelGUIToolkit/TargetPath.h>

#include <QCoreApplication>

#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace ParkingLot {

namespace {

constexpr const char* kDBCheckImplHelperLogger = "DBOperation";

QString Tr(const char* text)
{
    return QCoreApplication::translate("ParkingLot::CDBCheckImplHelper", text);
}

bool Exists(const std::string& path)
{
    return ZRT_FileExists(path.c_str()) == 1;
}

bool Copy(const std::string& from, const std::string& to)
{
    return ZRT_CopyFile(from.c_str(), to.c_str(), true) == 0;
}

void Delete(const std::string& path)
{
    if (Exists(path))
        ZRT_DeleteFile(path.c_str());
}

bool IsWritable(const std::string& path)
{
    // The caller's effective rights, as the later writes will have them.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool HasContent(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

// Keeps an unreadable file instead of deleting it: "<path>.bad.<local time>",
// with a counter when that name is taken.
bool SetAside(const std::string& path)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string target = path + ".bad." + stamp;
    for (int n = 1; Exists(target); ++n)
        target = path + ".bad." + stamp + "-" + std::to_string(n);
    if (ZRT_RenameFile(path.c_str(), target.c_str()) != 0) {
        PLINTH_LOG_ERROR(kDBCheckImplHelperLogger, "Cannot move the unreadable database %s aside.", path.c_str());
        return false;
    }
    PLINTH_LOG_WARN(kDBCheckImplHelperLogger, "The database %s could not be read; it was kept as %s.", path.c_str(),
                    target.c_str());
    return true;
}

} // namespace

bool CDBCheckImplHelper::CheckDatabase(QString& error, const std::string& fileName)
{
    const std::string strExecDirUtf8 = Plinth::FileUtil::GetCurExeDir();
    (void)PLINTH_ASSERT(!strExecDirUtf8.empty());

    const std::string live = strExecDirUtf8 + fileName;
    const std::string benchmark = strExecDirUtf8 + "maintain/" + fileName + ".benchmark";
    const std::string working = strExecDirUtf8 + "maintain/" + fileName;
    // The working copy is built under this name and takes its own name only
    // once the import is complete, so a leftover working copy is always a
    // finished upgrade.
    const std::string building = working + ".part";

    const CDBVersion benchmarkVersion = CDBParser::GetVersion(benchmark);
    if (!benchmarkVersion.IsValid()) {
        Delete(benchmark); // the probe may have created an empty file
        error = Tr("Failed to copy benchmark database, benchmark database is not existed.");
        return false;
    }

    // Finishes an upgrade that stopped after its import.
    if (Exists(working)) {
        if (!CDBParser::GetVersion(working).IsValid()) {
            // Not ours to trust: never let it replace the live file.
            if (!SetAside(working))
                Delete(working);
        } else if (!Copy(working, live)) {
            error = Tr("Failed to replace database, unable to copy database.");
            return false;
        } else {
            Delete(working);
        }
    }

    const bool liveExisted = Exists(live);
    // A first start has no file to read yet: no failure worth a log line.
    const CDBVersion liveVersion = liveExisted ? CDBParser::GetVersion(live) : CDBVersion();
    if (!liveVersion.IsValid()) {
        if (liveExisted && HasContent(live)) {
            if (!SetAside(live)) {
                error = Tr("Failed to copy benchmark database, unable to copy database.");
                return false;
            }
        } else {
            Delete(live); // empty (a missing one was not probed)
        }
        if (!Copy(benchmark, live)) {
            error = Tr("Failed to copy benchmark database, unable to copy database.");
            return false;
        }
        return true;
    }

    if (!Exists(live) || !IsWritable(live)) {
        error = Tr("Database is not existed or read only.");
        return false;
    }

    if (liveVersion < benchmarkVersion) {
        PLINTH_LOG_INFO(kDBCheckImplHelperLogger, "Upgrading the database %s from %s to %s.", live.c_str(),
                        liveVersion.ToString().c_str(), benchmarkVersion.ToString().c_str());
        if (!Copy(benchmark, building)) {
            error = Tr("Failed to copy benchmark database, unable to copy database.");
            return false;
        }
        if (!ImportData(error, live, building)) {
            Delete(building);
            return false;
        }
        if (ZRT_RenameFile(building.c_str(), working.c_str()) != 0) {
            Delete(building);
            error = Tr("Failed to replace database, unable to copy database.");
            return false;
        }
        // The copy replaces the live file in one step; when it fails, the
        // working copy stays and the next start puts it in place.
        if (!Copy(working, live)) {
            error = Tr("Failed to replace database, unable to copy database.");
            return false;
        }
        Delete(working);
    }
    return true;
}

bool CDBCheckImplHelper::ImportDatabaseFile(QString& error, const QString& sourcePath, const QString& fileName)
{
    if (!CDBParser::GetVersion(sourcePath.toStdString()).IsValid()) {
        error = Tr("Failed to import database, the database version is NOT valid. The database pathe: ") + fileName;
        return false;
    }
    return CopyDatabaseFile(error, sourcePath, fileName);
}

bool CDBCheckImplHelper::CopyDatabaseFile(QString& error, const QString& sourcePath, const QString& fileName)
{
    // The copy replaces an existing target in one step, so a failed copy
    // leaves it as it was.
    const std::string target =
        (CorvelGUIToolkit::GetTargetPath() + QStringLiteral("maintain/") + fileName).toStdString();
    if (!Copy(sourcePath.toStdString(), target)) {
        error = Tr("Failed to import database, unable to copy database.");
        return false;
    }
    return true;
}

} // namespace ParkingLot

/*
 * Keeps the real-time alarm pictures in a folder beside the program, capped at kMaxFiles. Create
 * wipes and remakes the folder and sets the ready flag that every write needs. Write is split into
 * Reserve, which names the file and updates the newest-last list, and Store, which touches only
 * the disk, so the disk work can run apart from the bookkeeping. File names join the clock tick
 * and a running counter.
 */
#include "ui/ParkingLot/Alarm/RTAlarm/AlarmPictureFolder.h"

#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>
#include <zrt/File.h>
#include <zrt/System.h>

#include <filesystem>
#include <system_error>

namespace ParkingLot {

namespace fs = std::filesystem;

namespace {

const char kAlarmPictureFolderLogger[] = "RTAlarmWidget";

} // namespace

CAlarmPictureFolder::CAlarmPictureFolder(Clock clock) : m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return std::clock(); };
}

CAlarmPictureFolder::~CAlarmPictureFolder() = default;

bool CAlarmPictureFolder::Create()
{
    m_strPath = Plinth::FileUtil::GetCurExeDir() + kFolderName;
    // Cleared before any step that can fail, so a failed Create leaves every later Reserve
    // refusing.
    m_bReady = false;
    m_files.clear();
    const int handle = ZRT_OpenFile(m_strPath.c_str(), ZRT_FILE_READ, ZRT_FILE_DIRECTORY);
    if (handle != -1) {
        Plinth::FileUtil::DeleteDir(m_strPath);
        ZRT_CloseFile(handle);
    }
    // A link (or a file) in the folder's place goes itself; what it points
    // to stays untouched.
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(m_strPath, ec);
    if (!ec && fs::exists(status) && !fs::is_directory(status))
        fs::remove(m_strPath, ec);
    ZRT_Sleep(10);
    if (ZRT_MakeDir(m_strPath.c_str()) != 0) {
        PLINTH_LOG_ERROR(kAlarmPictureFolderLogger, "Create Dir Failed, Err[%d].", ZRT_GetLastError());
        return false;
    }
    m_bReady = true;
    return true;
}

bool CAlarmPictureFolder::Write(const std::string& bytes, std::string& path)
{
    std::string name;
    std::string evicted;
    if (!Reserve(bytes, name, evicted))
        return false;
    if (!Store(name, bytes, evicted)) {
        // Only the name just pushed is taken back; a file evicted by Reserve stays out of the
        // list, and Store has already deleted it before trying the write.
        m_files.pop_back();
        return false;
    }
    path = name;
    return true;
}

bool CAlarmPictureFolder::Reserve(const std::string& bytes, std::string& path, std::string& evicted)
{
    if (bytes.empty())
        return false;
    if (!m_bReady) {
        PLINTH_LOG_ERROR(kAlarmPictureFolderLogger, "Filed to Write Picture.");
        return false;
    }
    evicted.clear();
    // At the cap the oldest name leaves the list; for example the 21st write evicts the first
    // file, which Store then deletes.
    if (static_cast<int>(m_files.size()) >= kMaxFiles) {
        evicted = m_files.front();
        m_files.pop_front();
    }
    // For tick 4200 and counter 7 the name ends in /4200_7.jpg.
    path = m_strPath + "/" + std::to_string(static_cast<long long>(m_clock())) + "_" + std::to_string(m_nCounter++) +
           ".jpg";
    m_files.push_back(path);
    return true;
}

bool CAlarmPictureFolder::Store(const std::string& path, const std::string& bytes, const std::string& evicted)
{
    if (!evicted.empty())
        ZRT_DeleteFile(evicted.c_str());
    if (!Plinth::FileUtil::WritePicture(path, bytes.data(), bytes.size())) {
        PLINTH_LOG_ERROR(kAlarmPictureFolderLogger, "Filed to Write Picture.");
        return false;
    }
    return true;
}

void CAlarmPictureFolder::Remove()
{
    if (m_strPath.empty())
        return;
    Plinth::FileUtil::DeleteDir(m_strPath);
    m_files.clear();
    m_bReady = false;
}

} // namespace ParkingLot

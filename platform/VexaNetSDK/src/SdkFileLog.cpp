/*
 * Keeps the SDK's one log file behind a single mutex. SetSdkLog closes any open file and, when
 * switching on, creates the folder and opens VexaNetSDK.log for appending. WriteSdkLog prefixes
 * each line with the local time and flushes it. All three functions take the same lock, so lines
 * from different threads never interleave.
 */
#include "SdkFileLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace vexanet_detail {

namespace {

struct FileLog {
    std::mutex lock;
    std::FILE* file = nullptr;
};

FileLog& Log()
{
    static FileLog* log = new FileLog; // written to until the process ends
    return *log;
}

} // namespace

bool SetSdkLog(bool on, const std::string& folder)
{
    FileLog& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    // An open file is closed first, so switching folders or turning the log off never keeps the
    // old handle.
    if (log.file) {
        std::fclose(log.file);
        log.file = nullptr;
    }
    if (!on)
        return true;
    std::error_code error;
    // A folder that cannot be created is not reported here; fopen then fails, the log stays off,
    // and the call answers false.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = std::filesystem::path(folder) / "VexaNetSDK.log";
    log.file = std::fopen(path.c_str(), "a");
    return log.file != nullptr;
}

bool IsSdkLogOn()
{
    FileLog& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    return log.file != nullptr;
}

void WriteSdkLog(const std::string& line)
{
    FileLog& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    if (!log.file)
        return;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(log.file, "%s %s\n", stamp, line.c_str());
    // Flushed after each line so the file holds every line even when the process ends abruptly.
    std::fflush(log.file);
}

} // namespace vexanet_detail

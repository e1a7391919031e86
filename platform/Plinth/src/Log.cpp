/*
 * Wraps log4cxx in a printf-style CLog that formats into a fixed buffer and logs to a named logger
 * with the source location. Until InitLog loads a properties file, the first message installs a
 * console appender if no appender exists; a file that cannot be read, throws or configures no
 * appender also leaves the console in place. Once CLog's destructor has run at exit, messages are
 * printed to stderr without touching log4cxx.
 */
#include <Plinth/Log.h>

#include <Plinth/FileUtil.h>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/file.h>
#include <log4cxx/helpers/exception.h>
#include <log4cxx/helpers/fileinputstream.h>
#include <log4cxx/helpers/properties.h>
#include <log4cxx/level.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/propertyconfigurator.h>
#include <log4cxx/spi/location/locationinfo.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>

namespace Plinth {
namespace details {

namespace {

std::mutex g_configLock;
std::atomic<bool> g_configured{false}; // some configuration is in place

const char* const kConsolePattern = "%d{yyyy-MM-dd HH:mm:ss,SSS} %-5p [%t] %c - %m%n";

// True when the root or any current logger has an appender, so a file that only sets up named
// loggers still counts.
bool AnyAppender()
{
    if (!log4cxx::LogManager::getRootLogger()->getAllAppenders().empty())
        return true;
    for (const log4cxx::LoggerPtr& logger : log4cxx::LogManager::getCurrentLoggers()) {
        if (!logger->getAllAppenders().empty())
            return true;
    }
    return false;
}

void ConfigureConsole()
{
    // Resetting first drops any appenders left by an earlier configuration before the console one
    // is added.
    log4cxx::LogManager::resetConfiguration();
    log4cxx::BasicConfigurator::configure(
        std::make_shared<log4cxx::PatternLayout>(kConsolePattern));
}

// Set when the exit handlers destroy the logger, and log4cxx with it. A
// destructor that runs later at exit and logs builds the logger again; that
// one must not touch log4cxx (a crash: "pure virtual method called") and
// writes to stderr instead.
std::atomic<bool> g_tornDown{false};

// Lazily: messages logged before InitLog still reach the console.
void EnsureConfigured()
{
    if (g_configured.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> guard(g_configLock);
    // Checked again under the lock: another thread may have configured between the first check and
    // taking the lock.
    if (g_configured.load(std::memory_order_relaxed))
        return;
    // Appenders set up by other means before the first message are kept as they are.
    if (!AnyAppender())
        ConfigureConsole();
    g_configured.store(true, std::memory_order_release);
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const log4cxx::LevelPtr& ToLevel(LogLevel level)
{
    static const log4cxx::LevelPtr levels[] = {
        log4cxx::Level::getDebug(), log4cxx::Level::getInfo(), log4cxx::Level::getWarn(),
        log4cxx::Level::getError(), log4cxx::Level::getFatal(),
    };
    const auto i = static_cast<unsigned>(level);
    // Indexed by the enum's numeric value; an out-of-range value logs as Error, index 3.
    return levels[i < sizeof(levels) / sizeof(levels[0]) ? i : 3];
}

std::string FormatV(const char* format, va_list args)
{
    if (!format)
        return std::string();
    char buffer[CLog::kMessageBytes];
    const int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (n < 0)
        return std::string();
    // vsnprintf returns the full length even when it truncates, so the copy is capped at the
    // buffer less its terminator; with a 4096-byte buffer a 5000-character message keeps 4095.
    return std::string(buffer, static_cast<std::size_t>(n) < sizeof(buffer) ? static_cast<std::size_t>(n)
                                                                            : sizeof(buffer) - 1);
}

} // namespace

CLog::CLog()
{
    // Brings log4cxx's own objects up before this one, so they outlive it.
    if (!g_tornDown.load(std::memory_order_acquire))
        log4cxx::LogManager::getLoggerRepository();
}

CLog::~CLog()
{
    g_tornDown.store(true, std::memory_order_release);
}

bool CLog::InitLog(const std::string& propertiesFile)
{
    std::string path = propertiesFile;
    // A relative name is tried in the program folder first; when no regular file is there it stays
    // relative to the working directory.
    if (!path.empty() && path[0] != '/') {
        const std::string inProgramFolder = FileUtil::GetCurExeDir() + path;
        if (IsRegularFile(inProgramFolder))
            path = inProgramFolder;
    }

    std::string problem;
    {
        std::lock_guard<std::mutex> guard(g_configLock);
        bool ok = false;
        if (!IsRegularFile(path)) {
            problem = "cannot be read";
        } else {
            try {
                log4cxx::helpers::Properties props;
                props.load(std::make_shared<log4cxx::helpers::FileInputStream>(log4cxx::File(path)));
                // Makes the program folder available to the loaded properties under the name
                // lw.programdir.
                props.setProperty("lw.programdir", FileUtil::GetCurExeDir());
                // Drops the current configuration, a console fallback included, before the file's
                // is applied.
                log4cxx::LogManager::resetConfiguration();
                log4cxx::PropertyConfigurator::configure(props);
                ok = AnyAppender();
                if (!ok)
                    problem = "configures no appender";
            } catch (const std::exception& e) {
                problem = std::string("is broken: ") + e.what();
            }
        }
        // Any failure, a thrown one included, leaves the console appender so messages still go
        // somewhere.
        if (!ok)
            ConfigureConsole();
        g_configured.store(true, std::memory_order_release);
        // IsInitialised reports true only after a file configured at least one appender.
        m_initialised.store(ok, std::memory_order_release);
        if (ok)
            return true;
    }
    // Sent outside the lock scope, through the console configuration just installed.
    Log(LogLevel::Warn, "Plinth", __FILE__, __func__, __LINE__,
        "Log configuration '%s' %s; logging to the console", path.c_str(), problem.c_str());
    return false;
}

bool CLog::IsInitialised() const
{
    return m_initialised.load(std::memory_order_acquire);
}

void CLog::Log(LogLevel level, const char* logger, const char* file, const char* function, int line,
               const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogV(level, logger, file, function, line, format, args);
    va_end(args);
}

void CLog::LogV(LogLevel level, const char* logger, const char* file, const char* function, int line,
                const char* format, va_list args)
{
    // After teardown the message is still formatted and printed with its logger name, bypassing
    // log4cxx.
    if (g_tornDown.load(std::memory_order_acquire)) {
        const std::string text = FormatV(format, args);
        std::fprintf(stderr, "%s %s\n", logger ? logger : "", text.c_str());
        return;
    }
    EnsureConfigured();
    try {
        log4cxx::LoggerPtr target = (logger && *logger) ? log4cxx::Logger::getLogger(logger)
                                                        : log4cxx::LogManager::getRootLogger();
        const log4cxx::LevelPtr& lvl = ToLevel(level);
        // Disabled levels return before any formatting is done.
        if (!target->isEnabledFor(lvl))
            return;
        const char* fileName = file ? file : "";
        // Not log4cxx's calcShortFileName: it overflows a pointer on a name
        // without a '/' (Qt's messages carry none).
        const char* slash = std::strrchr(fileName, '/');
        // Passes both the full path and its base name: "src/Log.cpp" gives "Log.cpp", and a name
        // with no '/' is used whole.
        const log4cxx::spi::LocationInfo where(fileName, slash ? slash + 1 : fileName, function ? function : "",
                                               line);
        target->forcedLog(lvl, FormatV(format, args), where);
    } catch (const std::exception&) {
        // Logging never takes the caller down.
    }
}

std::string CLog::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    return text;
}

} // namespace details
} // namespace Plinth

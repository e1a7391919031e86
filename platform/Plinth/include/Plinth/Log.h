#pragma once

#include <Plinth/Export.h>
#include <Plinth/Singleton.h>

#include <atomic>
#include <cstdarg>
#include <string>

namespace Plinth {

enum class LogLevel { Debug, Info, Warn, Error, Fatal };

namespace details {

// The logger on log4cxx. Messages are printf-formatted into 1024 bytes
// (1023 characters and the terminator); longer ones are cut.
class PLINTH_API CLog : public CSingleton<CLog> {
    friend class CSingleton<CLog>;
    CLog();

public:
    ~CLog();

    static constexpr int kMessageBytes = 1024;

    // Configures log4cxx from a properties file; a relative name is looked up
    // in the program folder first. The file may use ${lw.programdir} (the
    // program folder, with its trailing '/'). A missing or broken file (one
    // that leaves no appender) falls back to a console appender, with a
    // warning; false then. Logging before InitLog goes to the console.
    bool InitLog(const std::string& propertiesFile);
    bool IsInitialised() const;

    void Log(LogLevel level, const char* logger, const char* file, const char* function, int line,
             const char* format, ...) __attribute__((format(printf, 7, 8)));
    void LogV(LogLevel level, const char* logger, const char* file, const char* function, int line,
              const char* format, va_list args);

    // The text a message of this format yields (the 1024-byte rule).
    static std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
    std::atomic<bool> m_initialised{false};
};

} // namespace details
} // namespace Plinth

#define PLINTH_LOG(level, logger, ...) \
    ::Plinth::details::CLog::Instance().Log(level, logger, __FILE__, __func__, __LINE__, __VA_ARGS__)
#define PLINTH_LOG_DEBUG(logger, ...) PLINTH_LOG(::Plinth::LogLevel::Debug, logger, __VA_ARGS__)
#define PLINTH_LOG_INFO(logger, ...) PLINTH_LOG(::Plinth::LogLevel::Info, logger, __VA_ARGS__)
#define PLINTH_LOG_WARN(logger, ...) PLINTH_LOG(::Plinth::LogLevel::Warn, logger, __VA_ARGS__)
#define PLINTH_LOG_ERROR(logger, ...) PLINTH_LOG(::Plinth::LogLevel::Error, logger, __VA_ARGS__)
#define PLINTH_LOG_FATAL(logger, ...) PLINTH_LOG(::Plinth::LogLevel::Fatal, logger, __VA_ARGS__)

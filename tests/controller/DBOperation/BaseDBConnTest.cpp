// The local database connection's failure reports: an assertion and one
// Fatal line with sqlite's code and text.

#include "controller/DBOperation/BaseDBConn.h"

#include <Plinth/Assert.h>
#include <TestSupport/TempProgramFolder.h>

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Level and text of every line of one logger while it lives.
class LoggerCapture {
public:
    // The appender is attached for this object's lifetime, so only lines logged between
    // construction and destruction are kept.
    explicit LoggerCapture(const char* name)
        : m_logger(log4cxx::Logger::getLogger(name)), m_appender(std::make_shared<Appender>())
    {
        m_logger->addAppender(m_appender);
    }
    ~LoggerCapture() { m_logger->removeAppender(m_appender); }
    LoggerCapture(const LoggerCapture&) = delete;
    LoggerCapture& operator=(const LoggerCapture&) = delete;

    std::vector<std::pair<int, std::string>> Lines() { return m_appender->Lines(); }

private:
    class Appender : public log4cxx::AppenderSkeleton {
    public:
        void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
        {
            // The lock guards the list between append and Lines, in case a line is logged on
            // another thread while the test reads.
            std::lock_guard<std::mutex> guard(m_lock);
            m_lines.emplace_back(event->getLevel()->toInt(), event->getRenderedMessage());
        }
        void close() override {}
        // No layout is needed: the stored text is the rendered message alone, paired with the
        // level's integer.
        bool requiresLayout() const override { return false; }
        std::vector<std::pair<int, std::string>> Lines()
        {
            std::lock_guard<std::mutex> guard(m_lock);
            return m_lines;
        }

    private:
        std::mutex m_lock;
        std::vector<std::pair<int, std::string>> m_lines;
    };

    log4cxx::LoggerPtr m_logger;
    std::shared_ptr<Appender> m_appender;
};

TEST(BaseDBConnTest, AnOpenFailureAssertsAndLogsItsFatalText)
{
    lwtest::TempProgramFolder folder;
    std::vector<std::string> asserts;
    // The hook records each failed assertion's expression text in place of the previous hook,
    // which is put back once the connection is gone.
    const auto previous = Plinth::AssertEx::SetReportHook(
        [&asserts](const char* expression, const char*, int) { asserts.push_back(expression); });
    LoggerCapture log("DBOperation");
    {
        // The file's folders don't exist, so sqlite cannot create it and the open fails with
        // SQLITE_CANTOPEN. The inner block destroys the connection before the hook is restored.
        ParkingLot::CBaseDBConn conn("no/such/folder/ParkingLotClient");
        EXPECT_FALSE(conn.IsOpen());
    }
    Plinth::AssertEx::SetReportHook(previous);
    EXPECT_EQ(asserts, std::vector<std::string>{"!\"open the local database\""});
    const std::string text = std::string("data base error, error code: ") + std::to_string(SQLITE_CANTOPEN)
                             + ", error message: " + sqlite3_errstr(SQLITE_CANTOPEN);
    // Exactly one line is expected, at FATAL, built from the code number and sqlite3_errstr's text
    // for that code.
    EXPECT_EQ(log.Lines(), (std::vector<std::pair<int, std::string>>{{log4cxx::Level::FATAL_INT, text}}));
}

} // namespace

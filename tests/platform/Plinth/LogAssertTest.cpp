/*
 * Tests the logger, the assertion macros and the last-error code. The LogTest cases write a
 * log4j-style properties file into a temporary program folder and initialise the CLog singleton
 * from it. They then log through the PLINTH_LOG_* macros and read back exactly what each file
 * appender wrote. The assertion tests swap in a report hook and restore the previous one
 * afterwards, while a death test covers a failed check during exit. The last case shows that the
 * error code set on one thread is not seen on another.
 */
#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <Plinth/Log.h>

#include <TestSupport/TempProgramFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using Plinth::details::CLog;

namespace {

// Reads in binary so line endings compare byte for byte; if the file is absent the stream copies
// nothing and the result is empty.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before InitLog reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// Each case starts from and returns to the console fallback, so no case
// writes into another one's (deleted) folder.
class LogTest : public ::testing::Test {
protected:
    // The result is ignored: failing to find the file is the expected outcome, and it leaves the
    // logger on the console.
    void TearDown() override { CLog::Instance().InitLog(home.path() + "no-such.properties"); }

    // Each case gets its own folder; file names are appended straight onto path().
    lwtest::TempProgramFolder home;
};

// Two loggers, each into its own file, neither passing on to the root.
const char* const kTwoLoggers = R"(
log4j.rootLogger=ERROR, root
log4j.appender.root=org.apache.log4j.FileAppender
log4j.appender.root.File=${lw.programdir}root.log
log4j.appender.root.layout=org.apache.log4j.PatternLayout
log4j.appender.root.layout.ConversionPattern=%p|%c|%m|%f:%L%n

log4j.logger.Alpha=DEBUG, alpha
log4j.additivity.Alpha=false
log4j.appender.alpha=org.apache.log4j.FileAppender
log4j.appender.alpha.File=${lw.programdir}logs/alpha.log
log4j.appender.alpha.layout=org.apache.log4j.PatternLayout
log4j.appender.alpha.layout.ConversionPattern=%p|%c|%m|%f:%L|%M%n

log4j.logger.Beta=INFO, beta
log4j.additivity.Beta=false
log4j.appender.beta=org.apache.log4j.FileAppender
log4j.appender.beta.File=${lw.programdir}logs/beta.log
log4j.appender.beta.layout=org.apache.log4j.PatternLayout
log4j.appender.beta.layout.ConversionPattern=%p|%c|%m%n
)";

TEST_F(LogTest, RoutesByLoggerNameWithLevelsAndSourceLocation)
{
    // ${lw.programdir} in the properties expands to this same folder, which is why the outputs are
    // read from under home.path().
    WriteFile(home.path() + "two.properties", kTwoLoggers);
    ASSERT_TRUE(CLog::Instance().InitLog("two.properties")); // found in the program folder
    EXPECT_TRUE(CLog::Instance().IsInitialised());

    // %L must match the line of the Alpha call just below; the Gamma FATAL call sits four lines
    // further down, hence line + 4 in the root check.
    const int line = __LINE__ + 1;
    PLINTH_LOG_DEBUG("Alpha", "alpha %d %s", 42, "text");
    // Beta's level is INFO, so this DEBUG is dropped while the WARN passes. Gamma has no logger of
    // its own and falls under the root at ERROR, so only the FATAL reaches root.log. Additivity
    // false keeps the Alpha and Beta lines out of root.log.
    PLINTH_LOG_DEBUG("Beta", "beta debug is below its level");
    PLINTH_LOG_WARN("Beta", "beta %.2f", 12.5);
    PLINTH_LOG_INFO("Gamma", "gamma info is below the root's level");
    PLINTH_LOG_FATAL("Gamma", "gamma fatal");

    const std::string alpha = ReadFile(home.path() + "logs/alpha.log");
    const std::string beta = ReadFile(home.path() + "logs/beta.log");
    const std::string root = ReadFile(home.path() + "root.log");
    // %f gives the bare file name; %M gives TestBody, the method that gtest's TEST_F wraps the
    // case body in.
    EXPECT_EQ(alpha, "DEBUG|Alpha|alpha 42 text|LogAssertTest.cpp:" + std::to_string(line) + "|TestBody\n");
    EXPECT_EQ(beta, "WARN|Beta|beta 12.50\n");
    EXPECT_EQ(root, "FATAL|Gamma|gamma fatal|LogAssertTest.cpp:" + std::to_string(line + 4) + "\n");
}

TEST_F(LogTest, MessagesAreCutAt1023Characters)
{
    WriteFile(home.path() + "one.properties", "log4j.rootLogger=DEBUG, f\n"
                                              "log4j.appender.f=org.apache.log4j.FileAppender\n"
                                              "log4j.appender.f.File=${lw.programdir}one.log\n"
                                              "log4j.appender.f.layout=org.apache.log4j.PatternLayout\n"
                                              "log4j.appender.f.layout.ConversionPattern=%m%n\n");
    ASSERT_TRUE(CLog::Instance().InitLog(home.path() + "one.properties"));

    struct Case {
        size_t length;
        size_t expected;
    };
    // The cut keeps at most 1023 characters: 1024 and 5000 both come back as 1023, and 0 gives an
    // empty string. The length is streamed so a failure names the case.
    for (const Case c : {Case{0, 0}, Case{1022, 1022}, Case{1023, 1023}, Case{1024, 1023}, Case{5000, 1023}}) {
        const std::string text(c.length, 'x');
        EXPECT_EQ(CLog::Format("%s", text.c_str()), std::string(c.expected, 'x')) << c.length;
    }
    EXPECT_EQ(CLog::Format("%d-%s-%c", 7, "ab", 'z'), "7-ab-z");

    const std::string longText(3000, 'y');
    // 3000 characters go in and 1023 come out in the file, so the macro path is cut the same way
    // as Format.
    PLINTH_LOG_INFO("Any", "%s", longText.c_str());
    EXPECT_EQ(ReadFile(home.path() + "one.log"), std::string(1023, 'y') + "\n");
}

TEST_F(LogTest, ShippedConfigurationWritesIntoTheProgramFolder)
{
    // The shipped configuration is copied in unchanged, so this checks its real output path
    // (log/client.log), its level (INFO passes, DEBUG does not) and its location suffix.
    std::filesystem::copy_file(LW_PLINTH_SOURCE_DIR "/client.log4cxx.properties",
                               home.path() + "client.log4cxx.properties");
    ASSERT_TRUE(CLog::Instance().InitLog("client.log4cxx.properties"));
    PLINTH_LOG_INFO("Startup", "console %s", "started");
    PLINTH_LOG_DEBUG("Startup", "below the shipped level");
    const std::string log = ReadFile(home.path() + "log/client.log");
    // Only fragments are matched; the rest of the shipped layout's line is not pinned down here.
    EXPECT_NE(log.find("INFO  [") , std::string::npos) << log;
    EXPECT_NE(log.find("Startup - console started (LogAssertTest.cpp:"), std::string::npos) << log;
    EXPECT_EQ(log.find("below the shipped level"), std::string::npos) << log;
}

TEST_F(LogTest, MissingOrBrokenConfigurationFallsBackToTheConsole)
{
    struct Case {
        const char* name;
        const char* content; // nullptr: no file at all
    };
    // Four ways to fail: no file, an empty file, unparsable text and an unknown appender class.
    const Case cases[] = {
        {"missing.properties", nullptr},
        {"empty.properties", ""},
        {"garbage.properties", "\x01\x02=\xff\n===\nlog4j.rootLogger\n"},
        {"unknown-appender.properties", "log4j.rootLogger=DEBUG, x\nlog4j.appender.x=org.example.NoSuchAppender\n"},
    };
    for (const Case& c : cases) {
        const std::string path = home.path() + c.name;
        if (c.content)
            WriteFile(path, c.content);
        // The capture spans both InitLog and the log call, so the warning and the message both
        // land in out.
        testing::internal::CaptureStdout();
        const bool ok = CLog::Instance().InitLog(path);
        PLINTH_LOG_ERROR("Fallback", "still logging after %s", c.name);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok) << c.name;
        EXPECT_FALSE(CLog::Instance().IsInitialised()) << c.name;
        EXPECT_NE(out.find(std::string("still logging after ") + c.name), std::string::npos) << c.name << out;
        // A first and last occurrence at different positions means the name appears at least
        // twice, once in the logged message and again in the warning.
        EXPECT_NE(out.find(c.name), out.rfind(c.name)) << "warning names the file: " << out;
    }
}

TEST(Assert, ReportsExpressionFileAndLineAndCarriesOn)
{
    struct Seen {
        std::string expression, file;
        int line = 0;
        int count = 0;
    } seen;
    // The hook replaces the usual report, and the previous hook is restored at the end so later
    // tests see it again.
    auto previous = Plinth::AssertEx::SetReportHook([&seen](const char* e, const char* f, int l) {
        seen.expression = e;
        seen.file = f;
        seen.line = l;
        ++seen.count;
    });

    int value = 3;
    // PLINTH_ASSERT yields the condition's value, and a passing check never calls the hook.
    EXPECT_TRUE(PLINTH_ASSERT(value == 3));
    EXPECT_EQ(seen.count, 0);
    const int line = __LINE__ + 1;
    // The hook receives the expression as text plus the __FILE__ and __LINE__ of this macro use.
    const bool result = PLINTH_ASSERT(value > 5);
    EXPECT_FALSE(result);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.expression, "value > 5");
    EXPECT_EQ(seen.file, __FILE__);
    EXPECT_EQ(seen.line, line);

    Plinth::AssertEx::SetReportHook(previous);
}

TEST(Assert, LogsAnErrorWithTheAssertionText)
{
    lwtest::TempProgramFolder home;
    WriteFile(home.path() + "a.properties", "log4j.rootLogger=DEBUG, f\n"
                                            "log4j.appender.f=org.apache.log4j.FileAppender\n"
                                            "log4j.appender.f.File=${lw.programdir}a.log\n"
                                            "log4j.appender.f.layout=org.apache.log4j.PatternLayout\n"
                                            "log4j.appender.f.layout.ConversionPattern=%p %m%n\n");
    ASSERT_TRUE(CLog::Instance().InitLog(home.path() + "a.properties"));
    // No hook is set in this case, so the failure goes to the logger at ERROR in the format
    // checked below.
    Plinth::AssertEx::AssertFailed("0", "some/file.cpp", 77);
    // Moves the logger off a.log before the file is read and before the folder is removed.
    CLog::Instance().InitLog(home.path() + "none");
    EXPECT_EQ(ReadFile(home.path() + "a.log"), "ERROR Assertion failed: 0 (some/file.cpp:77)\n");
}

// A singleton made before the logger is destroyed after it at exit; a check
// that fails in its destructor then must not build the logger again on a
// log4cxx that is already gone (it crashed the process: "pure virtual method
// called").
struct ChecksAtExit : Plinth::CSingleton<ChecksAtExit> {
    // The && leaves the condition false but puts the text into the reported expression, which the
    // death test's pattern matches.
    ~ChecksAtExit() { (void)PLINTH_ASSERT(false && "left over at exit"); }
};

TEST(AssertDeathTest, AFailedCheckInADestructorAtExitGoesToStderr)
{
    // The test process runs the work loops' threads: the child starts afresh
    // rather than as a fork that holds none of them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the child, the singleton exists before the logger, so its destructor runs after the
    // logger's. Exit code 0 and the stderr match show the report still went out.
    EXPECT_EXIT(
        {
            ChecksAtExit::Instance();
            PLINTH_LOG_INFO("Test", "the logger is made after the singleton");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "Assertion failed: .*left over at exit");
}

TEST(LastError, IsKeptPerThread)
{
    // The two-argument form and the ErrorCode form on the other thread set the same pair.
    Plinth::Error::SetLastError(0, 119);
    Plinth::Error::ErrorCode other{-1, -1};
    std::thread([&other] {
        other = Plinth::Error::GetLastError();
        Plinth::Error::SetLastError(Plinth::Error::ErrorCode{7, 8});
    }).join();
    // The new thread starts at {0, 0}, and its own write of {7, 8} never reaches the main thread.
    EXPECT_EQ(other, (Plinth::Error::ErrorCode{0, 0}));
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{0, 119}));
    Plinth::Error::ClearLastError();
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{}));
}

} // namespace

// The real console against the simulated site: it logs in by itself, the
// download ends (seen at the site: the status download's first request, which
// only follows a finished download), and SIGTERM ends it with exit code 0 and
// no sanitizer report.
#include "sitesim/CentralServer.h"
#include "sitesim/SiteDescription.h"
#include "sitesim/site/WholeSite.h"

#include <TestSupport/EventLoops.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include <signal.h>

namespace {

const QString kBin = QStringLiteral(LW_BIN_DIR);

const std::set<std::string> kStatusMethods = {
    "OnlineHeartbeat",   "GetDeviceStatus",  "QueryAllDeviceConnectStatus", "QueryCamerasState",
    "QueryCvrStatus",    "QueryNvrStatus",   "QuerySSStatus",               "QueryStreamServerStatus",
    "GetDashBoard",      "QueryPESStatus",   "QueryRecordStatusBySTypeReq",
};

// Index of the first request of these methods; -1 when none came.
int FirstOf(const std::vector<sitesim::RecordedRequest>& requests, const std::set<std::string>& methods)
{
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (methods.count(requests[i].method))
            return static_cast<int>(i);
    return -1;
}

int LastOf(const std::vector<sitesim::RecordedRequest>& requests, const std::string& method)
{
    int last = -1;
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (requests[i].method == method)
            last = static_cast<int>(i);
    return last;
}

} // namespace

TEST(StartUpEndToEnd, LogsInDownloadsAndEndsCleanlyOnSigterm)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    const int port = site.Central().Port();

    QTemporaryDir home;
    QTemporaryDir runtime; // the single-instance lock of this run only
    ASSERT_TRUE(home.isValid() && runtime.isValid());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LOTWARDEN_PASSWORD", "Admin12345");
    QProcess prepare;
    prepare.setProcessEnvironment(env);
    prepare.setProcessChannelMode(QProcess::MergedChannels);
    prepare.start(kBin + "/lwhome", {"--home", home.path(), "--layout-from", kBin, "--server", "127.0.0.1", "--port",
                                     QString::number(port), "--auto-login", "admin"});
    ASSERT_TRUE(prepare.waitForFinished(60000));
    const std::string prepared = prepare.readAll().toStdString();
    ASSERT_EQ(prepare.exitCode(), 0) << prepared;
    // A first preparation has nothing to complain about.
    EXPECT_EQ(prepared.find("ERROR"), std::string::npos) << prepared;

    env.remove("LOTWARDEN_PASSWORD");
    env.insert("LOTWARDEN_HOME", home.path() + "/");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess console;
    console.setProcessEnvironment(env);
    console.setProcessChannelMode(QProcess::MergedChannels);
    console.start(kBin + "/Lotwarden", {});
    ASSERT_TRUE(console.waitForStarted(10000));

    // Logged in, downloaded, and the status download under way.
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (status < 0 && std::chrono::steady_clock::now() < deadline && console.state() == QProcess::Running) {
        console.waitForReadyRead(200);
        status = FirstOf(site.Central().Requests(), kStatusMethods);
    }
    const auto requests = site.Central().Requests();
    ASSERT_GE(status, 0) << "no status request; console output:\n" << console.readAll().toStdString();
    EXPECT_GE(FirstOf(requests, {"Login", "LoginWithVerifyCode"}), 0);
    const int lastDownload = LastOf(requests, "FetchVehicleListByPage");
    ASSERT_GE(lastDownload, 0);
    EXPECT_GT(status, lastDownload);

    // The signal lands in the middle of start-up, most often while the plate
    // plug-in builds its pages: one step of some 5 CPU-seconds under the
    // sanitizers that no signal can cut short, and a minute or more on a
    // loaded machine. The bound only tells a hang from an end.
    ::kill(static_cast<pid_t>(console.processId()), SIGTERM);
    QFile log(home.path() + "/log/client.log");
    ASSERT_TRUE(console.waitForFinished(240000))
        << "console output:\n" << console.readAll().toStdString() << "\nits log:\n"
        << (log.open(QIODevice::ReadOnly) ? log.readAll().right(4000).toStdString() : std::string());
    log.close();
    const std::string output = console.readAll().toStdString();
    EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(console.exitCode(), 0) << output;
    EXPECT_EQ(output.find("ERROR: AddressSanitizer"), std::string::npos) << output;
    EXPECT_EQ(output.find("ERROR: LeakSanitizer"), std::string::npos) << output;
    EXPECT_EQ(output.find("runtime error:"), std::string::npos) << output;
    // The session was closed at the server, and nothing was left in a
    // registry at exit.
    EXPECT_GT(LastOf(site.Central().Requests(), "Logout"), status);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    EXPECT_FALSE(logged.contains("Assertion failed")) << logged.toStdString();
    // The operator's terminal is spared the program's debug texts and Qt's
    // chatter: they are in the log.
    for (const char* text : {"LoadSkin = ", "--------------Tonguebox", "finish Download", "CCorvelStyle",
                             "propagateSizeHints"})
        EXPECT_EQ(output.find(text), std::string::npos) << text << " on the terminal:\n" << output;
    EXPECT_TRUE(logged.contains("LoadSkin = Flatveneer Success"));
}

// The dev console on an X display (a virtual one), under the tests' sanitizer
// options: it comes up to its log-in dialog, and SIGTERM ends it cleanly.
TEST(StartUpEndToEnd, RunsOnAnXDisplayUnderTheSanitizers)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "no Xvfb";
    QProcess display;
    // -displayfd: the server picks a free display and writes its number.
    display.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(display.waitForStarted(10000));
    QByteArray number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!number.contains('\n') && std::chrono::steady_clock::now() < deadline &&
           display.state() == QProcess::Running) {
        display.waitForReadyRead(200);
        number += display.readAllStandardOutput();
    }
    ASSERT_TRUE(number.contains('\n')) << "the virtual display did not start";

    QTemporaryDir home;
    QTemporaryDir runtime;
    ASSERT_TRUE(home.isValid() && runtime.isValid());
    QProcess prepare;
    prepare.setProcessChannelMode(QProcess::MergedChannels);
    prepare.start(kBin + "/lwhome", {"--home", home.path(), "--layout-from", kBin, "--server", "127.0.0.1", "--port",
                                     "9"});
    ASSERT_TRUE(prepare.waitForFinished(60000));
    ASSERT_EQ(prepare.exitCode(), 0) << prepare.readAll().toStdString();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.insert("DISPLAY", QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    env.insert("LOTWARDEN_HOME", home.path() + "/");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess console;
    console.setProcessEnvironment(env);
    console.setProcessChannelMode(QProcess::MergedChannels);
    console.start(kBin + "/Lotwarden", {});
    ASSERT_TRUE(console.waitForStarted(10000));
    // Up to the log-in dialog (nobody is remembered, so it waits there).
    QFile log(home.path() + "/log/client.log");
    bool shown = false;
    const auto shownBy = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!shown && std::chrono::steady_clock::now() < shownBy && console.state() == QProcess::Running) {
        console.waitForFinished(200);
        shown = log.open(QIODevice::ReadOnly) && log.readAll().contains("Show login dialog.");
        log.close();
    }
    EXPECT_TRUE(shown);
    if (console.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(console.processId()), SIGTERM);
    ASSERT_TRUE(console.waitForFinished(60000));
    const std::string output = console.readAll().toStdString();
    EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(console.exitCode(), 0) << output;
    EXPECT_EQ(output.find("AddressSanitizer"), std::string::npos) << output;
    display.terminate();
    display.waitForFinished(10000);
}


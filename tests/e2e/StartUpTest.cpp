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

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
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

namespace {

// True once a top-level window of process `pid` is mapped on the X display
// (no window manager: the console's windows are the root's children).
bool WindowShownBy(const QByteArray& display, qint64 pid)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    bool shown = false;
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, 11, "_NET_WM_PID"), nullptr);
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        if (atom && tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree) && !shown; ++i) {
                xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                    connection, xcb_get_window_attributes(connection, children[i]), nullptr);
                xcb_get_property_reply_t* owner = xcb_get_property_reply(
                    connection, xcb_get_property(connection, 0, children[i], atom->atom, XCB_ATOM_CARDINAL, 0, 1),
                    nullptr);
                shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && owner &&
                        xcb_get_property_value_length(owner) == 4 &&
                        *static_cast<const std::uint32_t*>(xcb_get_property_value(owner)) == pid;
                free(attributes);
                free(owner);
            }
        }
        free(atom);
        free(tree);
    }
    xcb_disconnect(connection);
    return shown;
}

// The libraries the process has mapped.
QByteArray Maps(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

} // namespace

// The dev console on an X display (a virtual one), under the tests' sanitizer
// options: it comes up to its log-in dialog, and SIGTERM ends it cleanly. It
// draws no OpenGL, so Qt's X integration loads no GL stack for it, unless
// the operator's environment names an integration.
TEST(StartUpEndToEnd, RunsOnAnXDisplayUnderTheSanitizers)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "no Xvfb";
    QProcess display;
    // -displayfd: the server picks a free display and writes its number.
    // -noreset: the rows' consoles come one after the other, and a server
    // resetting after the first one's end refuses the next one's connection.
    display.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(display.waitForStarted(10000));
    QByteArray number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!number.contains('\n') && std::chrono::steady_clock::now() < deadline &&
           display.state() == QProcess::Running) {
        display.waitForReadyRead(200);
        number += display.readAllStandardOutput();
    }
    ASSERT_TRUE(number.contains('\n')) << "the virtual display did not start";
    const QByteArray name = ":" + number.trimmed();

    struct Row {
        const char* operators; // QT_XCB_GL_INTEGRATION; null: not set
        bool glLoaded;
    };
    for (const Row& row : {Row{nullptr, false}, Row{"xcb_glx", true}}) {
        SCOPED_TRACE(row.operators ? row.operators : "QT_XCB_GL_INTEGRATION not set");
        QTemporaryDir home;
        QTemporaryDir runtime;
        ASSERT_TRUE(home.isValid() && runtime.isValid());
        QProcess prepare;
        prepare.setProcessChannelMode(QProcess::MergedChannels);
        prepare.start(kBin + "/lwhome", {"--home", home.path(), "--layout-from", kBin, "--server", "127.0.0.1",
                                         "--port", "9"});
        ASSERT_TRUE(prepare.waitForFinished(60000));
        ASSERT_EQ(prepare.exitCode(), 0) << prepare.readAll().toStdString();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.remove("QT_XCB_GL_INTEGRATION");
        if (row.operators)
            env.insert("QT_XCB_GL_INTEGRATION", row.operators);
        env.insert("DISPLAY", QString::fromLatin1(name));
        env.insert("LOTWARDEN_HOME", home.path() + "/");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        QProcess console;
        console.setProcessEnvironment(env);
        console.setProcessChannelMode(QProcess::MergedChannels);
        console.start(kBin + "/Lotwarden", {});
        ASSERT_TRUE(console.waitForStarted(10000));
        // Up to the log-in dialog on the screen (nobody is remembered, so it
        // waits there).
        bool shown = false;
        const auto shownBy = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!shown && std::chrono::steady_clock::now() < shownBy && console.state() == QProcess::Running) {
            console.waitForFinished(200);
            shown = WindowShownBy(name, console.processId());
        }
        EXPECT_TRUE(shown) << "exit code " << console.exitCode() << ", output:\n"
                           << console.readAll().toStdString();
        // Qt loads its X GL integration (and with it the GL stack) when the
        // first window is made, or not at all.
        const QByteArray maps = Maps(console.processId());
        ASSERT_FALSE(maps.isEmpty());
        EXPECT_EQ(maps.contains("xcbglintegrations/"), row.glLoaded);
        if (console.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(console.processId()), SIGTERM);
        ASSERT_TRUE(console.waitForFinished(60000));
        const std::string output = console.readAll().toStdString();
        EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(console.exitCode(), 0) << output;
        EXPECT_EQ(output.find("AddressSanitizer"), std::string::npos) << output;
    }
    display.terminate();
    display.waitForFinished(10000);
}

// The real console against the whole test site, asked to quit while a peer
// holds its answer (for far longer than the test, until the site stops after
// the console ended):
// - every encoding device accepts a log-in and never answers it: on a
//   virtual X display (the wait dialog runs its own loop there, as an
//   operator sees it) an operator double-clicks a camera of the plate page
//   (a plug-in loaded into the console does), and while the device log-in
//   waits behind its wait dialog the console gets SIGTERM;
// - the central server falls silent once start-up is over, and the console
//   gets SIGTERM with a request of its own held there.
// The console ends without waiting for the peer: what waited for it was
// ended by the quit, nothing by its own time-out. The exit time is printed.
#include "sitesim/CentralServer.h"
#include "sitesim/SiteDescription.h"
#include "sitesim/site/WholeSite.h"

#include <sitesim/devices/DeviceSimulator.h>

#include "vuzi_interface.pb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <signal.h>

namespace {

const QString kBin = QStringLiteral(LW_BIN_DIR);
// What the device SDK and the HTTP transport log when the quit ended their
// wait for a peer, and when their own time-out did.
const QByteArray kLoginAborted = "Failed to VNS_Login, error code: 1002,";
const QByteArray kLoginTimedOut = "Failed to VNS_Login, error code: 9,";
const QByteArray kTransferAborted = "The quit ended a transfer to ";
const QByteArray kTransferTimedOut = "Error Code is 28";

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int LoginsHeld(const sitesim::CDeviceSimulator& devices)
{
    int held = 0;
    for (const sitesim::DeviceRequest& request : devices.Requests())
        held += request.kind == sitesim::DeviceRequest::Kind::Login && request.outcome == "delayed" ? 1 : 0;
    return held;
}

int CountOf(const std::vector<sitesim::RecordedRequest>& requests, const std::string& method, std::size_t from = 0)
{
    int count = 0;
    for (std::size_t i = from; i < requests.size(); ++i)
        count += requests[i].method == method ? 1 : 0;
    return count;
}

// A virtual X display of its own (-displayfd: the server picks a free
// display and writes its number); empty when none could start.
QByteArray StartDisplay(QProcess& display)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return QByteArray();
    display.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    if (!display.waitForStarted(10000))
        return QByteArray();
    QByteArray number;
    const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!number.contains('\n') && std::chrono::steady_clock::now() < started &&
           display.state() == QProcess::Running) {
        display.waitForReadyRead(200);
        number += display.readAllStandardOutput();
    }
    return number.contains('\n') ? ":" + number.trimmed() : QByteArray();
}

// A program folder that logs in to the site's central server by itself, and
// the console's environment with the driver plug-in (`driver`: its key and
// file) on `display` (empty: the headless platform).
class CConsoleRun {
public:
    bool Prepare(sitesim::CWholeSite& site, const QByteArray& display, const QString& driverKey)
    {
        if (!home.isValid() || !runtime.isValid() || !driver.isValid())
            return false;
        env = QProcessEnvironment::systemEnvironment();
        env.insert("LOTWARDEN_PASSWORD", "Admin12345");
        QProcess prepare;
        prepare.setProcessEnvironment(env);
        prepare.setProcessChannelMode(QProcess::MergedChannels);
        prepare.start(kBin + "/lwhome", {"--home", home.path(), "--layout-from", kBin, "--server", "127.0.0.1",
                                         "--port", QString::number(site.Central().Port()), "--auto-login", "admin"});
        if (!prepare.waitForFinished(60000) || prepare.exitCode() != 0) {
            ADD_FAILURE() << prepare.readAll().toStdString();
            return false;
        }
        env.remove("LOTWARDEN_PASSWORD");
        env.insert("LOTWARDEN_HOME", home.path() + "/");
        if (display.isEmpty()) {
            env.insert("QT_QPA_PLATFORM", "offscreen");
        } else {
            env.remove("QT_QPA_PLATFORM");
            env.insert("DISPLAY", QString::fromLatin1(display));
        }
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_GENERIC_PLUGINS", driverKey + ":" + Status());
        const QString paths = env.value("QT_PLUGIN_PATH");
        env.insert("QT_PLUGIN_PATH",
                   QStringLiteral(LW_LOGINWAIT_PLUGINS) + (paths.isEmpty() ? QString() : ":" + paths));
        return true;
    }

    bool Start()
    {
        console.setProcessEnvironment(env);
        console.setProcessChannelMode(QProcess::MergedChannels);
        console.start(kBin + "/Lotwarden", {});
        return console.waitForStarted(10000);
    }

    // The driver's line: logged in, downloaded, the plate page up (and for
    // the log-in wait, the camera's start waiting for its device). The
    // bound only tells a hang from a start (minutes under the sanitizers on
    // a loaded machine).
    QByteArray WaitForDriver()
    {
        QByteArray line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
        while (line.isEmpty() && std::chrono::steady_clock::now() < deadline &&
               console.state() == QProcess::Running) {
            console.waitForFinished(200);
            line = ReadAll(Status()).trimmed();
        }
        return line;
    }

    // SIGTERM, then the end; false when the console did not end (the bound
    // only tells a hang from an end). Prints the exit time.
    bool Quit(const char* what)
    {
        QElapsedTimer exit;
        exit.start();
        ::kill(static_cast<pid_t>(console.processId()), SIGTERM);
        if (!console.waitForFinished(240000))
            return false;
        std::printf("exit %.1f s after SIGTERM, %s\n", static_cast<double>(exit.elapsed()) / 1000.0, what);
        return true;
    }

    // A clean end: exit code 0, no sanitizer report, no assertion but the
    // failure reports of `allowedIn` (a source file's PLINTH_ASSERT(0)).
    void ExpectCleanEnd(const QByteArray& allowedIn = QByteArray())
    {
        const std::string output = console.readAll().toStdString();
        EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(console.exitCode(), 0) << output;
        EXPECT_EQ(output.find("AddressSanitizer"), std::string::npos) << output;
        EXPECT_EQ(output.find("runtime error:"), std::string::npos) << output;
        for (const QByteArray& line : Log().split('\n'))
            if (line.contains("Assertion failed"))
                EXPECT_TRUE(!allowedIn.isEmpty() && line.contains("Assertion failed: 0 (") &&
                            line.contains("/" + allowedIn + ":"))
                    << line.toStdString();
    }

    QByteArray Log() const { return ReadAll(home.path() + "/log/client.log"); }
    std::string Tail() const { return Log().right(4000).toStdString(); }

    QProcess console;

private:
    QString Status() const { return driver.filePath(QStringLiteral("status")); }

    QTemporaryDir home;
    QTemporaryDir runtime; // the single-instance lock of this run only
    QTemporaryDir driver;
    QProcessEnvironment env;
};

} // namespace

TEST(QuitEndToEnd, AQuitLetsGoOfAPendingDeviceLogIn)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "no Xvfb (scripts/setup.sh installs it)";
    QProcess display;
    const QByteArray number = StartDisplay(display);
    ASSERT_FALSE(number.isEmpty()) << "the virtual display did not start";

    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    // Held far beyond the test: a device that accepts and never answers.
    for (const sitesim::SiteEncodeDevice& device : site.Site().encodeDevices)
        site.Devices()->SetFault(device.id,
                                 sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Delay, std::chrono::hours(1)));

    CConsoleRun run;
    ASSERT_TRUE(run.Prepare(site, number, QStringLiteral("lwloginwait")));
    ASSERT_TRUE(run.Start());
    const QByteArray line = run.WaitForDriver();
    ASSERT_EQ(line, QByteArray("waiting")) << "console output:\n"
                                           << run.console.readAll().toStdString() << "\nits log:\n"
                                           << run.Tail();
    // The wait dialog is up once the start hands the log-in to the device
    // worker; the worker's connect reaches the device a moment later.
    const auto reached = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (LoginsHeld(*site.Devices()) < 1 && std::chrono::steady_clock::now() < reached &&
           run.console.state() == QProcess::Running)
        run.console.waitForFinished(50);
    ASSERT_GE(LoginsHeld(*site.Devices()), 1) << "the device has the log-in";

    ASSERT_TRUE(run.Quit("a device log-in pending")) << run.Tail();
    run.ExpectCleanEnd();

    // The camera's start returned at the quit, and the quit ended the device
    // SDK's wait for the device, which still held its answer: the log-in
    // attempt failed with the SDK's abort, not with its connect time.
    const QByteArray logged = run.Log();
    const int returned = logged.indexOf("lwloginwait: the start returned");
    const int aborted = logged.indexOf(kLoginAborted);
    ASSERT_GE(returned, 0) << run.Tail();
    EXPECT_GE(aborted, 0) << run.Tail();
    EXPECT_FALSE(logged.contains(kLoginTimedOut)) << run.Tail();
    EXPECT_GE(LoginsHeld(*site.Devices()), 1);
    display.terminate();
    display.waitForFinished(10000);
}

TEST(QuitEndToEnd, AQuitLetsGoOfASilentCentralServer)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;

    CConsoleRun run;
    ASSERT_TRUE(run.Prepare(site, QByteArray(), QStringLiteral("lwstarted")));
    ASSERT_TRUE(run.Start());
    ASSERT_EQ(run.WaitForDriver(), QByteArray("started")) << "console output:\n"
                                                          << run.console.readAll().toStdString() << "\nits log:\n"
                                                          << run.Tail();

    // From now on the central server holds every answer, far beyond the
    // test; the console's next request (the status download's keep-alive
    // comes every 30 s) waits there when the quit comes.
    const google::protobuf::ServiceDescriptor* service = QUILLON_VUZI_INTERFACE::ClientService::descriptor();
    sitesim::Fault silent;
    silent.delay = std::chrono::hours(1);
    for (int i = 0; i < service->method_count(); ++i)
        site.Central().SetFault(service->method(i)->name(), silent);
    const std::size_t answered = site.Central().Requests().size();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (site.Central().Requests().size() == answered && std::chrono::steady_clock::now() < deadline &&
           run.console.state() == QProcess::Running)
        run.console.waitForFinished(200);
    ASSERT_GT(site.Central().Requests().size(), answered) << "no request of the console's is held";

    ASSERT_TRUE(run.Quit("the central server silent")) << run.Tail();
    // The RPC channel reports every failed exchange as an assertion (its
    // Fail()); the exchange the quit ended is one.
    run.ExpectCleanEnd("SPMRpcChannel.cpp");

    // The quit ended the console's wait for the request held there (and its
    // log-out at exit was either held too, or not sent to a server found
    // gone), no transfer's own time-out did.
    EXPECT_LE(CountOf(site.Central().Requests(), "Logout", answered), 1);
    const QByteArray logged = run.Log();
    EXPECT_TRUE(logged.contains(kTransferAborted)) << run.Tail();
    EXPECT_FALSE(logged.contains(kTransferTimedOut)) << run.Tail();
}

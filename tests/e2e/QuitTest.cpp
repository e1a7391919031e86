// The real console against the whole test site, every encoding device
// accepting a log-in and never answering it: on a virtual X display (the
// wait dialog runs its own loop there, as an operator sees it) an operator
// double-clicks a camera of the plate page (a plug-in loaded into the
// console does), and while the device log-in waits behind its wait dialog
// the console is asked to quit. The wait lets go at the quit: the camera's
// start returns before the device SDK gives the log-in up on its own (its
// connect time), and the console ends. The exit time is printed.
#include "sitesim/CentralServer.h"
#include "sitesim/SiteDescription.h"
#include "sitesim/site/WholeSite.h"

#include <sitesim/devices/DeviceSimulator.h>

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

} // namespace

TEST(QuitEndToEnd, AQuitLetsGoOfAPendingDeviceLogIn)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "no Xvfb";
    QProcess display;
    // -displayfd: the server picks a free display and writes its number.
    display.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(display.waitForStarted(10000));
    QByteArray number;
    const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!number.contains('\n') && std::chrono::steady_clock::now() < started &&
           display.state() == QProcess::Running) {
        display.waitForReadyRead(200);
        number += display.readAllStandardOutput();
    }
    ASSERT_TRUE(number.contains('\n')) << "the virtual display did not start";

    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    // Held far beyond the test: a device that accepts and never answers.
    for (const sitesim::SiteEncodeDevice& device : site.Site().encodeDevices)
        site.Devices()->SetFault(device.id,
                                 sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Delay, std::chrono::hours(1)));

    QTemporaryDir home;
    QTemporaryDir runtime; // the single-instance lock of this run only
    QTemporaryDir driver;
    ASSERT_TRUE(home.isValid() && runtime.isValid() && driver.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LOTWARDEN_PASSWORD", "Admin12345");
    QProcess prepare;
    prepare.setProcessEnvironment(env);
    prepare.setProcessChannelMode(QProcess::MergedChannels);
    prepare.start(kBin + "/lwhome", {"--home", home.path(), "--layout-from", kBin, "--server", "127.0.0.1", "--port",
                                     QString::number(site.Central().Port()), "--auto-login", "admin"});
    ASSERT_TRUE(prepare.waitForFinished(60000));
    ASSERT_EQ(prepare.exitCode(), 0) << prepare.readAll().toStdString();

    const QString status = driver.filePath(QStringLiteral("status"));
    env.remove("LOTWARDEN_PASSWORD");
    env.insert("LOTWARDEN_HOME", home.path() + "/");
    env.remove("QT_QPA_PLATFORM");
    env.insert("DISPLAY", QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_GENERIC_PLUGINS", "lwloginwait:" + status);
    const QString paths = env.value("QT_PLUGIN_PATH");
    env.insert("QT_PLUGIN_PATH", QStringLiteral(LW_LOGINWAIT_PLUGINS) + (paths.isEmpty() ? QString() : ":" + paths));
    QProcess console;
    console.setProcessEnvironment(env);
    console.setProcessChannelMode(QProcess::MergedChannels);
    console.start(kBin + "/Lotwarden", {});
    ASSERT_TRUE(console.waitForStarted(10000));

    // Logged in, downloaded, the plate page up and the camera's start
    // waiting for its device: the bound only tells a hang from a start
    // (minutes under the sanitizers on a loaded machine).
    QByteArray line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    while (line.isEmpty() && std::chrono::steady_clock::now() < deadline && console.state() == QProcess::Running) {
        console.waitForFinished(200);
        line = ReadAll(status).trimmed();
    }
    const QString log = home.path() + "/log/client.log";
    ASSERT_EQ(line, QByteArray("waiting")) << "console output:\n"
                                           << console.readAll().toStdString() << "\nits log:\n"
                                           << ReadAll(log).right(4000).toStdString();
    // The wait dialog is up once the start hands the log-in to the device
    // worker; the worker's connect reaches the device a moment later.
    const auto reached = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (LoginsHeld(*site.Devices()) < 1 && std::chrono::steady_clock::now() < reached &&
           console.state() == QProcess::Running)
        console.waitForFinished(50);
    ASSERT_GE(LoginsHeld(*site.Devices()), 1) << "the device has the log-in";

    QElapsedTimer exit;
    exit.start();
    ::kill(static_cast<pid_t>(console.processId()), SIGTERM);
    // The bound only tells a hang from an end (see StartUpTest).
    ASSERT_TRUE(console.waitForFinished(180000)) << ReadAll(log).right(4000).toStdString();
    std::printf("exit %.1f s after SIGTERM, a device log-in pending\n", static_cast<double>(exit.elapsed()) / 1000.0);
    const std::string output = console.readAll().toStdString();
    EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(console.exitCode(), 0) << output;
    EXPECT_EQ(output.find("AddressSanitizer"), std::string::npos) << output;
    EXPECT_EQ(output.find("runtime error:"), std::string::npos) << output;

    // The start returned at the quit, before anything ended the log-in
    // attempt (the devices never answer; the SDK gives up after its connect
    // time, the device worker then logs the failure).
    const QByteArray logged = ReadAll(log);
    const int returned = logged.indexOf("lwloginwait: the start returned");
    const int givenUp = logged.indexOf("Failed to VNS_Login");
    ASSERT_GE(returned, 0) << logged.right(4000).toStdString();
    EXPECT_TRUE(givenUp < 0 || returned < givenUp) << logged.right(4000).toStdString();
    EXPECT_FALSE(logged.contains("Assertion failed")) << logged.right(4000).toStdString();
    display.terminate();
    display.waitForFinished(10000);
}

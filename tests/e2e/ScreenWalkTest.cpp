// The release-like console against the demo site on a virtual X display with
// no window manager and so no compositing manager, as kiosks and remote
// desktops run it: a plug-in loaded into it logs in, walks every page of the
// console and of the plate plug-in, opens the dialogs, pop-up lists and
// full-screen views and runs the look check on the whole screen of each
// (test-output/screenshots/walk-*.png). Every problem it reports fails here.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <signal.h>

namespace {

const QString kBin = QStringLiteral(LW_BIN_DIR);

// Reported problems of screens another change puts right; each entry is
// part of a problem's text. Empty once those changes are in.
const QStringList kKnownElsewhere = {};

bool Known(const QString& problem)
{
    for (const QString& part : kKnownElsewhere)
        if (problem.contains(part))
            return true;
    return false;
}

// Reads `process`'s output until a line passes `found` or `ms` pass.
QString ReadUntil(QProcess& process, const std::function<bool(const QString&)>& found, int ms, QString& all)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            all += line + QLatin1Char('\n');
            if (found(line))
                return line;
        }
        if (process.state() != QProcess::Running && !process.canReadLine())
            break;
        process.waitForReadyRead(200);
    }
    return QString();
}

class Running {
public:
    explicit Running(QProcess& process) : m_process(process) {}
    ~Running()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(20000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess& m_process;
};

} // namespace

TEST(ScreenWalk, EveryScreenOfTheConsoleLooksRightWithoutACompositor)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "no Xvfb (scripts/setup.sh installs it)";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());

    // The display: no window manager, so nothing composites.
    QProcess display;
    display.setProcessChannelMode(QProcess::SeparateChannels);
    display.start(xvfb, {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(display.waitForStarted(10000));
    Running displayRuns(display);
    QString displayOutput;
    const QString number = ReadUntil(
        display, [](const QString& line) { return !line.isEmpty(); }, 20000, displayOutput);
    ASSERT_FALSE(number.isEmpty()) << "the virtual display did not start";

    // The demo site, as the run command starts it.
    QProcess site;
    site.setProcessChannelMode(QProcess::MergedChannels);
    site.start(kBin + "/sitesim",
               {"--alarm-period", "6000", "--passage-period", "4000", "--lanes-log", work.filePath("lanes.log")});
    ASSERT_TRUE(site.waitForStarted(10000));
    Running siteRuns(site);
    QString siteOutput;
    const QString portLine = ReadUntil(
        site, [](const QString& line) { return line.startsWith(QLatin1String("port ")); }, 60000, siteOutput);
    ASSERT_FALSE(portLine.isEmpty()) << siteOutput.toStdString();
    const QString port = portLine.section(QLatin1Char(' '), 1, 1);

    const QString home = work.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    {
        // The lanes' serial ports are the site's pseudo-terminals.
        QFile ports(home + "/SerialPorts.conf");
        ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
        for (const QString& line : siteOutput.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("serial COM")))
                ports.write((line.section(QLatin1Char(' '), 1, 1) + QLatin1Char('=')
                             + line.section(QLatin1Char(' '), 2) + QLatin1Char('\n'))
                                .toUtf8());
    }
    QProcess prepare;
    prepare.setProcessChannelMode(QProcess::MergedChannels);
    prepare.start(kBin + "/lwhome",
                  {"--home", home, "--layout-from", kBin, "--server", "127.0.0.1", "--port", port});
    ASSERT_TRUE(prepare.waitForFinished(60000));
    ASSERT_EQ(prepare.exitCode(), 0) << prepare.readAll().toStdString();

    const QString shots = QStringLiteral(LW_TEST_OUTPUT_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(shots));
    for (const QString& old : QDir(shots).entryList({QStringLiteral("walk-*")}, QDir::Files))
        QFile::remove(shots + QLatin1Char('/') + old);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.insert("DISPLAY", QStringLiteral(":") + number);
    env.insert("LOTWARDEN_HOME", home + "/");
    env.insert("XDG_RUNTIME_DIR", work.path());
    env.insert("QT_PLUGIN_PATH", QStringLiteral(LW_WALK_PLUGINS));
    env.insert("QT_QPA_GENERIC_PLUGINS", "lwscreenwalk");
    env.insert("LW_SCREEN_WALK_DIR", shots);
    env.insert("LW_SCREEN_WALK_USER", "admin");
    env.insert("LW_SCREEN_WALK_PASSWORD", "Admin12345");
    QProcess console;
    console.setProcessEnvironment(env);
    console.setProcessChannelMode(QProcess::MergedChannels);
    console.start(kBin + "/Lotwarden", {});
    ASSERT_TRUE(console.waitForStarted(10000));
    Running consoleRuns(console);
    QString output;
    const QString done = ReadUntil(
        console, [](const QString& line) { return line == QLatin1String("screen walk done"); }, 300000, output);
    EXPECT_FALSE(done.isEmpty()) << "the walk did not end; console output:\n" << output.toStdString();
    if (console.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(console.processId()), SIGTERM);
    EXPECT_TRUE(console.waitForFinished(60000));
    output += QString::fromUtf8(console.readAll());
    EXPECT_EQ(console.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QLatin1String("ERROR: AddressSanitizer"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QLatin1String("runtime error:"))) << output.toStdString();

    QFile report(shots + "/walk.txt");
    ASSERT_TRUE(report.open(QIODevice::ReadOnly | QIODevice::Text)) << output.toStdString();
    int screens = 0;
    bool ended = false;
    for (const QString& line : QString::fromUtf8(report.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("shot ")))
            ++screens;
        else if (line == QLatin1String("done"))
            ended = true;
        else if (line.startsWith(QLatin1String("missed ")))
            ADD_FAILURE() << "the walk could not open " << line.mid(7).toStdString();
        else if (line.startsWith(QLatin1String("problem ")) && !Known(line))
            ADD_FAILURE() << line.mid(8).toStdString();
    }
    EXPECT_TRUE(ended);
    EXPECT_GE(screens, 12);
}

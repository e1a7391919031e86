// The leak check with the project's suppressions: leaks our code makes under
// Qt's frames (a slot, a timer, a queued call, a thread's run) are reported,
// and a plain Qt program's own one-time allocations are not.
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The probe's whole output under the options CTest gives every test.
struct ProbeRun {
    int exitCode = -1;
    QString output;
};

ProbeRun RunProbe(const QString& mode)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral(LW_PROBE_ASAN_OPTIONS));
    env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral(LW_PROBE_LSAN_OPTIONS));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(LW_LEAK_PROBE), {mode});
    ProbeRun run;
    if (!probe.waitForFinished(120000)) {
        probe.kill();
        probe.waitForFinished(5000);
        run.output = QStringLiteral("the probe did not end");
        return run;
    }
    run.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    run.output = QString::fromLocal8Bit(probe.readAll());
    return run;
}

// The reports' stacks, one text per leak.
QStringList Leaks(const QString& output)
{
    QStringList leaks = output.split(QRegularExpression(QStringLiteral("\\n(?=(Direct|Indirect) leak of )")));
    leaks.removeFirst(); // what comes before the first
    return leaks;
}

TEST(LeakCheck, APlainQtProgramReportsNothing)
{
    const ProbeRun run = RunProbe(QStringLiteral("quiet"));
    EXPECT_EQ(0, run.exitCode) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("LeakSanitizer"))) << run.output.toStdString();
}

TEST(LeakCheck, LeaksUnderQtsFramesAreReported)
{
    const ProbeRun run = RunProbe(QStringLiteral("leaks"));
    EXPECT_NE(0, run.exitCode);
    const QStringList leaks = Leaks(run.output);
    for (const char* place : {"LeakInSlot", "LeakInTimerCallback", "LeakInQueuedCall", "LeakInThreadRun"}) {
        SCOPED_TRACE(place);
        const QStringList found = leaks.filter(QString::fromLatin1(place));
        ASSERT_EQ(1, found.size()) << run.output.toStdString();
        EXPECT_TRUE(found.first().startsWith(QStringLiteral("Direct leak of 120"))) << found.first().toStdString();
        EXPECT_TRUE(found.first().contains(QStringLiteral("libQt5Core"))) << "under Qt's frames";
    }
    EXPECT_EQ(4, leaks.size()) << "nothing else: " << run.output.toStdString();
}

} // namespace

/*
 * Runs the current test again in a child process of the same binary, told apart by an environment
 * variable that holds its role, so the parent can kill it at random moments. The child calls
 * ReportReady once it is set up. KillAtRandom waits for that marker, lets the child run a random
 * time, sends SIGKILL, reaps it and asks the test's check what the kill left.
 */
#include <TestSupport/ChildProcess.h>

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include <signal.h>

namespace lwtest {

namespace {

const char kRoleVariable[] = "LW_TEST_CHILD_ROLE";
// The parent reads the child's merged output until this line appears.
const char kReady[] = "lw-child-ready";

} // namespace

std::string ChildRole()
{
    const char* role = std::getenv(kRoleVariable);
    return role ? role : "";
}

std::unique_ptr<QProcess> StartAsChild(const std::string& role, const QProcessEnvironment& env)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    all.insert(env);
    all.insert(QString::fromLatin1(kRoleVariable), QString::fromStdString(role));
    child->setProcessEnvironment(all);
    child->setProcessChannelMode(QProcess::MergedChannels);
    // The filter names the current suite and test, so the child runs just this test and learns its
    // role through ChildRole.
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    child->start(QCoreApplication::applicationFilePath(), {filter});
    return child;
}

void ReportReady()
{
    // Flushed at once, so the marker reaches the parent even when stdout is a buffered pipe.
    std::printf("%s\n", kReady);
    std::fflush(stdout);
}

// Answers how many rounds completed. With 5 kills and the check failing on the third (kill 2), it
// answers 3. A child that does not start, or ends before it is ready, answers the rounds done
// before it.
int KillAtRandom(const std::string& role, int kills, std::chrono::milliseconds window,
                 const std::function<bool(int)>& check, const QProcessEnvironment& env)
{
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay(0, static_cast<int>(window.count()));
    for (int kill = 0; kill < kills; ++kill) {
        const std::unique_ptr<QProcess> child = StartAsChild(role, env);
        if (!child->waitForStarted(10000)) {
            ADD_FAILURE() << "the child did not start";
            return kill;
        }
        QByteArray output;
        while (!output.contains(kReady) && child->state() == QProcess::Running) {
            child->waitForReadyRead(200);
            output += child->readAll();
        }
        if (!output.contains(kReady)) {
            ADD_FAILURE() << "the child ended before it was ready:\n" << output.toStdString();
            return kill;
        }
        // The child loops for ever: this returns after the random moment.
        child->waitForFinished(delay(random));
        ::kill(static_cast<pid_t>(child->processId()), SIGKILL);
        // Reaps the killed child before the check looks at what it left.
        child->waitForFinished(10000);
        if (!check(kill))
            return kill + 1;
    }
    return kills;
}

} // namespace lwtest

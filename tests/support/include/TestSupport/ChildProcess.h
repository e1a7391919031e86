#pragma once

#include <QProcessEnvironment>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QProcess;

namespace lwtest {

// What a test does in a process of its own: the test executable starts
// again, runs only the current test, and that test sees its role here
// (empty in the test run itself). Used for what only a process can show:
// an exit after the application is gone, or a kill -9 in the middle of a save.
std::string ChildRole();

// Starts the current test again in `role`, with `env` added to the
// environment. Output of both channels is merged.
std::unique_ptr<QProcess> StartAsChild(const std::string& role,
                                       const QProcessEnvironment& env = QProcessEnvironment());

// In the child: tells the parent that it reached the part worth killing.
void ReportReady();

// Kills the child (started in `role`) with SIGKILL at a random moment up to
// `window` after it reported ready, then calls `check`, `kills` times at
// most; stops at the first check that answers false. Answers the kills done.
int KillAtRandom(const std::string& role, int kills, std::chrono::milliseconds window,
                 const std::function<bool(int kill)>& check, const QProcessEnvironment& env = QProcessEnvironment());

} // namespace lwtest

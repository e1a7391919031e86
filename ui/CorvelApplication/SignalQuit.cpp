#include "ui/CorvelApplication/SignalQuit.h"

#include "ui/CorvelApplication/CorvelApplication.h"

#include <Plinth/Log.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ParkingLot {

namespace {

const char kSignalQuitLogger[] = "CorvelApplication";
int g_fds[2] = {-1, -1};
// Set by the handler itself: start-up reads it between its steps, long
// before an event loop would hand the pipe's byte over.
std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "stored by a signal handler");

extern "C" void OnEndSignal(int signal)
{
    const int saved = errno;
    g_requested.store(true);
    const char byte = static_cast<char>(signal);
    (void)!::write(g_fds[0], &byte, 1);
    errno = saved;
}

} // namespace

CSignalQuit::CSignalQuit(QObject* parent) : QObject(parent)
{
    m_pNotifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CSignalQuit::OnSignal);
}

bool CSignalQuit::Install()
{
    if (g_fds[0] != -1 || !QCoreApplication::instance())
        return false;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_fds) != 0)
        return false;
    ::fcntl(g_fds[0], F_SETFL, O_NONBLOCK);
    new CSignalQuit(QCoreApplication::instance());
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

bool CSignalQuit::WasRequested()
{
    return g_requested.load();
}

void CSignalQuit::OnSignal()
{
    char byte = 0;
    if (::read(g_fds[1], &byte, 1) != 1)
        return;
    PLINTH_LOG_INFO(kSignalQuitLogger, "Signal %d: quitting.", static_cast<int>(byte));
    g_requested = true;
    // A quit never waits for a device: log-ins still being waited for are
    // given up (their results dropped), so the wait dialog lets go at once,
    // and the device SDK ends what it waits for (a log-in behind a dialog
    // that waits for its thread included).
    CCorvelApplication::GiveUpWaits();
    QCoreApplication::quit();
}

} // namespace ParkingLot

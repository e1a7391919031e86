#include <TestSupport/TempProgramFolder.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>

namespace lwtest {

namespace {

// Folders kept to the end of the process (singletons read them at exit) are
// removed after the objects made since they were: at exit, in the order the
// C++ library ends them, nothing that came later is left to use them.
struct LeftAtExit {
    std::mutex lock;
    std::set<std::string> paths;
};

LeftAtExit& Left()
{
    static LeftAtExit* left = new LeftAtExit; // never destroyed: read at exit
    return *left;
}

void RemoveLeftAtExit()
{
    LeftAtExit& left = Left();
    std::lock_guard<std::mutex> guard(left.lock);
    for (const std::string& path : left.paths) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    left.paths.clear();
}

void RemoveAtExit(const std::string& path)
{
    static const bool registered = std::atexit(&RemoveLeftAtExit) == 0;
    (void)registered;
    LeftAtExit& left = Left();
    std::lock_guard<std::mutex> guard(left.lock);
    left.paths.insert(path);
}

void RemovedAlready(const std::string& path)
{
    LeftAtExit& left = Left();
    std::lock_guard<std::mutex> guard(left.lock);
    left.paths.erase(path);
}

} // namespace

TempProgramFolder::TempProgramFolder()
    : m_dir(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lotwarden-test-XXXXXX")))
{
    if (!m_dir->isValid())
        throw std::runtime_error("cannot create a temporary program folder: " + m_dir->errorString().toStdString());
    // A folder whose object is never destroyed goes at exit all the same.
    RemoveAtExit(m_dir->path().toStdString());
    if (const char* previous = std::getenv("LOTWARDEN_HOME"))
        m_previous = previous;
    ::setenv("LOTWARDEN_HOME", path().c_str(), 1);
}

TempProgramFolder::~TempProgramFolder()
{
    RemovedAlready(m_dir->path().toStdString());
    if (m_previous)
        ::setenv("LOTWARDEN_HOME", m_previous->c_str(), 1);
    else
        ::unsetenv("LOTWARDEN_HOME");
}

std::string TempProgramFolder::path() const
{
    return qpath().toStdString();
}

QString TempProgramFolder::qpath() const
{
    return m_dir->path() + QLatin1Char('/');
}

} // namespace lwtest

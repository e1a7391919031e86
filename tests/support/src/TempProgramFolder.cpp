#include <TestSupport/TempProgramFolder.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace lwtest {

TempProgramFolder::TempProgramFolder()
    : m_dir(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lotwarden-test-XXXXXX")))
{
    if (!m_dir->isValid())
        throw std::runtime_error("cannot create a temporary program folder: " + m_dir->errorString().toStdString());
    if (const char* previous = std::getenv("LOTWARDEN_HOME"))
        m_previous = previous;
    ::setenv("LOTWARDEN_HOME", path().c_str(), 1);
}

TempProgramFolder::~TempProgramFolder()
{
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

#include <QtSingleApplication/QtSingleApplication.h>

#include <QDir>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace SharedTools {

namespace {

// Identifier and user in a name usable as a file and socket name.
QString SafeName(const QString& id)
{
    QString name;
    for (const QChar c : id)
        name += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return QStringLiteral("qtsingleapp-%1-%2").arg(name).arg(static_cast<qulonglong>(::getuid()));
}

QString RuntimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

} // namespace

QtSingleApplication::QtSingleApplication(const QString& id, int& argc, char** argv)
    : QApplication(argc, argv), m_id(id)
{
}

QtSingleApplication::~QtSingleApplication()
{
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

QString QtSingleApplication::lockFilePath() const
{
    return RuntimeFolder() + QLatin1Char('/') + SafeName(m_id) + QStringLiteral(".lock");
}

QString QtSingleApplication::serverName() const
{
    return SafeName(m_id);
}

bool QtSingleApplication::isRunning()
{
    // Once this process holds the identifier it keeps it; otherwise ask again,
    // the other process may have ended.
    if (m_checked && !m_running)
        return false;
    m_checked = true;
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a dead owner makes a lock stale, never its age.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_running = true;
        return true;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(serverName())) {
        // We hold the lock, so a socket of that name was left by a dead process.
        QLocalServer::removeServer(serverName());
        m_server->listen(serverName());
    }
    m_running = false;
    return false;
}

bool QtSingleApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        emit fileOpenRequest(static_cast<QFileOpenEvent*>(event)->file());
        return true;
    }
    return QApplication::event(event);
}

} // namespace SharedTools

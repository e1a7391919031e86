#pragma once

#include <QApplication>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace SharedTools {

// A QApplication that knows whether another process runs with the same
// identifier for the same user: a lock file in the user's runtime folder,
// and a local server of the same name while this process holds it. A lock
// left by a process that is gone is taken over. Nothing is ever sent to
// the running instance.
class __attribute__((visibility("default"))) QtSingleApplication : public QApplication {
    Q_OBJECT

public:
    QtSingleApplication(const QString& id, int& argc, char** argv);
    ~QtSingleApplication() override;

    // True when another living process holds the identifier.
    bool isRunning();
    QString id() const { return m_id; }
    // The lock file's path (for tests and messages).
    QString lockFilePath() const;
    // The local server's name.
    QString serverName() const;

Q_SIGNALS:
    void fileOpenRequest(const QString& file);

protected:
    bool event(QEvent* event) override;

private:
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    bool m_checked = false;
    bool m_running = false;
};

} // namespace SharedTools

// Loaded into a program that a benchmark starts, through
// QT_QPA_GENERIC_PLUGINS=lwfirstpaint:<file>: writes into <file> the
// steady-clock time (ns) at which the program's first dialog has finished
// its first paint, so every program started is stamped at the same moment,
// the one at which the user sees the dialog.
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QTimer>

#include <chrono>

namespace {

class CFirstPaintStamp : public QObject {
public:
    explicit CFirstPaintStamp(const QString& file) : m_file(file) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_armed && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow()) {
                m_armed = true;
                // After the dialog's children have painted and the frame is out.
                QTimer::singleShot(0, this, [this] { Stamp(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Stamp()
    {
        const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
        // Whole or not at all for the reader: written aside, then renamed.
        const QString aside = m_file + QStringLiteral(".part");
        QFile out(aside);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(QByteArray::number(ns) + '\n');
            out.close();
            QFile::remove(m_file);
            QFile::rename(aside, m_file);
        }
        qApp->removeEventFilter(this);
    }

    QString m_file;
    bool m_armed = false;
};

class CFirstPaintPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstPaintStamp.json")
public:
    QObject* create(const QString&, const QString& file) override
    {
        if (file.isEmpty() || !qApp)
            return nullptr;
        auto* stamp = new CFirstPaintStamp(file);
        qApp->installEventFilter(stamp);
        return stamp;
    }
};

} // namespace

#include "FirstPaintStamp.moc"

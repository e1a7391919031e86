// Loaded into the real console as a Qt generic plug-in
// (QT_QPA_GENERIC_PLUGINS=lwloginwait:<file>): once the plate page shows
// after the log-in, it selects the first pane and double-clicks the first
// camera of the page's tree, as an operator does, and writes "waiting" to
// <file> when the device log-in's wait dialog shows ("missed <what>" for a
// step it could not take). When the double-click returns (the camera's
// start has ended) it says so in the console's log, among the console's
// own lines: "lwloginwait: the start returned". The test that starts the
// console ends it. With the key lwstarted instead it clicks nothing and
// writes "started" once the plate page shows (start-up is over).
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

namespace {

// The plate page's tree: its node-type role and a camera's node type.
constexpr int kNodeTypeRole = 433;
constexpr unsigned kCameraNode = 6;
// How long the page and the dialog are looked for.
constexpr qint64 kStepMs = 120000;

bool Shown(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

QWidget* Find(const char* className, const QWidget* within = nullptr)
{
    const QList<QWidget*> widgets = within ? within->findChildren<QWidget*>() : QApplication::allWidgets();
    for (QWidget* widget : widgets)
        if (Shown(widget) && widget->inherits(className))
            return widget;
    return nullptr;
}

QModelIndex FirstCamera(const QAbstractItemModel* model, const QModelIndex& parent)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(kNodeTypeRole).toUInt() == kCameraNode)
            return index;
        const QModelIndex below = FirstCamera(model, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// Mouse input through the widget's window, as an operator's arrives.
void Click(QWidget* widget, const QPoint& pos, bool twice)
{
    QWidget* window = widget->window();
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    if (twice)
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, widget->mapTo(window, pos));
    else
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, widget->mapTo(window, pos));
}

class CLoginWaitDriver : public QObject {
public:
    CLoginWaitDriver(const QString& file, bool startOnly) : m_file(file), m_startOnly(startOnly)
    {
        // The start waits in the dialog's own loop; this timer runs there too.
        connect(&m_timer, &QTimer::timeout, this, &CLoginWaitDriver::Tick);
        m_timer.start(100);
        m_clock.start();
    }

private:
    void Write(const QByteArray& line)
    {
        QFile out(m_file);
        if (out.open(QIODevice::WriteOnly))
            out.write(line + '\n');
        m_timer.stop();
    }

    void Tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_started) {
            // The log-in's wait box; not modal (the console's close stays usable).
            if (Find("CorvelGUIToolkit::CChaseDialog"))
                Write("waiting");
            else if (m_clock.elapsed() > kStepMs)
                Write("missed the device log-in's wait dialog");
            return;
        }
        QWidget* page = Find("Platescope::CMainViewMulit");
        auto* tree = qobject_cast<QTreeView*>(Find("Platescope::CMainViewLogicTree"));
        QWidget* pane = page ? Find("CStreamPlayWindow", page) : nullptr;
        const QModelIndex camera = tree && tree->model() ? FirstCamera(tree->model(), QModelIndex()) : QModelIndex();
        if (!pane || !camera.isValid() || modal) {
            if (m_clock.elapsed() > kStepMs)
                Write("missed the plate page with a camera");
            return;
        }
        if (m_startOnly) {
            Write("started");
            return;
        }
        m_started = true;
        m_clock.start();
        Click(pane, pane->rect().center(), false);
        tree->scrollTo(camera);
        // From a call of its own: the start waits in the wait box's loop,
        // where this timer must still look in (Qt never runs a timer's slot
        // inside itself).
        const QPoint at = tree->visualRect(camera).center();
        QWidget* viewport = tree->viewport();
        QTimer::singleShot(0, viewport, [viewport, at] {
            Click(viewport, at, true);
            qInfo("lwloginwait: the start returned");
        });
    }

    const QString m_file;
    const bool m_startOnly;
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_started = false;
};

class CLoginWaitPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "LoginWaitDriver.json")

public:
    QObject* create(const QString& key, const QString& spec) override
    {
        const bool startOnly = key.compare(QLatin1String("lwstarted"), Qt::CaseInsensitive) == 0;
        if ((!startOnly && key.compare(QLatin1String("lwloginwait"), Qt::CaseInsensitive) != 0) || !qApp ||
            spec.isEmpty())
            return nullptr;
        return new CLoginWaitDriver(spec, startOnly);
    }
};

} // namespace

#include "LoginWaitDriver.moc"

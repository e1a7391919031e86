// Loaded into the real console by the memory benchmark through
// QT_QPA_GENERIC_PLUGINS=lwlivepanes:<panes>:<pictures>:<file>, it is the
// operator of the plate page: once the page shows after the log-in, it picks
// the 16-window division in the page's layout picker, then, pane by pane,
// clicks the pane and double-clicks the next camera of the page's tree, as
// an operator fills a video wall. It counts the pictures painted into each
// pane (the video library's paint hook) and rewrites <file> every second
// with "playing <panes that painted at least <pictures>> <fewest pictures of
// a pane> <pictures in all>", or once with "missed <what>" for a step it
// could not take.
#include <Mediafen/engine/VideoSink.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QHash>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>

namespace {

// The plate page's tree: its node-type role and a camera's node type.
constexpr int kNodeTypeRole = 433;
constexpr unsigned kCameraNode = 6;
// A step's limit once the page shows, and the panes' limit to paint.
constexpr qint64 kStepMs = 30000;
constexpr qint64 kPicturesMs = 120000;

bool Shown(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

// The first shown widget that inherits `className`, inside `within` or anywhere.
QWidget* Find(const char* className, const QWidget* within = nullptr)
{
    const QList<QWidget*> widgets = within ? within->findChildren<QWidget*>() : QApplication::allWidgets();
    for (QWidget* widget : widgets)
        if (Shown(widget) && widget->inherits(className))
            return widget;
    return nullptr;
}

// Mouse input through the widget's window, so the widget under the point
// gets it as it gets an operator's.
void Click(QWidget* widget, const QPoint& pos)
{
    QWidget* window = widget->window();
    if (QWindow* handle = window->windowHandle())
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, widget->mapTo(window, pos));
}

void DoubleClick(QWidget* widget, const QPoint& pos)
{
    QWidget* window = widget->window();
    if (QWindow* handle = window->windowHandle())
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, widget->mapTo(window, pos));
}

// The first `count` camera rows of the tree, depth first.
void Cameras(const QAbstractItemModel* model, const QModelIndex& parent, int count, QList<QPersistentModelIndex>& out)
{
    for (int row = 0; row < model->rowCount(parent) && out.size() < count; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(kNodeTypeRole).toUInt() == kCameraNode)
            out.append(index);
        else
            Cameras(model, index, count, out);
    }
}

class CLivePanesDriver;
CLivePanesDriver* g_driver = nullptr;
// The widget whose paint event is being delivered (GUI thread).
QPointer<QWidget> g_painting;

class CLivePanesDriver : public QObject {
public:
    CLivePanesDriver(int panes, int pictures, const QString& file) : m_count(panes), m_pictures(pictures), m_file(file)
    {
        g_driver = this;
        qApp->installEventFilter(this);
        Mediafen::engine::SetPaintHook(&OnPainted);
        // The log-in runs event loops of its own: a timer looks in now and then.
        m_timer.setInterval(100);
        connect(&m_timer, &QTimer::timeout, this, &CLivePanesDriver::Tick);
        m_timer.start();
    }

    ~CLivePanesDriver() override
    {
        Mediafen::engine::SetPaintHook(nullptr);
        g_driver = nullptr;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The library paints in the window's own paint event, right after this.
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            g_painting = static_cast<QWidget*>(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    enum class Stage { Page, Picker, Division, Start, Watch, Done };

    static void OnPainted(std::int64_t, std::int64_t)
    {
        if (g_driver && g_painting)
            g_driver->Painted(g_painting);
    }

    void Painted(QWidget* window)
    {
        for (QWidget* w = window; w; w = w->parentWidget())
            if (w->inherits("CStreamPlayWindow")) {
                ++m_painted[w];
                return;
            }
    }

    void Write(const QByteArray& line)
    {
        // Whole or not at all for the reader: written aside, then renamed.
        const QString aside = m_file + QStringLiteral(".part");
        QFile out(aside);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(line + '\n');
            out.close();
            QFile::remove(m_file);
            QFile::rename(aside, m_file);
        }
    }

    void Miss(const QString& what)
    {
        Write("missed " + what.toUtf8());
        m_stage = Stage::Done;
        m_timer.stop();
    }

    void Next(Stage stage)
    {
        m_stage = stage;
        m_clock.start();
    }

    bool Late(qint64 limitMs) const { return m_clock.isValid() && m_clock.elapsed() > limitMs; }

    // The shown panes of the page, row by row.
    QList<QWidget*> Panes() const
    {
        QList<QWidget*> panes;
        if (!m_page)
            return panes;
        for (QWidget* widget : m_page->findChildren<QWidget*>())
            if (Shown(widget) && widget->inherits("CStreamPlayWindow"))
                panes.append(widget);
        std::sort(panes.begin(), panes.end(), [](const QWidget* a, const QWidget* b) {
            const QPoint pa = a->mapToGlobal(QPoint(0, 0));
            const QPoint pb = b->mapToGlobal(QPoint(0, 0));
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return panes;
    }

    void Tick()
    {
        // A start may wait in a modal loop (the device log-in); this timer
        // still runs there.
        if (m_busy) {
            if (Late(kStepMs))
                Miss(QStringLiteral("the return of camera start %1").arg(m_next + 1));
            return;
        }
        m_busy = true;
        Step();
        m_busy = false;
    }

    void Step()
    {
        switch (m_stage) {
        case Stage::Page: {
            // The plate page, after the log-in and the download.
            m_page = Find("Platescope::CMainViewMulit");
            m_tree = qobject_cast<QTreeView*>(Find("Platescope::CMainViewLogicTree"));
            if (!m_page || !m_tree || !m_tree->model() || QApplication::activeModalWidget())
                return;
            if (!m_clock.isValid())
                m_clock.start();
            m_cameras.clear();
            Cameras(m_tree->model(), QModelIndex(), m_count, m_cameras);
            if (m_cameras.size() < m_count) {
                if (Late(kStepMs))
                    Miss(QStringLiteral("%1 cameras in the tree").arg(m_count));
                return;
            }
            auto* more = m_page->findChild<QAbstractButton*>(QStringLiteral("m_pBtnCutMore"));
            if (!Shown(more)) {
                Miss(QStringLiteral("the layout button"));
                return;
            }
            more->click();
            Next(Stage::Picker);
            return;
        }
        case Stage::Picker: {
            // The picker's buttons carry their division's window count.
            QWidget* picker = Find("Platescope::CSelectCutNum");
            QAbstractButton* sixteen = nullptr;
            if (picker)
                for (QAbstractButton* button : picker->findChildren<QAbstractButton*>())
                    if (Shown(button) && button->text() == QLatin1String("16"))
                        sixteen = button;
            if (!sixteen) {
                if (Late(kStepMs))
                    Miss(QStringLiteral("the 16-window division in the layout picker"));
                return;
            }
            sixteen->click();
            // As a click outside it would.
            picker->hide();
            Next(Stage::Division);
            return;
        }
        case Stage::Division: {
            const QList<QWidget*> panes = Panes();
            if (panes.size() < 16) {
                if (Late(kStepMs))
                    Miss(QStringLiteral("16 shown panes"));
                return;
            }
            m_panes.clear();
            for (int i = 0; i < m_count && i < panes.size(); ++i)
                m_panes.append(panes.at(i));
            m_next = 0;
            Next(Stage::Start);
            return;
        }
        case Stage::Start: {
            // One camera a tick: select the pane, then double-click the camera.
            QWidget* pane = m_panes.value(m_next);
            const QModelIndex camera = m_cameras.value(m_next);
            if (!pane || !camera.isValid() || !m_tree) {
                Miss(QStringLiteral("pane and camera %1").arg(m_next + 1));
                return;
            }
            m_clock.start();
            Click(pane, pane->rect().center());
            m_tree->scrollTo(camera);
            DoubleClick(m_tree->viewport(), m_tree->visualRect(camera).center());
            if (m_stage != Stage::Start)
                return; // missed while the start waited
            if (++m_next == m_count)
                Next(Stage::Watch);
            return;
        }
        case Stage::Watch: {
            int playing = 0;
            int fewest = -1;
            int all = 0;
            for (const QPointer<QWidget>& pane : m_panes) {
                const int n = pane ? m_painted.value(pane.data()) : 0;
                playing += n >= m_pictures ? 1 : 0;
                fewest = fewest < 0 ? n : std::min(fewest, n);
                all += n;
            }
            if (playing < m_count && Late(kPicturesMs)) {
                Miss(QStringLiteral("%1 pictures in every pane (%2 panes have them, the fewest %3)")
                         .arg(m_pictures)
                         .arg(playing)
                         .arg(fewest));
                return;
            }
            if (!m_written.isValid() || m_written.elapsed() >= 1000) {
                m_written.start();
                Write(QStringLiteral("playing %1 %2 %3").arg(playing).arg(fewest).arg(all).toUtf8());
            }
            return;
        }
        case Stage::Done:
            return;
        }
    }

    const int m_count;
    const int m_pictures;
    const QString m_file;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_written;
    Stage m_stage = Stage::Page;
    bool m_busy = false;
    QPointer<QWidget> m_page;
    QPointer<QTreeView> m_tree;
    QList<QPersistentModelIndex> m_cameras;
    QList<QPointer<QWidget>> m_panes;
    int m_next = 0;
    QHash<QWidget*, int> m_painted;
};

class CLivePanesPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "LivePanesDriver.json")
public:
    // `spec`: <panes>:<pictures>:<file>.
    QObject* create(const QString& key, const QString& spec) override
    {
        if (key.compare(QLatin1String("lwlivepanes"), Qt::CaseInsensitive) != 0 || !qApp)
            return nullptr;
        const int first = spec.indexOf(QLatin1Char(':'));
        const int second = first < 0 ? -1 : spec.indexOf(QLatin1Char(':'), first + 1);
        bool panesOk = false;
        bool picturesOk = false;
        const int panes = spec.left(first).toInt(&panesOk);
        const int pictures = spec.mid(first + 1, second - first - 1).toInt(&picturesOk);
        const QString file = second < 0 ? QString() : spec.mid(second + 1);
        if (!panesOk || !picturesOk || panes < 1 || panes > 16 || pictures < 1 || file.isEmpty())
            return nullptr;
        return new CLivePanesDriver(panes, pictures, file);
    }
};

} // namespace

#include "LivePanesDriver.moc"

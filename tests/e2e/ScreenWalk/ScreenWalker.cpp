// Loaded into the real console as a Qt generic plug-in (QT_QPA_GENERIC_PLUGINS
// names it): walks its pages, dialogs, pop-up lists and full-screen views as
// an operator would, takes the whole X screen of each and runs the look check
// on it. Writes <LW_SCREEN_WALK_DIR>/<n>-<name>.png and walk.txt, one line a
// screen ("shot <name>"), a problem ("problem <name>\t<text>") or a step it
// could not take ("missed <what>"), and "done" last; then prints "screen walk
// done" on standard error. The test that starts the console ends it.
// Captions.h uses Qt::mightBeRichText without its header.
#include <QTextDocument>

#include "Tonguebox/Captions.h"

#include <CorvelGUIToolkit/SplashScreen.h>
#include <CorvelGUIToolkit/TabScene.h>
#include <CorvelGUIToolkit/TabView.h>
#include <TestSupport/Look.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A step waits at most this long for what it opened.
constexpr int kStepMs = 15000;

bool Shown(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

// The first shown widget that inherits `className` (and has `name`), inside
// `within` or anywhere.
QWidget* Find(const char* className, const QString& name = QString(), QWidget* within = nullptr)
{
    const QList<QWidget*> widgets = within ? within->findChildren<QWidget*>() : QApplication::allWidgets();
    for (QWidget* widget : widgets)
        if (Shown(widget) && widget->inherits(className) && (name.isEmpty() || widget->objectName() == name))
            return widget;
    return nullptr;
}

template <typename T>
T* FindAs(const char* className, const QString& name = QString(), QWidget* within = nullptr)
{
    return qobject_cast<T*>(Find(className, name, within));
}

// A double click as the window system delivers it: press, release, press
// (a double click) and release, through the widget's window at `pos`, so the
// widget under the point gets it as an operator's would.
void DoubleClick(QWidget* widget, const QPoint& pos)
{
    QWidget* window = widget->window();
    if (QWindow* handle = window->windowHandle())
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, widget->mapTo(window, pos));
}

// The colour most pixels of `area` have, and the pixel that stands out most
// from it: the ground and the ink of a text drawn there.
QPair<QColor, QColor> GroundAndInk(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb ground = 0xffffffffu;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(ground, -1))
            ground = it.key();
    QColor ink = QColor::fromRgb(ground);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (lwtest::ContrastRatio(QColor::fromRgb(it.key()), QColor::fromRgb(ground))
            > lwtest::ContrastRatio(ink, QColor::fromRgb(ground)))
            ink = QColor::fromRgb(it.key());
    return {QColor::fromRgb(ground), ink};
}

// The splash draws its message itself: it must fit the picture and read
// on what lies behind it on the screen.
QStringList SplashProblems(CorvelGUIToolkit::CSplashScreen* splash, const QImage& screen, const QPoint& origin)
{
    QStringList problems;
    const QString message = splash->GetMessageInfo();
    if (message.isEmpty())
        return problems;
    const QString who = QStringLiteral("CorvelGUIToolkit::CSplashScreen \"%1\"").arg(message);
    const QRect room = splash->rect().adjusted(5, 5, -5, -5);
    const QRect text = splash->fontMetrics().boundingRect(room, splash->GetMessageAlignment(), message);
    if (!room.contains(text))
        problems << QStringLiteral("cut: %1 needs %2x%3, has %4x%5")
                        .arg(who)
                        .arg(text.width())
                        .arg(text.height())
                        .arg(room.width())
                        .arg(room.height());
    const QRect shown = text.translated(splash->mapToGlobal(QPoint(0, 0)) - origin);
    const QPair<QColor, QColor> colours = GroundAndInk(screen.convertToFormat(QImage::Format_RGB32), shown);
    const double ratio = lwtest::ContrastRatio(colours.second, colours.first);
    if (ratio < 4.5)
        problems << QStringLiteral("contrast: %1 %2 on %3 is %4:1, below 4.5:1")
                        .arg(who, colours.second.name(), colours.first.name())
                        .arg(ratio, 0, 'f', 2);
    return problems;
}

// What the X screen shows of `widget` is a picture (a video frame), not a
// flat or black ground with a few marks.
bool ShowsPicture(const QWidget* widget)
{
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                                     area.height()).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 256; y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    return colours.size() >= 256;
}

// An error text names the module that failed by its file name
// ("Error code is VexaNetSDK.dll[33]"): a name, not a caption.
QStringList WithoutModuleNames(QStringList captions)
{
    static const QRegularExpression module(QStringLiteral("\\b\\w+\\.dll\\["));
    for (QString& caption : captions)
        caption.replace(module, QStringLiteral("["));
    return captions;
}

QString FileName(QString name)
{
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    return name.toLower();
}

class CScreenWalker : public QObject {
public:
    CScreenWalker()
        : m_dir(QString::fromLocal8Bit(qgetenv("LW_SCREEN_WALK_DIR")))
        , m_report(m_dir.filePath(QStringLiteral("walk.txt")))
    {
        // The log-in dialog runs in an event loop of its own, which the walk
        // must not hold up: until the main window shows in the program's
        // main loop, a timer looks in now and then.
        m_wait.setInterval(100);
        connect(&m_wait, &QTimer::timeout, this, &CScreenWalker::Look);
        m_wait.start();
        m_clock.start();
    }

private:
    void Line(const QString& text)
    {
        if (!m_report.isOpen() && !m_report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return;
        m_report.write((text + QLatin1Char('\n')).toUtf8());
        m_report.flush();
    }

    void Missed(const QString& what) { Line(QStringLiteral("missed ") + what); }

    // Lets what was opened lay itself out and reach the X screen.
    static void Settle(int ms = 600)
    {
        QTest::qWait(ms);
        QApplication::processEvents();
    }

    // The shown windows, topmost first, in the X server's own stacking
    // order (without a window manager nothing keeps a window on top: a
    // window shown later covers one that asks to stay above).
    static QList<QWidget*> Stacked()
    {
        QHash<xcb_window_t, int> order;
        int screenNumber = 0;
        const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
            xcb_connect(nullptr, &screenNumber), xcb_disconnect);
        if (connection && !xcb_connection_has_error(connection.get())) {
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
            xcb_query_tree_reply_t* tree = screen ? xcb_query_tree_reply(
                connection.get(), xcb_query_tree(connection.get(), screen->root), nullptr) : nullptr;
            if (tree) {
                const xcb_window_t* children = xcb_query_tree_children(tree);
                // Bottom first.
                for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
                    order.insert(children[i], i);
                free(tree);
            }
        }
        QList<QPair<int, QWidget*>> ranked;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (Shown(window) && !window->isMinimized())
                ranked.append({order.value(static_cast<xcb_window_t>(window->winId()), -1), window});
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        QList<QWidget*> windows;
        for (const auto& entry : ranked)
            windows << entry.second;
        return windows;
    }

    void Shot(const QString& name, int settleMs = 600)
    {
        Settle(settleMs);
        // A window mapped during the settle (a notice popping up) is black on
        // the X screen until the server exposes it and it paints: wait for that.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (Shown(window) && !window->isMinimized() && window->windowHandle())
                (void)QTest::qWaitForWindowExposed(window->windowHandle(), 2000);
        // What changed in the last events is laid out, painted and on the X
        // screen before the grab, so the screen and the widgets the check
        // reads agree: a lane's date set in the last event would otherwise be
        // read at the width of the empty label it replaced, and a list that
        // just took a row before it is drawn. A layout can ask its parent's
        // for another round.
        for (int round = 0; round < 8; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QImage image = screen->grabWindow(0).toImage();
        const QString shot = QStringLiteral("walk-%1-%2").arg(++m_shots, 2, 10, QLatin1Char('0')).arg(FileName(name));
        image.save(m_dir.filePath(shot + QStringLiteral(".png")));
        Line(QStringLiteral("shot ") + shot);
        QRegion covered;
        for (QWidget* window : Stacked()) {
            lwtest::LookOptions options;
            options.itemViews = true;
            QStringList problems =
                lwtest::LookProblemsOnScreen(window, image, screen->geometry().topLeft(), covered, options);
            for (const QString& caption : lwtest::BareIdentifiers(WithoutModuleNames(lwtest::VisibleCaptions(window))))
                problems << QStringLiteral("identifier: ") + caption;
            if (auto* splash = qobject_cast<CorvelGUIToolkit::CSplashScreen*>(window)) {
                problems << SplashProblems(splash, image, screen->geometry().topLeft());
                for (const QString& caption : lwtest::BareIdentifiers({QStringLiteral("splash: ") + splash->GetMessageInfo()}))
                    problems << QStringLiteral("identifier: ") + caption;
            }
            for (const QString& problem : problems)
                if (!m_seen.contains(problem)) {
                    m_seen.insert(problem);
                    Line(QStringLiteral("problem %1\t%2").arg(shot, problem));
                }
            covered += QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
        }
    }

    // Opens a modal dialog by `open` and, once it shows, hands it to
    // `inside`, which runs in the dialog's own event loop and closes it.
    void Modal(const QString& what, const std::function<void()>& open, const std::function<void(QWidget*)>& inside)
    {
        QWidget* before = QApplication::activeModalWidget();
        bool handled = false;
        QTimer poll;
        poll.setInterval(50);
        QElapsedTimer clock;
        clock.start();
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != before && Shown(modal)) {
                poll.stop();
                handled = true;
                inside(modal);
                if (Shown(modal))
                    QMetaObject::invokeMethod(modal, "reject");
            } else if (clock.elapsed() > kStepMs) {
                poll.stop();
            }
        });
        poll.start();
        QTimer::singleShot(0, this, open);
        (void)QTest::qWaitFor([&] { return !poll.isActive(); }, kStepMs + 5000);
        if (!handled)
            Missed(what);
        Settle(200);
    }

    // Each video pane of a full-screen view draws (a pane left to the
    // window's background drew nothing), and the panes fill the screen.
    void LookAtPanes(QWidget* view)
    {
        const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
            QImage::Format_RGB32);
        const QRgb background = view->palette().color(QPalette::Window).rgb();
        QRegion panes;
        for (QWidget* pane : view->findChildren<QWidget*>()) {
            if (!Shown(pane) || !pane->objectName().startsWith(QLatin1String("m_pStreamPlayWindow")))
                continue;
            const QRect area = QRect(pane->mapToGlobal(QPoint(0, 0)), pane->size()) & image.rect();
            panes += area;
            int unpainted = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    unpainted += (image.pixel(x, y) | 0xff000000u) == (background | 0xff000000u);
            if (unpainted * 2 > area.width() * area.height())
                Line(QStringLiteral("problem full-screen\tblank: full-screen pane at %1,%2 %3x%4 draws nothing")
                         .arg(area.x())
                         .arg(area.y())
                         .arg(area.width())
                         .arg(area.height()));
        }
        if (panes.isEmpty())
            Missed(QStringLiteral("full-screen panes"));
    }

    void ClickTab(CorvelGUIToolkit::CTabView* view, int index)
    {
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->ButtonRect(index).center());
        // The press ends the view's own drag tracking only on release; a
        // move without buttons clears its pressed cell.
    }

    void Look();
    void LookOnce();
    void Walk(QWidget* main, CorvelGUIToolkit::CTabView* tabs);
    void WalkPage(QWidget* window, const QString& name);
    void WalkTracking(QWidget* page);
    void WalkPlates(QWidget* page);
    void WalkPlateDetail(QWidget* page);
    static QWidget* PlateTile(QWidget* page);
    void WalkAlarms(QWidget* page);
    void WalkHealth(QWidget* page);
    void WalkTitle(QWidget* window);
    void WalkUser(QWidget* window);

    QDir m_dir;
    QFile m_report;
    QTimer m_wait;
    QElapsedTimer m_clock;
    bool m_loggedIn = false;
    bool m_looking = false;
    bool m_splashSeen = false;
    int m_shots = 0;
    QSet<QString> m_seen;
};

void CScreenWalker::Look()
{
    // A shot waits in an event loop of its own, where this timer fires too.
    if (m_looking)
        return;
    m_looking = true;
    LookOnce();
    m_looking = false;
}

void CScreenWalker::LookOnce()
{
    // The start-up splash, once it counts the download.
    if (!m_splashSeen) {
        auto* splash = FindAs<CorvelGUIToolkit::CSplashScreen>("CorvelGUIToolkit::CSplashScreen");
        if (splash && splash->GetMessageInfo().endsWith(QLatin1String("%)"))) {
            m_splashSeen = true;
            Shot(QStringLiteral("splash"), 100);
        }
    }
    if (!m_loggedIn) {
        auto* password = FindAs<QLineEdit>("CorvelGUIToolkit::CPasswordLineEdit", QStringLiteral("pPassword"));
        auto* login = FindAs<QAbstractButton>("QAbstractButton", QStringLiteral("m_pBtnLogin"));
        if (password && login) {
            m_loggedIn = true;
            Shot(QStringLiteral("login"));
            if (auto* user = FindAs<QComboBox>("QComboBox", QStringLiteral("pUserComboBox")); user && user->lineEdit())
                user->lineEdit()->setText(qEnvironmentVariable("LW_SCREEN_WALK_USER"));
            password->setText(qEnvironmentVariable("LW_SCREEN_WALK_PASSWORD"));
            QTimer::singleShot(0, login, &QAbstractButton::click);
            return;
        }
    }
    QWidget* main = Find("ParkingLot::CMainWindow");
    auto* tabs = main ? FindAs<CorvelGUIToolkit::CTabView>("CorvelGUIToolkit::CTabView", QString(), main) : nullptr;
    const bool ready = tabs && tabs->GetScene() && tabs->GetScene()->ShownIndexes().size() > 1
        && QThread::currentThread()->loopLevel() == 1 && !QApplication::activeModalWidget();
    if (!ready && m_clock.elapsed() < 120000)
        return;
    m_wait.stop();
    if (!m_loggedIn)
        Missed(QStringLiteral("log-in dialog"));
    if (!m_splashSeen)
        Missed(QStringLiteral("start-up splash"));
    Walk(ready ? main : nullptr, tabs);
}

void CScreenWalker::Walk(QWidget* main, CorvelGUIToolkit::CTabView* tabs)
{
    if (!main) {
        Missed(QStringLiteral("main window"));
    } else {
        Settle(2000);
        for (int index : tabs->GetScene()->ShownIndexes()) {
            ClickTab(tabs, index);
            const QString name = tabs->GetScene()->TabText(index);
            Settle(1000);
            WalkPage(main, name);
        }
        WalkTitle(main);
    }
    Line(QStringLiteral("done"));
    std::fputs("screen walk done\n", stderr);
    std::fflush(stderr);
}

void CScreenWalker::WalkPage(QWidget* window, const QString& name)
{
    Shot(QStringLiteral("page ") + name);
    auto* stack = FindAs<QWidget>("QStackedWidget", QStringLiteral("m_pStackedWidget"), window);
    QWidget* page = nullptr;
    if (auto* pages = qobject_cast<QStackedWidget*>(Find("ParkingLot::CBaseTabWidget", QString(), window)
                                                        ? Find("QStackedWidget", QStringLiteral("m_pStackedWidget"),
                                                               Find("ParkingLot::CBaseTabWidget", QString(), window))
                                                        : stack))
        page = pages->currentWidget();
    if (!page)
        return;
    // Every tab of the page's own tab bars (not those of the lanes' picture
    // panels, which the lanes' shots show).
    for (QTabBar* bar : page->findChildren<QTabBar*>()) {
        if (!Shown(bar) || bar->count() < 2 || bar->parentWidget()->parentWidget()->inherits("ParkingLot::CVehiclePass"))
            continue;
        const int first = bar->currentIndex();
        for (int i = 0; i < bar->count(); ++i) {
            if (i == first || !bar->isTabEnabled(i) || !bar->isTabVisible(i))
                continue;
            bar->setCurrentIndex(i);
            Shot(QStringLiteral("page %1 %2").arg(name, bar->tabText(i)));
        }
        bar->setCurrentIndex(first);
    }
    if (page->inherits("ParkingLot::CVehicleMonitoringWidget"))
        WalkTracking(page);
    else if (page->inherits("Platescope::CLPRWidget"))
        WalkPlates(page);
    else if (page->inherits("ParkingLot::CStatusDetectionWidget"))
        WalkHealth(page);
    else if (Find("QAbstractItemView", QStringLiteral("pTreeView"), page) && name.contains(QLatin1String("Alarm")))
        WalkAlarms(page);
}

void CScreenWalker::WalkHealth(QWidget* page)
{
    // Each health view's table, once its status download filled it.
    for (const char* name : {"m_pBtnServerHealth", "m_pBtnDeviceHealth", "m_pBtnCameraHealth"}) {
        auto* button = FindAs<QAbstractButton>("QAbstractButton", QLatin1String(name), page);
        if (!button) {
            Missed(QStringLiteral("health view ") + QLatin1String(name));
            continue;
        }
        button->click();
        (void)QTest::qWaitFor(
            [page] {
                for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>())
                    if (Shown(view) && view->model() && view->model()->rowCount() > 0)
                        return true;
                return false;
            },
            5000);
        Shot(QStringLiteral("page Health ") + button->text());
    }
    if (auto* overview = FindAs<QAbstractButton>("QAbstractButton", QStringLiteral("m_pBtnOverview"), page))
        overview->click();
}

void CScreenWalker::WalkTracking(QWidget* page)
{
    if (auto* gateways = FindAs<QComboBox>("QComboBox", QStringLiteral("m_pComBoxGateWay"), page)) {
        gateways->showPopup();
        Shot(QStringLiteral("gateway picker"));
        gateways->hidePopup();
    } else {
        Missed(QStringLiteral("gateway picker"));
    }
    if (auto* control = FindAs<QAbstractButton>("QAbstractButton", QStringLiteral("m_pFrameGatewayControl"), page)) {
        control->click();
        Shot(QStringLiteral("gateway control"));
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    QWidget* picture = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            QWidget* vehicle = Find("ParkingLot::CVehicle", QString(), page);
            picture = vehicle ? Find("QWidget", QStringLiteral("m_pLabelPic"), vehicle) : nullptr;
            return picture != nullptr;
        },
        kStepMs);
    if (!picture) {
        Missed(QStringLiteral("passage in the strip"));
        return;
    }
    QPointer<QWidget> target = picture;
    Modal(
        QStringLiteral("passage detail dialog"),
        [target] {
            if (target)
                DoubleClick(target, target->rect().center());
        },
        [this](QWidget* dialog) {
            Shot(QStringLiteral("passage detail"));
            auto* bar = FindAs<QTabBar>("QTabBar", QString(), dialog);
            int playback = -1;
            for (int i = 0; bar && i < bar->count(); ++i)
                if (bar->tabText(i).contains(QLatin1String("Playback")))
                    playback = i;
            if (playback < 0) {
                Missed(QStringLiteral("passage detail playback tab"));
                return;
            }
            bar->setCurrentIndex(playback);
            Settle(1500);
            // The mouse over the playback shows its play bar.
            QWidget* playbackWnd = nullptr;
            for (QWidget* each : dialog->findChildren<QWidget*>())
                if (!playbackWnd && Shown(each) && each->objectName() == QLatin1String("CPlaybackWnd"))
                    playbackWnd = each;
            if (playbackWnd) {
                QCursor::setPos(playbackWnd->mapToGlobal(playbackWnd->rect().center()));
                Shot(QStringLiteral("passage detail playback under the mouse"));
                QCursor::setPos(0, 0);
            } else {
                Missed(QStringLiteral("passage detail playback"));
            }
        });
}

void CScreenWalker::WalkPlates(QWidget* page)
{
    // A camera into the first pane: a double click on it in the tree, and
    // its plates in the pane's list.
    if (auto* tree = FindAs<QTreeView>("QTreeView", QString(), page); tree && tree->model()) {
        const QModelIndexList found =
            tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("camera"), 1,
                                 Qt::MatchContains | Qt::MatchRecursive);
        if (!found.isEmpty()) {
            tree->scrollTo(found.front());
            DoubleClick(tree->viewport(), tree->visualRect(found.front()).center());
            if (!QTest::qWaitFor([page] { return PlateTile(page) != nullptr; }, kStepMs))
                Missed(QStringLiteral("a plate of the camera in its pane"));
            Shot(QStringLiteral("plates camera"));
        } else {
            Missed(QStringLiteral("camera in the plate page's tree"));
        }
    }
    if (auto* more = FindAs<QAbstractButton>("QAbstractButton", QStringLiteral("m_pBtnCutMore"), page)) {
        more->click();
        (void)QTest::qWaitFor([] { return Find("Platescope::CSelectCutNum") != nullptr; }, 3000);
        if (QWidget* picker = Find("Platescope::CSelectCutNum")) {
            Shot(QStringLiteral("layout picker"));
            picker->hide();
        } else {
            Missed(QStringLiteral("layout picker"));
        }
    }
    WalkPlateDetail(page);
    if (auto* full = FindAs<QAbstractButton>("QAbstractButton", QStringLiteral("m_pBtnFullScreen"), page)) {
        full->click();
        QWidget* area = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                area = Find("CorvelGUIToolkit::CFullScreenWidget");
                return area && area->isWindow();
            },
            3000);
        if (area && area->isWindow()) {
            Shot(QStringLiteral("plates full screen"));
            LookAtPanes(area);
            QTest::keyClick(area, Qt::Key_Escape);
            Settle();
        } else {
            Missed(QStringLiteral("plate page full screen"));
        }
    }
}

QWidget* CScreenWalker::PlateTile(QWidget* page)
{
    QWidget* tile = nullptr;
    for (QWidget* each : page->findChildren<QWidget*>())
        if (!tile && Shown(each) && each->inherits("Platescope::CSingleLicensePlateWidget")) {
            // A placeholder tile has no plate text.
            auto* plate = each->findChild<QLabel*>(QStringLiteral("m_pLblPlate"));
            if (plate && !plate->text().isEmpty())
                tile = each;
        }
    return tile;
}

void CScreenWalker::WalkPlateDetail(QWidget* page)
{
    // The detail dialog of the newest plate: a double click on its tile.
    QWidget* tile = PlateTile(page);
    if (!tile) {
        Missed(QStringLiteral("plate tile"));
        return;
    }
    DoubleClick(tile, tile->rect().center());
    QWidget* dialog = nullptr;
    (void)QTest::qWaitFor([&] { return (dialog = Find("Platescope::CSingleLPRPic")) != nullptr; }, kStepMs);
    if (!dialog) {
        Missed(QStringLiteral("plate detail dialog"));
        return;
    }
    QPointer<QWidget> guard = dialog;
    Shot(QStringLiteral("plate detail"));
    // Its recording around the capture.
    auto* bar = guard ? FindAs<QTabBar>("QTabBar", QString(), guard) : nullptr;
    if (bar && bar->count() > 1) {
        bar->setCurrentIndex(1);
        // The demo's recordings have gaps, as a recorder's do: a plate read
        // in one has no video, and the operator reads why.
        QWidget* video = nullptr;
        const auto refused = [] {
            auto* notice = FindAs<QLabel>("QLabel", QStringLiteral("InformationDlgText"));
            return notice && notice->text().contains(QLatin1String("Playback failed"));
        };
        (void)QTest::qWaitFor(
            [&] {
                video = guard ? Find("CorvelPlayWindow::CPlaybackWindow", QString(), guard) : nullptr;
                return (video && ShowsPicture(video)) || refused();
            },
            kStepMs);
        if (!refused() && (!video || !ShowsPicture(video)))
            Missed(QStringLiteral("plate detail playback video"));
        Shot(QStringLiteral("plate detail playback"));
    } else {
        Missed(QStringLiteral("plate detail playback tab"));
    }
    if (guard)
        guard->hide();
}

void CScreenWalker::WalkAlarms(QWidget* page)
{
    // The newest alarm in the information window.
    auto* list = FindAs<QAbstractItemView>("QAbstractItemView", QStringLiteral("pTreeView"), page);
    const QModelIndex first = list && list->model() ? list->model()->index(0, 0) : QModelIndex();
    if (!first.isValid()) {
        Missed(QStringLiteral("alarm in the alarm list"));
        return;
    }
    QPointer<QAbstractItemView> view = list;
    Modal(
        QStringLiteral("alarm information window"),
        [view, first] {
            if (view)
                DoubleClick(view->viewport(), view->visualRect(first).center());
        },
        [this](QWidget*) { Shot(QStringLiteral("alarm information")); });
}

void CScreenWalker::WalkUser(QWidget* window)
{
    QWidget* user = Find("ParkingLot::CSystemUserWidget", QString(), window);
    if (!user) {
        Missed(QStringLiteral("user in the title"));
        return;
    }
    // The log-in details while the pointer is over the name.
    QCursor::setPos(user->mapToGlobal(user->rect().center()));
    (void)QTest::qWaitFor([] { return Find("ParkingLot::CSystemUserInfoWidget") != nullptr; }, 3000);
    if (Find("ParkingLot::CSystemUserInfoWidget"))
        Shot(QStringLiteral("user details"));
    else
        Missed(QStringLiteral("user details"));
    QTest::mouseClick(user, Qt::LeftButton, Qt::NoModifier, user->rect().center());
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor([&] { return (menu = FindAs<QMenu>("QMenu")) != nullptr; }, 3000);
    if (menu) {
        Shot(QStringLiteral("user menu"));
        menu->hide();
    } else {
        Missed(QStringLiteral("user menu"));
    }
    QCursor::setPos(0, 0);

    // The lock window, unlocked with the operator's password.
    if (auto* lock = FindAs<QAbstractButton>("QAbstractButton", QStringLiteral("m_pLockBtn"), window)) {
        QPointer<QAbstractButton> button = lock;
        bool unlocked = false;
        Modal(
            QStringLiteral("lock window"),
            [button] {
                if (button)
                    button->click();
            },
            [this, &unlocked](QWidget* dialog) {
                Shot(QStringLiteral("lock window"));
                auto* password = FindAs<QLineEdit>("CorvelGUIToolkit::CPasswordLineEdit", QString(), dialog);
                if (!password)
                    return;
                password->setText(qEnvironmentVariable("LW_SCREEN_WALK_PASSWORD"));
                QMetaObject::invokeMethod(dialog, "OnUnLock");
                unlocked = !Shown(dialog);
                // A form left open would fall back to the lock picture,
                // which waits for a click: the walk goes on unlocked.
                if (!unlocked)
                    QMetaObject::invokeMethod(dialog, "accept");
            });
        if (!unlocked)
            Missed(QStringLiteral("unlocking the lock window"));
    } else {
        Missed(QStringLiteral("lock button"));
    }
}

void CScreenWalker::WalkTitle(QWidget* window)
{
    WalkUser(window);
    // The title's menu and its About.
    if (QWidget* label = Find("ParkingLot::CResolutionLabel", QString(), window)) {
        QMetaObject::invokeMethod(label, "OnResolutionClicked");
        QMenu* menu = nullptr;
        (void)QTest::qWaitFor([&] { return (menu = FindAs<QMenu>("QMenu")) != nullptr; }, 3000);
        if (menu) {
            Shot(QStringLiteral("title menu"));
            QAction* about = nullptr;
            for (QAction* action : menu->actions())
                if (action->text() == QLatin1String("About"))
                    about = action;
            menu->hide();
            if (about)
                Modal(
                    QStringLiteral("About"), [about] { about->trigger(); },
                    [this](QWidget*) { Shot(QStringLiteral("about")); });
            else
                Missed(QStringLiteral("About in the title menu"));
        } else {
            Missed(QStringLiteral("title menu"));
        }
    }
    if (auto* close = FindAs<QAbstractButton>("QAbstractButton", QStringLiteral("m_pCloseBtn"), window))
        Modal(
            QStringLiteral("exit confirmation"), [close] { close->click(); },
            [this](QWidget*) { Shot(QStringLiteral("exit confirmation")); });
}

class CScreenWalkerPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ScreenWalker.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        return key.compare(QLatin1String("lwscreenwalk"), Qt::CaseInsensitive) == 0 ? new CScreenWalker : nullptr;
    }
};

} // namespace

#include "ScreenWalker.moc"

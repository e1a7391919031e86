/*
 * Exercises the main window's title bar widgets with GoogleTest and Qt Test: the alarm bubble, the
 * system-state icon and its pop-up, the settings menu with its size, manual and language entries,
 * and the user widget with its menu and pop-up. Each test runs in the TitleWidgetsTest fixture,
 * which loads the skin, fixes one 1920x1080 screen, creates the client controller with a fake user
 * manager and writes a settings file. TearDown undoes this so singletons don't carry state into
 * the next test. Tests drive widgets by posting controller events, calling slots directly and
 * sending synthetic mouse, key, enter and leave events, then check state, signal spies or
 * reference pictures.
 */
#include "FakeUserManager.h"

#include "controller/Public/AlarmDataStruct.h"
#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/ISystemStatusSource.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/ShowHelpDocEvent.h"
#include "controller/Public/ShowParkingLotAlarmEvent.h"
#include "controller/Public/SystemStatusMonitor.h"
#include "controller/Public/UpdateAfterSwitchUserEvent.h"
#include "controller/Public/UserEvent.h"
#include "logical/SPM/SPM.h"
#include "logical/User/UserManager.h"
#include "ui/CorvelApplication/ClientConfigManager.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/Title/MainWindowTitle.h"
#include "ui/MainWindow/Title/ResolutionLabel.h"
#include "ui/MainWindow/Title/SystemState/BubbleWidget.h"
#include "ui/MainWindow/Title/SystemState/SystemStateLabel.h"
#include "ui/MainWindow/Title/SystemState/SystemStateWidget.h"
#include "ui/MainWindow/Title/SystemUserInfoWidget.h"
#include "ui/MainWindow/Title/SystemUserWidget.h"

#include <CorvelGUIToolkit/Menu.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/ScreenProvider.h>
#include <CorvelGUIToolkit/StateMonitorSlider.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>
#include <Datawick/ClientConfigManager.h>
#include <Datawick/MultiLanguageConfigManager.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <TestSupport/TempProgramFolder.h>
#include <Tonguebox/ClientLanguageMgr.h>

#include <QActionGroup>
#include <QCursor>
#include <QStyle>
#include <QToolButton>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ParkingLot;
using CorvelGUIToolkit::CScreenProvider;
using CorvelGUIToolkit::ScreenInfo;

namespace {

// Counts the events of one type that reach the client-wide controller.
class EventCatcher : public QObject {
public:
    // Installs itself on the controller singleton, so it must be built after SetUp creates that
    // instance; Qt drops the filter when the catcher is destroyed.
    explicit EventCatcher(int type) : m_type(type) { CPublicClientController::Instance()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Other event types pass on to the controller untouched.
        if (event->type() != m_type)
            return false;
        // Returning true swallows the matching event, so the controller's own handling never runs;
        // the test only needs to know it arrived.
        ++caught;
        return true;
    }
    int caught = 0;

private:
    int m_type;
};

// The status monitor's figures: only the page-file use moves (no processor,
// no adapters), so the memory figure is the load.
class MemoryOnlySource : public ISystemStatusSource {
public:
    // Zero processors and a failing performance query leave the page-file figure as the only data
    // the monitor gets.
    int GetCPUNumber() override { return 0; }
    bool GetCPUPerformance(ZRT_CPUPerformance*, int) override { return false; }
    std::uint64_t GetProcessPagefileUsage() override { return pagefile; }
    // Succeeds with an empty list, meaning no adapters to sample rather than an error.
    bool GetAdapterIndexes(std::vector<unsigned int>& indexes) override
    {
        indexes.clear();
        return true;
    }
    bool GetNetWorkFlowData(ZRT_NetWorkFlowData&) override { return false; }
    unsigned int GetTimeTick() override { return 0; }
    bool GetDriveFreeSpace(const std::string&, std::uint64_t&) override { return false; }
    // A no-op, so nothing in sampling blocks the test thread.
    void Sleep(unsigned int) override {}
    // Set by the test before each Sample() call and returned as the process page-file use.
    std::uint64_t pagefile = 0;
};

// A frameless top-level window with size operations and a settings label.
class TitleSizedWindow : public QWidget, public CorvelGUIToolkit::CWidgetSizeFactory {
public:
    // With no parent, Qt::Window makes it top-level; the size base gets this widget so ShowNormal,
    // ShowMaximized and IsMaximized act on it, and the resolution label is a child whose size
    // entries resize this window.
    TitleSizedWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), CWidgetSizeFactory(this)
    {
        label = new CResolutionLabel(this);
    }
    // Owned by the window through Qt parenting.
    CResolutionLabel* label;
};

// Receives the URLs handed to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public Q_SLOTS:
    // The name must match the "Open" string given to QDesktopServices::setUrlHandler; Q_OBJECT and
    // the moc include at the end make it callable by name.
    void Open(const QUrl& url) { urls.append(url); }

public:
    // Every URL in the order opened; a repeated open of the same file is kept, so it counts twice.
    QList<QUrl> urls;
};

class TitleWidgetsTest : public ::testing::Test {
protected:
    // The controller must exist before its right controller gets the fake user manager; the modal
    // script is reset so no queued answers leak in from an earlier test.
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        // A single screen whose work area is 40 pixels shorter than the screen.
        CScreenProvider::SetScreens({ScreenInfo{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}});
        CPublicClientController::CreateInstance(nullptr);
        CPublicClientController::Instance()->GetRightController()->SetUserManager(&m_users);
        CorvelGUIToolkit::CModalScript::Reset();
        // A one-entry language list; with it the settings menu has no language group.
        UseSettings(QStringLiteral("0"));
    }
    void TearDown() override
    {
        // URL handlers are removed first so nothing later is routed to a UrlCatcher that has
        // already gone out of scope.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        CorvelGUIToolkit::CModalScript::Reset();
        CPublicClientController::DeleteInstance();
        // Users added through the real user singleton are cleared here; the fake manager is a
        // fixture member and goes with the fixture.
        CUserManager::Instance().RemoveAllUsers();
        CScreenProvider::ResetScreens();
        // Delivers events still queued so none reach the next test.
        QCoreApplication::processEvents();
    }

    // The client settings of the program folder with that language list;
    // the running language is English.
    void UseSettings(const QString& languages)
    {
        // Written into the temporary program folder; Truncate replaces whatever an earlier call
        // wrote.
        const QString path = m_home.qpath() + QStringLiteral("KRDSetup.xml");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // %1 takes the comma list; the translator value is fixed to en_us, the running language.
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ClientConfig Version=\"1.0.0.1\">"
                                  "<Translator><Value>en_us</Value></Translator>"
                                  "<Languages><Value>%1</Value></Languages></ClientConfig>\n")
                       .arg(languages)
                       .toUtf8());
        file.close();
        // Both config managers read the same file, then the language manager is re-initialised so
        // it sees the new list.
        ASSERT_TRUE(Datawick::CClientConfigManager::Instance()->LoadConfigXml(path));
        ASSERT_TRUE(CClientConfigManager::Instance()->LoadConfig(path));
        Tonguebox::CClientLanguageMgr::Instance()->Init();
    }

    // Creates Translation/<code>/<code>.png as a 24x16 blue picture; a listed language without
    // this file gets no menu entry, as the language test shows with two flags for three languages.
    void WriteFlag(const QString& code)
    {
        const QString folder = m_home.qpath() + QStringLiteral("Translation/") + code;
        // mkpath also creates the Translation folder itself on first use.
        QDir().mkpath(folder);
        QPixmap flag(24, 16);
        flag.fill(Qt::blue);
        ASSERT_TRUE(flag.save(folder + QLatin1Char('/') + code + QStringLiteral(".png")));
    }

    lwtest::TempProgramFolder m_home;
    lwtest::FakeUserManager m_users;
};

// Flattens a menu into its captions, with "|" for separators, so a whole menu compares in one
// expectation; e.g. a separator after Maximize yields "Maximize", "|", "User Manual".
QStringList MenuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* entry : menu->actions())
        texts << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
    return texts;
}

// Red and white pixels of a bubble picture, and the red row's extent.
struct BubblePixels {
    // Red and white count the whole picture; left and right stay -1 when the chosen row has no
    // red.
    int red = 0;
    int white = 0;
    int left = -1;
    int right = -1;
};

// Scans every pixel: strong red (R above 200, G and B below 80) counts as red and, on the given
// row, widens the left and right extent; bright opaque pixels count as white. The background and
// antialiased edges fall in neither class. Example: red from x=70 to x=84 on the row gives left
// 70, right 84, a span of 15.
BubblePixels Inspect(const QImage& image, int row)
{
    BubblePixels pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                ++pixels.red;
                if (y == row) {
                    // The first red pixel sets left; later ones can only lower it.
                    pixels.left = pixels.left < 0 ? x : std::min(pixels.left, x);
                    pixels.right = std::max(pixels.right, x);
                }
            } else if (c.red() > 200 && c.green() > 200 && c.blue() > 200 && c.alpha() > 200) {
                ++pixels.white;
            }
        }
    }
    return pixels;
}

} // namespace

TEST_F(TitleWidgetsTest, BubbleDrawsTheCountInARedBubbleThatGrowsPerDigit)
{
    // On the title bar's dark colour, so white ink outside the red would show.
    QWidget holder;
    holder.setObjectName(QStringLiteral("holder"));
    holder.setStyleSheet(QStringLiteral("QWidget#holder { background-color: #1f2a38; }"));
    holder.resize(160, 24);
    // Owned by the holder, so it goes when the holder leaves scope.
    auto* bubble = new CBubbleWidget(&holder);
    bubble->resize(94, 24);
    bubble->show(); // whatever the alarm right says
    const struct {
        const char* name;
        int count;
        int width; // 0: no bubble; else the least width (3 per digit plus 12)
    } rows[] = {
        {"none", 0, 0}, {"negative", -3, 0}, {"one digit", 7, 15}, {"two digits", 42, 18},
        {"three digits", 512, 21}, {"four digits", 1000, 24},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bubble->SetAlarmCount(row.count);
        // The size hint grows with the count; resizing to it mimics the layout so the whole bubble
        // fits.
        bubble->resize(bubble->sizeHint().width(), 24); // as the title's layout sizes it
        // Zero and negative counts clear the tooltip; a positive count shows its number.
        EXPECT_EQ(bubble->toolTip(), row.count > 0 ? QString::number(row.count) : QString());
        QImage image = holder.grab().toImage().convertToFormat(QImage::Format_ARGB32); // lays the bubble out
        const QRect rect = bubble->BubbleRect(row.count);
        // With no bubble, row 0 is passed only so the red count over the whole picture can be
        // checked.
        const BubblePixels pixels = Inspect(image, rect.isEmpty() ? 0 : rect.center().y());
        if (row.width == 0) {
            EXPECT_TRUE(rect.isEmpty());
            EXPECT_EQ(pixels.red, 0);
            continue;
        }
        // The height is 14 for every count; three and four digits may be wider than the per-digit
        // formula, so only a lower bound is checked there.
        EXPECT_EQ(rect.height(), 14);
        EXPECT_GE(rect.width(), row.width);
        if (row.count < 100)
            EXPECT_EQ(rect.width(), row.width) << "one and two digits keep the 3-per-digit width";
        // The bubble overlaps the icon: its left edge is 8 pixels left of the icon label's last
        // column and 5 down, e.g. x=15 for an icon label 24 wide.
        EXPECT_EQ(rect.topLeft(), QPoint(bubble->GetIconLabel()->width() - 1 - 8, 5));
        EXPECT_LE(rect.right(), bubble->width() - 1) << "the widget makes room for the whole bubble";
        // More than six red pixels per column of bubble width, e.g. over 90 for one digit at width
        // 15, so an outline alone would fail.
        EXPECT_GT(pixels.red, row.width * 6);
        EXPECT_GT(pixels.white, 0) << "the count is written in white";
        // The filled ellipse spans the bubble's width (edges antialiased).
        EXPECT_LE(std::abs(pixels.right - pixels.left + 1 - rect.width()), 3);
        // Every digit lies inside the red: white ink has red on both sides on its rows.
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // A stricter white threshold than in Inspect, so only near-pure white counts as ink on
            // this pass.
            int redLeft = -1, redRight = -1, whiteLeft = -1, whiteRight = -1;
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                    redLeft = redLeft < 0 ? x : redLeft;
                    redRight = x;
                } else if (c.red() > 230 && c.green() > 230 && c.blue() > 230 && c.alpha() > 230) {
                    whiteLeft = whiteLeft < 0 ? x : whiteLeft;
                    whiteRight = x;
                }
            }
            // Rows without white ink are skipped; on the rest the red run must start before and
            // end after the white run.
            if (whiteLeft >= 0) {
                EXPECT_LT(redLeft, whiteLeft) << "row " << y;
                EXPECT_GT(redRight, whiteRight) << "row " << y;
            }
        }
        // One picture per count, e.g. BubbleWidget_42.
        lwtest::SaveScreenshot(&holder, QStringLiteral("BubbleWidget_%1").arg(row.count));
    }
}

TEST_F(TitleWidgetsTest, BubbleFollowsTheAlarmRightAndTheControllersEvents)
{
    QWidget holder;
    // Logged in but without the right, so the widget hides itself when built.
    m_users.loggedIn = true;
    auto* hidden = new CBubbleWidget(&holder);
    EXPECT_TRUE(hidden->isHidden()) << "no right 60004";

    m_users.rights = {60004};
    // Built after the right is granted, so it starts visible.
    auto* bubble = new CBubbleWidget(&holder);
    EXPECT_FALSE(bubble->isHidden());

    // Alarm data arrives as a posted controller event; processEvents dispatches it so the bubble
    // takes the count 12.
    CPublicClientController::PostEvent(new CUserEvent<AlarmDataStruct>(new AlarmDataStruct{12}));
    QCoreApplication::processEvents();
    EXPECT_EQ(bubble->GetAlarmCount(), 12);
    EXPECT_EQ(bubble->toolTip(), QStringLiteral("12"));

    // After a switch to a user without the right, and back.
    m_users.rights.clear();
    // The switch-user event makes the bubble check the right again; a null payload is enough.
    CPublicClientController::PostEvent(new CUserEvent<CUpdateAfterSwitchUserEvent>(nullptr));
    QCoreApplication::processEvents();
    EXPECT_TRUE(bubble->isHidden());
    m_users.rights = {60004};
    CPublicClientController::PostEvent(new CUserEvent<CUpdateAfterSwitchUserEvent>(nullptr));
    QCoreApplication::processEvents();
    EXPECT_FALSE(bubble->isHidden());

    // Swallows the alarm-page event so exactly one per click can be counted.
    EventCatcher alarmPage(CUserEvent<CShowParkingLotAlarmEvent>::EventType());
    QSignalSpy clicked(bubble, &CBubbleWidget::SignalMouseClicked);
    // Shown so the synthetic click reaches the icon label.
    holder.show();
    QTest::mouseClick(bubble->GetIconLabel(), Qt::LeftButton);
    // The click both emits the signal and posts the alarm-page event; this delivers the posted
    // event to the controller, where the catcher counts it.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(alarmPage.caught, 1);
}

TEST_F(TitleWidgetsTest, StateIconSwitchesAboveSixtyOnlyWhenTheSideChanges)
{
    // Ownership passes to the monitor through unique_ptr; the raw pointer is used only while the
    // monitor exists.
    auto* source = new MemoryOnlySource;
    CSystemStatusMonitor::CreateInstance(nullptr, std::unique_ptr<ISystemStatusSource>(source));
    CSystemStateLabel label;
    // Before any sample the name ends in _nor; the label is 24x24 and its widget polls every 1000
    // ms.
    EXPECT_EQ(label.objectName(), QStringLiteral("CSystemStateLabel_nor"));
    EXPECT_EQ(label.size(), QSize(24, 24));
    EXPECT_TRUE(label.GetStateWidget()->GetTimer().isActive());
    EXPECT_EQ(label.GetStateWidget()->GetTimer().interval(), 1000);
    QSignalSpy ram(label.GetStateWidget(), &CSystemStateWidget::SignalUpdateRAMParam);
    QSignalSpy level(label.GetStateWidget(), &CSystemStateWidget::SignalUpdateSystemStateLevel);
    QSignalSpy renamed(&label, &QObject::objectNameChanged);

    // One percent of the memory limit, so 61 * percent reads as a level of 61.
    const std::uint64_t percent = CSystemStatusMonitor::kMemoryLimit / 100;
    const struct {
        const char* name;
        std::uint64_t pagefile;
        int level;
        const char* objectName;
        // Cumulative count of name changes: _nor to _low is 1, _low to _hig is 2, back to _low is
        // 3; staying on one side adds none.
        int renames;
    } rows[] = {
        {"low", 20 * percent, 20, "CSystemStateLabel_low", 1},
        {"exactly sixty stays low", 60 * percent, 60, "CSystemStateLabel_low", 1},
        {"sixty-one is high", 61 * percent, 61, "CSystemStateLabel_hig", 2},
        {"still high: no renaming", 90 * percent, 90, "CSystemStateLabel_hig", 2},
        {"beyond the limit shows 100", CSystemStatusMonitor::kMemoryLimit * 2, 100, "CSystemStateLabel_hig", 2},
        {"back to low", 10 * percent, 10, "CSystemStateLabel_low", 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        source->pagefile = row.pagefile;
        // Sample() stores the figure and OnUpdateSystemState() reads it at once instead of waiting
        // for the timer.
        CSystemStatusMonitor::Instance()->Sample();
        label.GetStateWidget()->OnUpdateSystemState();
        ASSERT_FALSE(level.isEmpty());
        // takeLast pops the newest emission, so each row checks its own figure; the level and the
        // RAM figure both equal the memory percentage here.
        EXPECT_EQ(level.takeLast().at(0).toInt(), row.level);
        EXPECT_EQ(ram.takeLast().at(0).toInt(), row.level);
        EXPECT_EQ(label.objectName(), QLatin1String(row.objectName));
        EXPECT_EQ(renamed.count(), row.renames);
    }
    // CapFigure clamps at 100 and keeps lower values: 250 gives 100, 99 stays 99.
    EXPECT_EQ(CSystemStateWidget::CapFigure(250), 100);
    EXPECT_EQ(CSystemStateWidget::CapFigure(99), 99);

    // Without a monitor nothing is emitted.
    CSystemStatusMonitor::DeleteInstance();
    label.GetStateWidget()->OnUpdateSystemState();
    EXPECT_TRUE(level.isEmpty());
}

TEST_F(TitleWidgetsTest, StatePopupHangsCentredUnderTheIcon)
{
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(100, 50, 400, 100);
    auto* label = new CSystemStateLabel(&window);
    // Label at global (300, 54): the frameless window is at (100, 50).
    label->move(200, 4);
    window.show();
    QWidget* popup = label->GetStateWidget();
    label->ShowHoverWidget();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->height(), 180);
    // 11 is the label's rect centre; the pop-up is centred on it and hangs 23 pixels below its
    // top. With a pop-up 200 wide that is global (300 + 11 - 100, 54 + 23) = (211, 77).
    const QPoint expected = label->mapToGlobal(QPoint(11 - popup->width() / 2, 11 + 12));
    EXPECT_EQ(popup->pos(), expected);
    QEvent leave(QEvent::Leave);
    // The leave event hides the pop-up right away, with no event loop needed.
    QCoreApplication::sendEvent(label, &leave);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(TitleWidgetsTest, SettingsMenuListsItsEntriesInOrder)
{
    TitleSizedWindow window;
    CResolutionLabel* label = window.label;
    EXPECT_EQ(label->objectName(), QStringLiteral("m_pResolutionLabelObj"));
    // Only four sizes are in the menu, yet the size group holds six actions: 1024*768 is in the
    // group but not the menu, then the four sizes and Maximize.
    EXPECT_EQ(MenuTexts(label->GetMenu()),
              (QStringList{"1280*800", "1280*1024", "1440*900", "1680*1050", "Maximize", "|", "User Manual", "About"}));
    // Entry 6 is User Manual, bound to F1.
    EXPECT_EQ(label->GetMenu()->actions().at(6)->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(label->GetSizeGroup()->actions().size(), 6);
    EXPECT_EQ(label->GetSizeGroup()->actions().first()->text(), QStringLiteral("1024*768"));
    // A single-language list gives no language group and no Language entry.
    EXPECT_EQ(label->GetLanguageGroup(), nullptr);
}

// The menu holds the pointer, so the icon hears no leave while it is open:
// when the menu closes, the icon looks hovered only if the pointer is on it.
TEST_F(TitleWidgetsTest, TheSettingsIconLooksHoveredAfterItsMenuOnlyUnderThePointer)
{
    TitleSizedWindow window;
    window.setGeometry(0, 0, 300, 200);
    window.show();
    CResolutionLabel* label = window.label;
    CorvelGUIToolkit::CMenu* menu = label->GetMenu();
    // Inside the 300x200 window but far from the icon near its top-left.
    const QPoint away = window.mapToGlobal(QPoint(280, 180));
    const QPoint onIcon = label->mapToGlobal(label->rect().center());
    QCursor::setPos(away);
    lwtest::ProcessQtEvents();
    // The look with the pointer away, kept to compare against later.
    const QImage normal = label->grab().toImage();

    const struct {
        const char* name;
        bool backOnIcon;
    } rows[] = {{"pointer moved into the menu", false}, {"pointer back on the icon", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QCursor::setPos(onIcon);
        lwtest::ProcessQtEvents();
        const QImage hovered = label->grab().toImage();
        ASSERT_NE(hovered, normal) << "the pointer on the icon highlights it";
        // Clicking opens the menu, which holds the pointer from here on.
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
        ASSERT_TRUE(menu->isVisible());
        // The pointer goes onto the menu or back onto the icon while the menu is open, so the icon
        // gets no enter or leave.
        QCursor::setPos(row.backOnIcon ? onIcon : menu->mapToGlobal(menu->rect().center()));
        lwtest::ProcessQtEvents();
        // Escape closes the menu; the icon's look afterwards must follow where the pointer is.
        QTest::keyClick(menu, Qt::Key_Escape);
        lwtest::ProcessQtEvents();
        ASSERT_FALSE(menu->isVisible());
        const QImage after = label->grab().toImage();
        // Classified by comparing whole pictures, so a third look shows up as "neither".
        const char* looks = after == hovered ? "hovered" : after == normal ? "normal" : "neither";
        EXPECT_STREQ(row.backOnIcon ? "hovered" : "normal", looks);
        // The pointer is moved away so the next row starts from the normal look.
        QCursor::setPos(away);
        lwtest::ProcessQtEvents();
    }
}

TEST_F(TitleWidgetsTest, ShowResolutionSizesTheWindowAndChecksItsEntry)
{
    TitleSizedWindow window;
    // Starts from 1300x900, a size no entry matches.
    window.ShowNormal(1300, 900);
    CResolutionLabel* label = window.label;
    const struct {
        const char* name;
        int width;
        int height;
        const char* checked;
        // Rows depend on their order: the unlisted 1280x768 pair keeps both the check and the size
        // left by the 1440x900 row, and -1, -1 maximises.
        QSize size; // empty: maximised
    } rows[] = {
        {"unlisted 1024", 1024, 768, "1024*768", QSize(1024, 768)},
        {"1280x800", 1280, 800, "1280*800", QSize(1280, 800)},
        {"1280x1024", 1280, 1024, "1280*1024", QSize(1280, 1024)},
        {"1440x900", 1440, 900, "1440*900", QSize(1440, 900)},
        {"other pair changes nothing", 1280, 768, "1440*900", QSize(1440, 900)},
        {"1680x1050", 1680, 1050, "1680*1050", QSize(1680, 1050)},
        {"maximised", -1, -1, "Maximize", QSize()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        label->OnShowResolution(row.width, row.height);
        EXPECT_EQ(label->CheckedSizeText(), QLatin1String(row.checked));
        if (row.size.isEmpty())
            EXPECT_TRUE(window.IsMaximized());
        else
            EXPECT_EQ(window.size(), row.size);
    }
}

TEST_F(TitleWidgetsTest, UpdateResolutionFollowsTheWindow)
{
    TitleSizedWindow window;
    CResolutionLabel* label = window.label;
    window.ShowMaximized();
    label->OnUpdateResolution();
    EXPECT_EQ(label->CheckedSizeText(), QStringLiteral("Maximize"));
    // 1024*768 is checked in the group but has no menu entry, so no menu action shows a check.
    window.ShowNormal(1024, 768);
    label->OnUpdateResolution();
    EXPECT_EQ(label->CheckedSizeText(), QStringLiteral("1024*768"));
    for (QAction* entry : label->GetMenu()->actions())
        EXPECT_FALSE(entry->isChecked()) << entry->text().toStdString();
    // 1300x900 matches no entry, so the previous check stays.
    window.ShowNormal(1300, 900);
    label->OnUpdateResolution();
    EXPECT_EQ(label->CheckedSizeText(), QStringLiteral("1024*768"));
}

TEST_F(TitleWidgetsTest, UserManualOpensFromTheMenuAndOnF1)
{
    TitleSizedWindow window;
    CResolutionLabel* label = window.label;
    UrlCatcher desktop;
    // file: URLs go to the catcher instead of the desktop; TearDown removes the handler.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);

    // Entry 6 is User Manual; with no file at the path yet, it raises a notice and opens nothing.
    label->GetMenu()->actions().at(6)->trigger();
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("Cannot find the user manual."));
    EXPECT_TRUE(desktop.urls.isEmpty());

    // An empty file at the expected path is enough for the manual to be found.
    QFile manual(CResolutionLabel::UserManualPath());
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    // The path ends in a fixed manual file name.
    EXPECT_TRUE(CResolutionLabel::UserManualPath().endsWith("User Manual of Lotwarden V1.0.000.chm"));
    label->GetMenu()->actions().at(6)->trigger();
    // The controller's help event, as sent on F1, opens the same file as the menu entry without
    // another notice.
    CPublicClientController::PostEvent(new CUserEvent<CShowHelpDocEvent>(nullptr));
    QCoreApplication::processEvents();
    ASSERT_EQ(desktop.urls.size(), 2);
    EXPECT_EQ(desktop.urls.at(0).toLocalFile(), CResolutionLabel::UserManualPath());
    EXPECT_EQ(desktop.urls.at(1), desktop.urls.at(0));
    EXPECT_EQ(notices.count(), 1);
}

TEST_F(TitleWidgetsTest, LanguageMenuAsksAndStoresTheNextLanguage)
{
    // English, German and Korean are offered; Korean has no flag.
    UseSettings(QStringLiteral("0,19,9"));
    WriteFlag(QStringLiteral("en_us"));
    WriteFlag(QStringLiteral("de_de"));
    TitleSizedWindow window;
    CResolutionLabel* label = window.label;
    // From index 6: with more than one flagged language a Language entry sits between User Manual
    // and About.
    EXPECT_EQ(MenuTexts(label->GetMenu()).mid(6),
              (QStringList{"User Manual", "Language", "About"}));
    QActionGroup* languages = label->GetLanguageGroup();
    ASSERT_NE(languages, nullptr);
    // Only languages with a flag picture get an action.
    ASSERT_EQ(languages->actions().size(), 2);
    QAction* english = languages->actions().at(0);
    QAction* german = languages->actions().at(1);
    EXPECT_EQ(english->data().toString(), QStringLiteral("en_us"));
    EXPECT_EQ(german->data().toString(), QStringLiteral("de_de"));
    EXPECT_TRUE(english->isChecked());

    QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);
    const QString settings = m_home.qpath() + QStringLiteral("KRDSetup.xml");
    // Reads the whole settings file as written so far.
    const auto stored = [&] {
        QFile file(settings);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    };

    // The running language asks nothing.
    english->trigger();
    // Transcript records every modal shown; triggering the running language shows none.
    EXPECT_TRUE(CorvelGUIToolkit::CModalScript::Transcript().isEmpty());

    // No: nothing stored, the mark stays on English.
    CorvelGUIToolkit::CModalScript::PushAnswer(0);
    german->trigger();
    ASSERT_EQ(CorvelGUIToolkit::CModalScript::Transcript().size(), 1);
    EXPECT_EQ(CorvelGUIToolkit::CModalScript::Transcript().at(0).text,
              QStringLiteral("Switch Language will take effect after rebooting, do you want to continue?"));
    EXPECT_TRUE(stored().contains("<Value>en_us</Value>"));
    EXPECT_TRUE(english->isChecked());
    EXPECT_EQ(notices.count(), 0);

    // Yes: "Translator" holds the new code; the mark still shows the running language.
    CorvelGUIToolkit::CModalScript::PushAnswer(1);
    german->trigger();
    EXPECT_TRUE(stored().contains("<Value>de_de</Value>"));
    EXPECT_TRUE(english->isChecked());
    // Only the accepted switch raises a notice; the declined one raised none.
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("Switch Language succeeded."));
}

TEST_F(TitleWidgetsTest, UserWidgetShowsTheLoggedInUser)
{
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    auto* user = new CSystemUserWidget(&window);
    CSystemUserInfoWidget* info = user->GetUserInfoWidget();
    // Two spaces before any user is current.
    EXPECT_EQ(user->GetUserLabel()->text(), QStringLiteral("  "));
    EXPECT_EQ(info->GetUserName(), QStringLiteral("--"));
    EXPECT_EQ(info->GetLoginTime(), QStringLiteral("--"));
    EXPECT_EQ(info->GetServer(), QStringLiteral("--"));
    EXPECT_EQ(info->objectName(), QStringLiteral("SystemUserInfoWidget"));

    CUserManager::Instance().AddUser(3, 41, "operator", "", 0, "session", 0, 1765713600); // 2025-12-14 12:00:00 UTC
    CUserManager::Instance().SetCurrentUser(41);
    // One switch-user signal refreshes both the label and the pop-up.
    CMainWindowManager::Instance()->EmitUpdateAfterSwitchUser();
    EXPECT_EQ(user->GetUserLabel()->text(), QStringLiteral("operator"));
    EXPECT_EQ(info->GetUserName(), QStringLiteral("operator"));
    EXPECT_EQ(info->GetLoginTime(), QStringLiteral("2025-12-14 12:00:00"));

    tessel::ICmsManagerObserver::Param notice;
    notice.type = 8;
    // Type 8 leaves the user shown; type 9 resets the label and the pop-up's name and time to
    // "--".
    user->OnUpdateUserLoginState(notice);
    EXPECT_EQ(user->GetUserLabel()->text(), QStringLiteral("operator"));
    notice.type = 9;
    user->OnUpdateUserLoginState(notice);
    EXPECT_EQ(user->GetUserLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(info->GetUserName(), QStringLiteral("--"));
    EXPECT_EQ(info->GetLoginTime(), QStringLiteral("--"));

    auto server = std::make_shared<CSPM>(1, "central", "127.0.0.1", "", 8085);
    // A server not logged in shows "--"; once logged in it shows address:port, and a null server
    // shows "--".
    EXPECT_EQ(CSystemUserWidget::ServerText(server), QStringLiteral("--"));
    server->SetLogin(true);
    EXPECT_EQ(CSystemUserWidget::ServerText(server), QStringLiteral("127.0.0.1:8085"));
    EXPECT_EQ(CSystemUserWidget::ServerText(nullptr), QStringLiteral("--"));
}

TEST_F(TitleWidgetsTest, UserPopupStaysHiddenWhileTheMenuIsOpen)
{
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 400, 40);
    auto* user = new CSystemUserWidget(&window);
    user->setGeometry(200, 4, 100, 24);
    window.show();
    QEvent enter(QEvent::Enter);
    // Enter shows the pop-up; leave hides it again.
    QCoreApplication::sendEvent(user, &enter);
    EXPECT_TRUE(user->GetUserInfoWidget()->isVisible());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(user, &leave);
    EXPECT_FALSE(user->GetUserInfoWidget()->isVisible());

    // A press at (5, 5) opens the user menu, whose only entry is Switch user.
    QTest::mousePress(user, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(user->GetMenu()->isVisible());
    EXPECT_EQ(MenuTexts(user->GetMenu()), QStringList{"Switch user"});
    // While the menu is open, entering the widget does not bring the pop-up back.
    QCoreApplication::sendEvent(user, &enter);
    EXPECT_FALSE(user->GetUserInfoWidget()->isVisible());
    // Hidden so the menu does not outlive the test.
    user->GetMenu()->hide();
}

// The title bar, its menus and its pop-ups show every picture and caption
// whole and readable with the skin.
TEST_F(TitleWidgetsTest, TitleBarWithItsWidgets)
{
    // Logged in with the right, so the bubble shows; user 42 becomes the current user.
    m_users.loggedIn = true;
    m_users.rights = {60004};
    CUserManager::Instance().AddUser(3, 42, "operator", "", 0, "session", 0, 1765713600);
    CUserManager::Instance().SetCurrentUser(42);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    auto* title = new CMainWindowTitle(&window);
    // The zero-margin layout makes the title fill the 1024x32 window.
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    window.setGeometry(0, 0, 1024, 32);
    window.show();
    CPublicClientController::PostEvent(new CUserEvent<AlarmDataStruct>(new AlarmDataStruct{23}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(title->GetBubbleWidget()->isHidden());
    EXPECT_EQ(title->GetBubbleWidget()->GetAlarmCount(), 23);
    EXPECT_EQ(title->GetResolutionLabel()->size(), QSize(24, 24));
    // Compared with the reference picture named MainWindowTitleBar.
    lwtest::ExpectLooksRight(&window, QStringLiteral("MainWindowTitleBar"));

    CSystemUserWidget* user = title->GetSystemUserWidget();
    CSystemStateWidget* state = title->GetSystemStateLabel()->GetStateWidget();
    const struct {
        const char* name;
        // Steps run in order and build on each other: the 1000-alarm bubble, the size button
        // restyled, the settings menu, the user menu after closing the settings one, the user
        // pop-up after closing that menu, and the state pop-up after leaving the user widget.
        std::function<QWidget*()> show;
    } screens[] = {
        {"MainWindowTitleBar_1000_alarms", [&]() -> QWidget* {
             title->GetBubbleWidget()->SetAlarmCount(1000);
             QCoreApplication::processEvents();
             return &window;
         }},
        {"MainWindowTitleBar_maximised", [&]() -> QWidget* {
             QToolButton* size = title->GetSizeBtn();
             size->setObjectName(QStringLiteral("m_pNormalSizeBtn"));
             // Re-polishing after the name change makes style sheet rules keyed on object names
             // apply anew.
             size->style()->polish(size);
             return &window;
         }},
        {"TitleSettingsMenu", [&]() -> QWidget* {
             title->GetResolutionLabel()->OnResolutionClicked();
             return title->GetResolutionLabel()->GetMenu();
         }},
        {"TitleUserMenu", [&]() -> QWidget* {
             title->GetResolutionLabel()->GetMenu()->hide();
             QTest::mousePress(user, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
             return user->GetMenu();
         }},
        {"TitleUserPopup", [&]() -> QWidget* {
             user->GetMenu()->hide();
             QEvent enter(QEvent::Enter);
             QCoreApplication::sendEvent(user, &enter);
             return user->GetUserInfoWidget();
         }},
        {"TitleSystemStatePopup", [&]() -> QWidget* {
             QEvent leave(QEvent::Leave);
             QCoreApplication::sendEvent(user, &leave);
             // The figures are emitted directly so the gauges show fixed values instead of sampled
             // ones.
             emit state->SignalUpdateCPUParam(37);
             emit state->SignalUpdateRAMParam(64);
             emit state->SignalUpdateNetworkParam(5);
             title->GetSystemStateLabel()->ShowHoverWidget();
             return state;
         }},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        QWidget* shown = screen.show();
        // Stops if a step left its widget hidden, since a picture of it would be meaningless.
        ASSERT_TRUE(shown->isVisible());
        lwtest::ExpectLooksRight(shown, QLatin1String(screen.name));
    }
    // The gauges draw their titles themselves: each fits the gauge's width.
    for (auto* gauge : state->findChildren<CorvelGUIToolkit::CStateMonitorSlider*>()) {
        SCOPED_TRACE(gauge->objectName().toStdString());
        EXPECT_FALSE(gauge->IsTitleElided());
        EXPECT_LE(gauge->fontMetrics().horizontalAdvance(gauge->GetTitle()), gauge->width());
    }
    // The state pop-up is hidden so it does not stay open after the test.
    state->hide();
}

#include "TitleWidgetsTest.moc"

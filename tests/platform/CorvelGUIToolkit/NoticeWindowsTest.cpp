// The notice windows at the bottom right of the screen and the window look-up.

#include <CorvelGUIToolkit/IndependentWindow.h>
#include <CorvelGUIToolkit/InformationDlg.h>
#include <CorvelGUIToolkit/ObjectSingleton.h>
#include <CorvelGUIToolkit/SnapshotInfoWnd.h>
#include <CorvelGUIToolkit/SplashScreen.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace CorvelGUIToolkit;

namespace {

// The splash's grey message reads on a dark picture too: what lies behind
// the message keeps a contrast of at least 4.5:1 with it.
TEST(SplashScreen, MessageReadsOnADarkPicture)
{
    // The splash is built on one flat dark colour, so wherever no glyph is drawn the pixels behind
    // the message are that colour.
    QPixmap dark(600, 360);
    dark.fill(QColor(0x1e, 0x28, 0x36));
    CorvelGUIToolkit::CSplashScreen splash(nullptr, dark);
    const QString message = QStringLiteral("Initializing, please wait.(80%)");
    const QColor grey(84, 85, 85);
    splash.SetMessageInfo(message, Qt::AlignCenter, grey);
    // Converting to RGB32 gives one QRgb per pixel, so equal colours are counted under one key.
    const QImage shot = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Only pixels inside this box are counted. It is the area the centred message takes in the
    // splash rectangle inset by 5 pixels on each side.
    const QRect text = splash.fontMetrics().boundingRect(splash.rect().adjusted(5, 5, -5, -5), Qt::AlignCenter, message);
    QHash<QRgb, int> counts;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            ++counts[shot.pixel(x, y)];
    // The most frequent colour in the box is taken as the background behind the glyphs. behind
    // starts at 0 and is replaced by any colour seen more often.
    QRgb behind = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(behind))
            behind = it.key();
    // On failure the colour found behind the text is printed by name.
    EXPECT_GE(lwtest::ContrastRatio(grey, QColor::fromRgb(behind)), 4.5) << QColor::fromRgb(behind).name().toStdString();
}

TEST(IndependentWindow, FindsTheWindowHoldingAWidget)
{
    // A null widget yields no window.
    EXPECT_EQ(GetIndependentWindow(nullptr), nullptr);
    QWidget window;
    auto* inner = new QWidget(&window);
    auto* leaf = new QLabel(inner);
    EXPECT_EQ(GetIndependentWindow(leaf), &window);
    EXPECT_EQ(GetIndependentWindow(&window), &window);

    // A popup menu is passed over for the window it belongs to.
    auto* menu = new QMenu(inner);
    auto* menuItem = new QWidget(menu);
    // Without a class name the menu itself counts as the window holding its item. Naming QMenu
    // passes over it to the window the menu was parented to.
    EXPECT_EQ(GetIndependentWindow(menuItem), menu);
    EXPECT_EQ(GetIndependentWindow(menuItem, "QMenu"), &window);
    QMenu orphan;
    // A parentless menu that is passed over leaves nothing to return.
    EXPECT_EQ(GetIndependentWindow(&orphan, "QMenu"), nullptr);
}

TEST(InformationDlg, ShowsAtTheBottomRightAndHidesByItself)
{
    // The last argument false lets the notice hide by itself; true keeps it until its close button
    // is clicked, as the later call shows.
    CInformationDlg::ShowInformationAtScreenRightBottom(QString(), nullptr, false);
    EXPECT_EQ(CInformationDlg::Current(), nullptr) << "an empty text shows nothing";

    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("<b>Gate 1</b> opened."), nullptr, false);
    CInformationDlg* notice = CInformationDlg::Current();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->GetText(), QStringLiteral("<b>Gate 1</b> opened."));
    // The label is expected to use plain text, so the markup shows as written instead of as bold.
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("InformationDlgText"))->textFormat(), Qt::PlainText);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = notice->frameGeometry();
    EXPECT_TRUE(area.contains(frame));
    // Lying within 40 pixels of the right and bottom edges of the available area counts as bottom
    // right.
    EXPECT_GT(frame.right(), area.right() - 40);
    EXPECT_GT(frame.bottom(), area.bottom() - 40);
    auto* timer = notice->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // The auto-hide timer is a child of the notice and runs with the class's own interval.
    EXPECT_EQ(timer->interval(), CInformationDlg::kAutoHideMs);
    lwtest::SaveScreenshot(notice, QStringLiteral("InformationDlg"));

    // A kept notice waits for its close button; the window is reused.
    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("D:/video/clip.mp4"), nullptr, true);
    // A second call reuses the same notice, and a kept notice has its hide timer stopped.
    EXPECT_EQ(CInformationDlg::Current(), notice);
    EXPECT_FALSE(timer->isActive());
    notice->findChild<QPushButton*>(QStringLiteral("InformationDlgCloseBtn"))->click();
    EXPECT_FALSE(notice->isVisible());

    // HideInformation hides an auto-hiding notice without waiting for its timer.
    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("Again."), nullptr, false);
    CInformationDlg::HideInformation();
    EXPECT_FALSE(notice->isVisible());
}

TEST(InformationDlg, FollowsItsParent)
{
    // The parent is made on the heap so it can be deleted mid-test. The notice, as its child, is
    // expected to go with it, and Current drops to null.
    auto* window = new QWidget;
    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("Over the window."), window, false);
    ASSERT_NE(CInformationDlg::Current(), nullptr);
    EXPECT_EQ(CInformationDlg::Current()->parentWidget(), window);
    delete window;
    EXPECT_EQ(CInformationDlg::Current(), nullptr) << "gone with its parent";
    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("Alone."), nullptr, false);
    ASSERT_NE(CInformationDlg::Current(), nullptr);
    // A parentless notice is deleted by hand so it does not carry over into later tests.
    delete CInformationDlg::Current();
}

// A notice over a page's tool bar would take the click meant for its
// buttons: it stays at the right but above them.
TEST(InformationDlg, KeepsClearOfTheToolBarButtonsBeneath)
{
    // The page fills the available area, and its stretch pushes the tool bar to the bottom, just
    // where a bottom-right notice would land.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget page;
    page.setGeometry(area);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto* bar = new QWidget;
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    barLayout->addStretch(1);
    QList<QPushButton*> buttons;
    for (const char* text : {"Play", "Pause", "Stop", "Speed", "Download", "Export"}) {
        buttons << new QPushButton(QString::fromLatin1(text));
        buttons.back()->setMinimumWidth(60);
        barLayout->addWidget(buttons.back());
    }
    layout->addWidget(bar);
    page.show();

    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("Gate 2 Playback complete."), &page, false);
    CInformationDlg* notice = CInformationDlg::Current();
    ASSERT_NE(notice, nullptr);
    const QRect frame = notice->frameGeometry();
    for (QPushButton* button : buttons) {
        const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_FALSE(frame.intersects(shown)) << button->text().toStdString();
        // widgetAt checks that the button, not the notice, is what a click at its centre reaches.
        EXPECT_EQ(QApplication::widgetAt(shown.center()), button) << button->text().toStdString();
    }
    EXPECT_TRUE(area.contains(frame));
    EXPECT_GT(frame.right(), area.right() - 40) << "still at the right";
    EXPECT_LT(frame.bottom(), bar->mapToGlobal(QPoint(0, 0)).y()) << "just above the tool bar";
    // Together with the check above, this places the notice's bottom within 40 pixels above the
    // bar's top.
    EXPECT_GT(frame.bottom(), bar->mapToGlobal(QPoint(0, 0)).y() - 40);
    delete notice;
}

TEST(SnapshotInfoWnd, PathWithoutAPicture)
{
    // A path with no file behind it still opens the window, only without a thumbnail.
    CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(QStringLiteral("/no/such/picture.jpg"), nullptr);
    CSnapshotInfoWnd* window = CSnapshotInfoWnd::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->HasThumbnail());
    EXPECT_EQ(window->GetPath(), QStringLiteral("/no/such/picture.jpg"));
    delete window;
}

// Counts constructions, so the test can show that eight racing threads and a later CreateInstance
// built only one object.
class CLastingThing : public QObject, public CObjectSingleton<CLastingThing> {
public:
    CLastingThing() { ++created; }
    static std::atomic<int> created;
};
std::atomic<int> CLastingThing::created{0};

} // namespace

namespace CorvelGUIToolkit {
// Specialising the traits with createdOnFirstUse set is how this type asks Instance to create it
// on first use, which the test below relies on.
template <>
struct ObjectSingletonTraits<CLastingThing> {
    static constexpr bool createdOnFirstUse = true;
};
} // namespace CorvelGUIToolkit

namespace {

TEST(ObjectSingleton, CreatedOnFirstUseWhenTheTypeAsksForIt)
{
    // Eight threads call Instance at once. Each writes only its own slot, so the vector needs no
    // lock.
    std::vector<CLastingThing*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = CLastingThing::Instance(); });
    for (std::thread& t : threads)
        t.join();
    ASSERT_NE(seen[0], nullptr);
    for (CLastingThing* p : seen)
        EXPECT_EQ(p, seen[0]);
    // After DeleteInstance, CreateInstance is expected to return the first pointer, with the
    // constructor having run once in all, so no second object is built.
    CLastingThing::DeleteInstance();
    EXPECT_EQ(CLastingThing::CreateInstance(), seen[0]);
    EXPECT_EQ(CLastingThing::created, 1);
}

} // namespace

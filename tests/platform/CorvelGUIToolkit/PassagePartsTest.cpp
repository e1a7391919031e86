// The toolkit parts of the passage screens: the plate validator and the
// filter's default, the highlight strip, the tab widget's corner and the
// desktop opener, the list of pictures.
#include <CorvelGUIToolkit/DesktopOpener.h>
#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/HighLightWidget.h>
#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/ListImageView.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <CorvelGUIToolkit/TabWidget.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QWheelEvent>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

using namespace CorvelGUIToolkit;

TEST(PlateValidator, LettersOfAnyScriptDigitsBlanksAndHyphensUpToSixteen)
{
    const CRegExpValidator plate(CRegExpValidator::PlateKind);
    struct Row {
        const char* text;
        bool acceptable;
    };
    const Row rows[] = {
        {"B-SM 1234", true},   {"京A12345", true},       {"Ölbergstraße 7", true}, {"मानक 12", true},
        {"ΑΒΓ-123", true},     {"1234567890123456", true}, {"12345678901234567", false},
        {"AB_12", false},      {"AB.12", false},          {"AB\t12", false},         {"AB/12", false},
        {"", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Each row is decoded as UTF-8, so multi-byte letters such as the Han, Devanagari and
        // Greek rows reach the validator as single characters. This lets the sixteen-digit row
        // pass and the seventeen-digit row fail on character count.
        QString text = QString::fromUtf8(row.text);
        // validate takes the position by reference and may move it, so every row starts from a
        // fresh 0.
        int pos = 0;
        // Only Acceptable counts as a pass, so Intermediate and Invalid both count as refused. The
        // underscore, dot, tab and slash rows are refused, and the empty row is expected to pass.
        EXPECT_EQ(plate.validate(text, pos) == QValidator::Acceptable, row.acceptable);
    }
}

TEST(FilterLineEdit, TheDefaultFilterOnlyWhenNoValidatorIsSet)
{
    CFilterLineEdit bare;
    bare.SetDefaultRegExp(true);
    ASSERT_NE(bare.validator(), nullptr);
    QString control = QStringLiteral("a\x01");
    int pos = 0;
    // The text is "a" followed by the control character U+0001. The default filter must call it
    // Invalid outright, not merely not yet Acceptable.
    EXPECT_EQ(bare.validator()->validate(control, pos), QValidator::Invalid);
    bare.SetDefaultRegExp(false);
    EXPECT_EQ(bare.validator(), nullptr);

    CFilterLineEdit plate;
    // The validator is parented to the edit, so Qt deletes it with the edit.
    auto* own = new CRegExpValidator(CRegExpValidator::PlateKind, &plate);
    plate.setValidator(own);
    // The edit already has a validator of the caller's own, so turning the default on must not
    // replace it, and turning it off must not remove it.
    plate.SetDefaultRegExp(true);
    EXPECT_EQ(plate.validator(), own);
    plate.SetDefaultRegExp(false);
    EXPECT_EQ(plate.validator(), own) << "the caller's validator stays";
}

TEST(HighLightWidget, TakesColouredMarksOnceEachAndShowsTheirNames)
{
    CHighLightWidget strip;
    // The strip is 160 by 6. The samples at x=10 and x=150 on row y=3 show two marks splitting the
    // width: the first added on the left, the second on the right.
    strip.resize(160, 6);
    EXPECT_TRUE(strip.AddHighLightWidget(QStringLiteral("Blocked"), QStringLiteral("#FF0000")));
    // The same name with the colour in lower-case hex is refused. An unparsable colour is refused
    // too, so Names holds only the two accepted marks in the order they were added.
    EXPECT_FALSE(strip.AddHighLightWidget(QStringLiteral("Blocked"), QStringLiteral("#ff0000"))) << "the same mark";
    EXPECT_FALSE(strip.AddHighLightWidget(QStringLiteral("Odd"), QStringLiteral("not a colour")));
    EXPECT_TRUE(strip.AddHighLightWidget(QStringLiteral("Staff"), QStringLiteral("#0000FF")));
    EXPECT_EQ(strip.Names(), (QStringList{QStringLiteral("Blocked"), QStringLiteral("Staff")}));

    // grab renders the widget without showing it, so the pixel checks need no window on screen.
    const QImage shown = strip.grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 3), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(150, 3), QColor(Qt::blue));

    // PopText is the hover text for a point. The default gives the mark under it; PopAll joins
    // every name with a newline in insertion order; PopNone gives nothing.
    EXPECT_EQ(strip.PopText(QPoint(150, 3)), QStringLiteral("Staff")) << "by default the hovered mark";
    strip.SetDefaultPopType(CHighLightWidget::PopAll);
    EXPECT_EQ(strip.PopText(QPoint(150, 3)), QStringLiteral("Blocked\nStaff"));
    strip.SetDefaultPopType(CHighLightWidget::PopNone);
    EXPECT_TRUE(strip.PopText(QPoint(150, 3)).isEmpty());

    // The loop fills from the current Count of 2 up to kMaxMarks, and the next add is refused.
    // Clear resets the count to 0, and the name "Blocked" can then be added again.
    for (int i = strip.Count(); i < CHighLightWidget::kMaxMarks; ++i)
        EXPECT_TRUE(strip.AddHighLightWidget(QString::number(i), QStringLiteral("green")));
    EXPECT_FALSE(strip.AddHighLightWidget(QStringLiteral("one more"), QStringLiteral("green"))) << "full";
    strip.Clear();
    EXPECT_EQ(strip.Count(), 0);
    EXPECT_TRUE(strip.AddHighLightWidget(QStringLiteral("Blocked"), QStringLiteral("#FF0000")));
}

TEST(TabWidget, TheCornerWidgetShowsBesideTheTabs)
{
    CTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Picture"));
    // The label has no parent. SetCornerWidget is expected to place it in the top-right corner.
    auto* corner = new QLabel(QStringLiteral("2024-01-01 08:00:00"));
    tabs.SetCornerWidget(corner);
    tabs.resize(500, 300);
    tabs.show();
    EXPECT_EQ(tabs.cornerWidget(Qt::TopRightCorner), corner);
    EXPECT_TRUE(corner->isVisible());
    // The corner's left edge is at or past the tab bar's right edge, so it sits beside the tabs
    // rather than over them.
    EXPECT_GE(corner->geometry().left(), tabs.tabBar()->geometry().right());
    // Passing nullptr clears the corner.
    tabs.SetCornerWidget(nullptr);
    EXPECT_EQ(tabs.cornerWidget(Qt::TopRightCorner), nullptr);
}

TEST(DesktopOpener, ATestOpenerReceivesTheFileInsteadOfTheDesktop)
{
    QList<QUrl> opened;
    // SetOpener returns the opener it replaces, so the test can put it back at the end. The lambda
    // records each URL and returns true, which OpenFile is expected to pass on.
    const CDesktopOpener::Opener before = CDesktopOpener::SetOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(CDesktopOpener::OpenFile(QStringLiteral("/tmp/vehicle/Picture/1.jpg")));
    ASSERT_EQ(opened.size(), 1);
    // The plain path is expected to arrive as a file URL.
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QStringLiteral("/tmp/vehicle/Picture/1.jpg")));
    CDesktopOpener::SetOpener(before);
}

TEST(ListImageView, RowsArePicturesAndTheListReportsCurrentEnterAndItsEnd)
{
    QStandardItemModel model;
    // There are eight rows, each a solid 40 by 10 picture stored under ListImagePixmapRole.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::gray, Qt::black};
    for (const QColor& colour : colours) {
        QImage picture(40, 10, QImage::Format_RGB32);
        picture.fill(colour);
        auto* item = new QStandardItem;
        item->setData(QPixmap::fromImage(picture), ListImagePixmapRole);
        model.appendRow(item);
    }
    CListImageView list;
    list.setModel(&model);
    // The view is three rows tall, so the eight rows need a vertical scroll bar. The wheel-at-end
    // checks below depend on that bar.
    list.resize(200, 3 * CListImageView::kRowHeight);
    list.show();
    // The test waits until the window is exposed, so the viewport grab and the key events reach a
    // shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy current(&list, &CListImageView::SignalCurrentChanged);
    QSignalSpy enter(&list, &CListImageView::SignalKeyEnterPress);
    QSignalSpy end(&list, &CListImageView::SignalForWheelAtEnd);

    // Each row is its picture, stretched over the row.
    const QImage shot = list.viewport()->grab().toImage();
    // These samples are the centres of rows 0 and 1 at x=100. A 40-pixel picture reaches that far
    // only if it is stretched across the 200-wide row.
    EXPECT_EQ(shot.pixelColor(100, CListImageView::kRowHeight / 2), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(100, CListImageView::kRowHeight * 3 / 2), QColor(Qt::green));

    // Moving the current row to 2 is expected to emit SignalCurrentChanged once, carrying the new
    // index.
    list.setCurrentIndex(model.index(2, 0));
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.last().at(0).toModelIndex().row(), 2);
    QTest::keyClick(&list, Qt::Key_Return);
    // Return and keypad Enter each emit SignalKeyEnterPress, giving a count of 2.
    QTest::keyClick(&list, Qt::Key_Enter);
    EXPECT_EQ(enter.count(), 2);

    // A window that follows the list hands its keys over.
    QWidget follower;
    // The follower is both registered with the list and filtered by it. So a Down key sent to the
    // follower moves the list's current row from 2 to 3.
    list.SetMatchingCarPic(&follower);
    follower.installEventFilter(&list);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&follower, &down);
    EXPECT_EQ(list.currentIndex().row(), 3);

    // The wheel down at the end, sent to the list itself or to its viewport.
    const auto turn = [](QWidget* target, int delta) {
        // The angle delta is (0, delta): a positive value is a turn up, and 120 is one notch.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &wheel);
    };
    // Starting from the top, a turn down scrolls but is not at the end, so no signal is sent.
    turn(&list, -120);
    EXPECT_EQ(end.count(), 0) << "not at the end yet";
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    turn(&list, 120);
    EXPECT_EQ(end.count(), 0) << "up";
    // The up turn may have scrolled away from the bottom, so the bar is set to its maximum again
    // before the turn down that should signal.
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    turn(&list, -120);
    EXPECT_EQ(end.count(), 1);
    // A turn sent to the viewport counts as well, and each turn at the end adds exactly one
    // signal.
    turn(list.viewport(), -120);
    EXPECT_EQ(end.count(), 2) << "once per turn";
}

} // namespace

// The screens' look check itself: what it must catch and what it must let pass.

#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct LookCase {
    // build adds the widgets for one case to the screen it is given; they are fitted into the
    // screen's layout afterwards.
    const char* name;
    std::function<void(QWidget&)> build;
    // A non-empty value means exactly one problem must be reported, and it must begin with this
    // text.
    const char* fault; // "" when nothing may be reported
};

// Long enough to overflow the 40 to 80 pixel widths used below. It also serves as the full text in
// the tool tips of elided captions.
const QString kLong = QStringLiteral("Acknowledge Alarm");

// A fixed size keeps the layout from growing the widget to fit its text. Returning the widget lets
// a case create and size it in one expression.
QWidget* Fixed(QWidget* widget, int width, int height)
{
    widget->setFixedSize(width, height);
    return widget;
}

} // namespace

TEST(LookCheck, FindsCutUnreadableAndBlankControls)
{
    // The skin must be loaded first, because the "skinned push button" cases measure against its
    // style; if loading fails, the test stops.
    ASSERT_TRUE(lwtest::LoadSkin());
    const LookCase cases[] = {
        {"fitting label", [](QWidget& s) { Fixed(new QLabel(QStringLiteral("Total"), &s), 80, 24); }, ""},
        {"label narrower than its text", [](QWidget& s) { Fixed(new QLabel(kLong, &s), 60, 24); }, "cut: QLabel"},
        {"label lower than its text",
         [](QWidget& s) { Fixed(new QLabel(QStringLiteral("A\nB\nC"), &s), 80, 24); },
         "cut: QLabel"},
        {"elided label with the whole text as tool tip",
         [](QWidget& s) {
             // An ellipsis in the text counts as an intended cut when the tool tip holds the whole
             // text.
             auto* label = new QLabel(QStringLiteral("Ackno\u2026"), &s);
             label->setToolTip(kLong);
             Fixed(label, 60, 24);
         },
         ""},
        {"elided label without tool tip",
         [](QWidget& s) { Fixed(new QLabel(QStringLiteral("Ackno\u2026"), &s), 40, 24); },
         "cut: QLabel"},
        {"wrapped label with room for its lines",
         [](QWidget& s) {
             auto* label = new QLabel(kLong, &s);
             label->setWordWrap(true);
             // Word wrap with 60 pixels of height leaves room for both lines, so nothing is cut.
             Fixed(label, 150, 60);
         },
         ""},
        {"skinned push button narrower than its text",
         [](QWidget& s) { Fixed(new QPushButton(kLong, &s), 70, 30); },
         "cut: QPushButton"},
        {"button partly outside its parent",
         [](QWidget& s) {
             auto* row = Fixed(new QWidget(&s), 100, 30);
             auto* button = new QPushButton(QStringLiteral("Go"), row);
             // The button spans x 70 to 130 inside a 100-pixel row, so 30 pixels lie outside its
             // parent although the button itself is wide enough.
             button->setGeometry(70, 0, 60, 30);
         },
         "cut: QPushButton"},
        {"skinned push button with room", [](QWidget& s) { Fixed(new QPushButton(QStringLiteral("Go"), &s), 60, 30); }, ""},
        {"check box narrower than its text", [](QWidget& s) { Fixed(new QCheckBox(kLong, &s), 60, 24); }, "cut: QCheckBox"},
        {"white text on light grey",
         [](QWidget& s) {
             auto* label = new QLabel(QStringLiteral("admin"), &s);
             label->setStyleSheet(QStringLiteral("color: #ffffff; background: #e5e5e5;"));
             Fixed(label, 80, 24);
         },
         "contrast: QLabel"},
        {"grey text on dark blue, large enough",
         [](QWidget& s) {
             auto* label = new QLabel(QStringLiteral("Big"), &s);
             // The case name says the larger font is what lets this colour pair pass.
             label->setStyleSheet(QStringLiteral("color: #8a8a8a; background: #1f2a38; font-size: 24px;"));
             Fixed(label, 80, 40);
         },
         ""},
        {"disabled text is not judged",
         [](QWidget& s) {
             auto* label = new QLabel(QStringLiteral("off"), &s);
             label->setStyleSheet(QStringLiteral("color: #eeeeee; background: #ffffff;"));
             // Disabled widgets are left out by default; the second test turns them on.
             label->setEnabled(false);
             Fixed(label, 80, 24);
         },
         ""},
        {"button without text or picture",
         [](QWidget& s) {
             auto* button = new QToolButton(&s);
             // With no border, a transparent background, no text and no icon, the button draws
             // nothing visible.
             button->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
             Fixed(button, 30, 24);
         },
         "blank: QToolButton"},
        {"button with a picture",
         [](QWidget& s) {
             auto* button = new QToolButton(&s);
             button->setStyleSheet(QStringLiteral("border: none; background: #2b3a4f;"));
             // A white 16 by 16 picture on a dark background gives the button visible content.
             QPixmap picture(16, 16);
             picture.fill(Qt::white);
             button->setIcon(picture);
             Fixed(button, 30, 24);
         },
         ""},
        {"push button that draws only its frame",
         [](QWidget& s) { Fixed(new QPushButton(&s), 24, 24); },
         "blank: QPushButton"},
        {"line edit with unreadable text",
         [](QWidget& s) {
             auto* edit = new QLineEdit(QStringLiteral("Remark 20"), &s);
             edit->setStyleSheet(QStringLiteral("color: #bbbbbb; background: #f5f5f5;"));
             Fixed(edit, 150, 24);
         },
         "contrast: QLineEdit"},
        {"line edit with readable text",
         [](QWidget& s) {
             auto* edit = new QLineEdit(QStringLiteral("Remark 20"), &s);
             edit->setStyleSheet(QStringLiteral("color: #333333; background: #ffffff;"));
             Fixed(edit, 150, 24);
         },
         ""},
        {"line edit showing the end of a long text",
         [](QWidget& s) { Fixed(new QLineEdit(kLong + QStringLiteral(" at the north gate"), &s), 80, 24); },
         "cut: QLineEdit"},
        {"line edit showing the start of a long text",
         [](QWidget& s) {
             auto* edit = new QLineEdit(kLong + QStringLiteral(" at the north gate"), &s);
             // With the cursor at 0 the start is visible, and the case expects no report.
             edit->setCursorPosition(0);
             Fixed(edit, 80, 24);
         },
         ""},
        {"line edit with padding and a text that fits, cursor at its end",
         [](QWidget& s) {
             auto* edit = new QLineEdit(QStringLiteral("Remark 20"), &s);
             // The padding narrows the text area. The case guards against a text that fits, with
             // the cursor at its end, being reported as scrolled.
             edit->setStyleSheet(QStringLiteral("padding: 0px 6px; color: #333333; background: #ffffff;"));
             Fixed(edit, 150, 24);
         },
         ""},
        {"tab caption cut without tool tip",
         [](QWidget& s) {
             auto* tabs = new QTabBar(&s);
             tabs->setElideMode(Qt::ElideNone);
             // Turning off eliding and scroll buttons, and forcing a 40-pixel tab, leaves the
             // caption cut with no visible sign.
             tabs->setUsesScrollButtons(false);
             tabs->addTab(kLong);
             tabs->setStyleSheet(QStringLiteral("QTabBar::tab { width: 40px; }"));
             tabs->setFixedWidth(60);
         },
         "cut: QTabBar"},
        {"tab caption elided with tool tip",
         [](QWidget& s) {
             auto* tabs = new QTabBar(&s);
             tabs->setElideMode(Qt::ElideRight);
             tabs->addTab(kLong);
             tabs->setTabToolTip(0, kLong);
             // The same narrow tab with an elided caption and the whole text as tool tip is
             // accepted.
             tabs->setStyleSheet(QStringLiteral("QTabBar::tab { width: 40px; }"));
             tabs->setFixedWidth(60);
         },
         ""},
    };
    for (const LookCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Each case gets a fresh screen, so widgets from one case cannot affect the next.
        QWidget screen;
        screen.setStyleSheet(QStringLiteral("QWidget#screen { background: #ffffff; }"));
        screen.setObjectName(QStringLiteral("screen"));
        auto* layout = new QVBoxLayout(&screen);
        row.build(screen);
        // Only direct children go into the layout; grandchildren, such as the button inside its
        // row, keep the position their case gave them.
        for (QWidget* child : screen.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            layout->addWidget(child);
        screen.resize(200, 120);
        // The screen is sized and shown before the check, so widgets have real geometry when they
        // are measured.
        screen.show();
        const QStringList problems = lwtest::LookProblems(&screen);
        // Compares the first character with the terminator to test for an empty fault string.
        if (*row.fault == '\0') {
            EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        } else {
            // An ASSERT inside the loop ends the whole test, so later rows go unchecked once one
            // row reports the wrong count.
            ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
            EXPECT_TRUE(problems.first().startsWith(QString::fromLatin1(row.fault))) << problems.first().toStdString();
        }
    }
}

// A column narrower than its caption or a text of its rows is cut, unless
// the column already takes half the table; a disabled text counts on request.
TEST(LookCheck, TablesAndDisabledTexts)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    // Zero rows and two columns; setHorizontalHeaderLabels gives the captions and appendRow adds
    // the one data row.
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Alias"), QStringLiteral("Record Status")});
    model.appendRow({new QStandardItem(QStringLiteral("Encoder 10 camera 4")), new QStandardItem(QStringLiteral("On"))});
    QTreeView table;
    table.setModel(&model);
    table.resize(600, 200);
    table.show();
    // At 300 of 600 pixels the first column takes half the table and its text fits. QTreeView's
    // header stretches the last column by default, so "Record Status" has room too.
    table.setColumnWidth(0, 300);
    EXPECT_TRUE(lwtest::TableProblems(&table).isEmpty()) << lwtest::TableProblems(&table).join('\n').toStdString();
    // At 40 pixels the first column's caption and text no longer fit, while the stretched last
    // column still does, so exactly one cut is expected.
    table.setColumnWidth(0, 40);
    const QStringList cut = lwtest::TableProblems(&table);
    ASSERT_EQ(cut.size(), 1) << cut.join('\n').toStdString();
    EXPECT_TRUE(cut.first().startsWith(QStringLiteral("cut column:"))) << cut.first().toStdString();

    QWidget screen;
    auto* button = new QPushButton(QStringLiteral("Search"), &screen);
    // #bbbbbb text on white is hard to read, but it only counts once disabledToo is set.
    button->setStyleSheet(QStringLiteral("color: #bbbbbb; background: #ffffff; border: none;"));
    button->setFixedSize(100, 30);
    button->setEnabled(false);
    screen.resize(200, 60);
    screen.show();
    EXPECT_TRUE(lwtest::LookProblems(&screen).isEmpty()) << "disabled texts are left out by default";
    lwtest::LookOptions disabledToo;
    disabledToo.disabledToo = true;
    const QStringList problems = lwtest::LookProblems(&screen, disabledToo);
    ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems.first().startsWith(QStringLiteral("contrast: QPushButton"))) << problems.first().toStdString();
}

TEST(LookCheck, ContrastRatiosFollowWcag)
{
    // The ratio is (L1 + 0.05) / (L2 + 0.05) of relative luminances. White is 1 and black is 0,
    // which gives 1.05 / 0.05 = 21, and equal colours give 1.
    EXPECT_NEAR(lwtest::ContrastRatio(Qt::black, Qt::white), 21.0, 1e-6);
    EXPECT_NEAR(lwtest::ContrastRatio(Qt::white, Qt::white), 1.0, 1e-6);
    // 0x66 is 0.4 of full scale, which becomes a linear luminance of about 0.133, and 1.05 / 0.183
    // is about 5.74. 0x99 gives about 0.319, and 1.05 / 0.369 is about 2.85.
    EXPECT_NEAR(lwtest::ContrastRatio(QColor("#666666"), Qt::white), 5.74, 0.01);
    EXPECT_NEAR(lwtest::ContrastRatio(QColor("#999999"), Qt::white), 2.85, 0.01);
}

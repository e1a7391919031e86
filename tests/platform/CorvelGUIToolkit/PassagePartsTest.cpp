// The toolkit parts of the passage screens: the plate validator and the
// filter's default, the highlight strip, the tab widget's corner and the
// desktop opener.
#include <CorvelGUIToolkit/DesktopOpener.h>
#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/HighLightWidget.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <CorvelGUIToolkit/TabWidget.h>

#include <QImage>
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
        QString text = QString::fromUtf8(row.text);
        int pos = 0;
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
    EXPECT_EQ(bare.validator()->validate(control, pos), QValidator::Invalid);
    bare.SetDefaultRegExp(false);
    EXPECT_EQ(bare.validator(), nullptr);

    CFilterLineEdit plate;
    auto* own = new CRegExpValidator(CRegExpValidator::PlateKind, &plate);
    plate.setValidator(own);
    plate.SetDefaultRegExp(true);
    EXPECT_EQ(plate.validator(), own);
    plate.SetDefaultRegExp(false);
    EXPECT_EQ(plate.validator(), own) << "the caller's validator stays";
}

TEST(HighLightWidget, TakesColouredMarksOnceEachAndShowsTheirNames)
{
    CHighLightWidget strip;
    strip.resize(160, 6);
    EXPECT_TRUE(strip.AddHighLightWidget(QStringLiteral("Blocked"), QStringLiteral("#FF0000")));
    EXPECT_FALSE(strip.AddHighLightWidget(QStringLiteral("Blocked"), QStringLiteral("#ff0000"))) << "the same mark";
    EXPECT_FALSE(strip.AddHighLightWidget(QStringLiteral("Odd"), QStringLiteral("not a colour")));
    EXPECT_TRUE(strip.AddHighLightWidget(QStringLiteral("Staff"), QStringLiteral("#0000FF")));
    EXPECT_EQ(strip.Names(), (QStringList{QStringLiteral("Blocked"), QStringLiteral("Staff")}));

    const QImage shown = strip.grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 3), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(150, 3), QColor(Qt::blue));

    EXPECT_EQ(strip.PopText(QPoint(150, 3)), QStringLiteral("Staff")) << "by default the hovered mark";
    strip.SetDefaultPopType(CHighLightWidget::PopAll);
    EXPECT_EQ(strip.PopText(QPoint(150, 3)), QStringLiteral("Blocked\nStaff"));
    strip.SetDefaultPopType(CHighLightWidget::PopNone);
    EXPECT_TRUE(strip.PopText(QPoint(150, 3)).isEmpty());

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
    auto* corner = new QLabel(QStringLiteral("2024-01-01 08:00:00"));
    tabs.SetCornerWidget(corner);
    tabs.resize(500, 300);
    tabs.show();
    EXPECT_EQ(tabs.cornerWidget(Qt::TopRightCorner), corner);
    EXPECT_TRUE(corner->isVisible());
    EXPECT_GE(corner->geometry().left(), tabs.tabBar()->geometry().right());
    tabs.SetCornerWidget(nullptr);
    EXPECT_EQ(tabs.cornerWidget(Qt::TopRightCorner), nullptr);
}

TEST(DesktopOpener, ATestOpenerReceivesTheFileInsteadOfTheDesktop)
{
    QList<QUrl> opened;
    const CDesktopOpener::Opener before = CDesktopOpener::SetOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(CDesktopOpener::OpenFile(QStringLiteral("/tmp/vehicle/Picture/1.jpg")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QStringLiteral("/tmp/vehicle/Picture/1.jpg")));
    CDesktopOpener::SetOpener(before);
}

} // namespace

// The live view's window-division picker: its buttons follow the layout
// file's window counts and the panes there are; a click announces a split
// type and leaves it open; a press outside closes it and goes no further.

#include "Platescope/ui/SelectCutNum.h"

#include <CorvelGUIToolkit/WidgetLayoutMgr.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Platescope::CSelectCutNum;

class SelectCutNumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        m_layout.Init(QStringLiteral(LW_BIN_DIR "/WidgetLayout/WidgetLayout.xml"), &m_area, {}, 0);
        ASSERT_TRUE(m_layout.IsLayoutFileLoaded());
        m_host.resize(300, 200);
        m_host.show();
        m_picker = new CSelectCutNum(&m_layout, &m_host);
    }

    QStringList ShownCounts() const
    {
        QStringList counts;
        for (QToolButton* button : m_picker->GetButtons())
            if (button->isVisibleTo(m_picker))
                counts << button->text();
        return counts;
    }

    QWidget m_area;
    QWidget m_host;
    CorvelGUIToolkit::CWidgetLayoutMgr m_layout;
    CSelectCutNum* m_picker = nullptr; // the host's child
};

TEST_F(SelectCutNumTest, TheButtonsFollowThePaneCount)
{
    QList<int> types{99};
    m_picker->GetSplitTypes(types);
    EXPECT_EQ((QList<int>{1, 60, 61, 2, 4, 8}), types);
    m_picker->SetButtonWindowCounts();
    struct Row {
        int panes;
        QStringList shown;
    };
    const Row rows[] = {
        {16, {"1", "2", "2", "4", "9", "16"}}, {9, {"1", "2", "2", "4", "9"}}, {4, {"1", "2", "2", "4"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.panes);
        m_picker->ShowButtonsUpTo(row.panes);
        EXPECT_EQ(row.shown, ShownCounts());
    }
    m_picker->ShowButtonsUpTo(16);
    m_picker->show();
    lwtest::ProcessQtEvents();
    EXPECT_FALSE(m_picker->findChild<QLabel*>(QStringLiteral("m_pStanderdLabel"))->isVisible());
    lwtest::ExpectLooksRight(m_picker, QStringLiteral("Platescope_SelectCutNum"));
}

TEST_F(SelectCutNumTest, AClickAnnouncesItsSplitTypeAndThePickerStaysOpen)
{
    m_picker->show();
    lwtest::ProcessQtEvents();
    QSignalSpy clicked(m_picker, &CSelectCutNum::SignalClickedBtn);
    QTest::mouseClick(m_picker->GetButtons().at(4), Qt::LeftButton);
    ASSERT_EQ(1, clicked.count());
    EXPECT_EQ(4, clicked.first().at(0).toInt());
    EXPECT_TRUE(m_picker->isVisible());
    // A button that is not the picker's announces nothing.
    QToolButton other;
    m_picker->OnBtnClicked(&other);
    EXPECT_EQ(1, clicked.count());
}

TEST_F(SelectCutNumTest, APressOutsideClosesItAndReachesNothingBelow)
{
    auto* below = new QPushButton(QStringLiteral("Below"), &m_host);
    below->setGeometry(10, 150, 100, 30);
    below->show();
    m_picker->move(m_host.mapToGlobal(QPoint(150, 10)));
    m_picker->show();
    lwtest::ProcessQtEvents();
    QSignalSpy pressed(below, &QPushButton::pressed);

    // Inside the picker (between its buttons): consumed, still open.
    const QPoint inside(1, 1);
    QMouseEvent insidePress(QEvent::MouseButtonPress, inside, m_picker->mapToGlobal(inside), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(QCoreApplication::sendEvent(m_picker, &insidePress));
    EXPECT_TRUE(m_picker->isVisible());

    const QPoint global = below->mapToGlobal(below->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, m_picker->mapFromGlobal(global), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_picker, &press);
    lwtest::ProcessQtEvents();
    EXPECT_TRUE(press.isAccepted());
    EXPECT_FALSE(m_picker->isVisible());
    EXPECT_TRUE(m_picker->testAttribute(Qt::WA_NoMouseReplay));
    EXPECT_EQ(0, pressed.count());
}

} // namespace

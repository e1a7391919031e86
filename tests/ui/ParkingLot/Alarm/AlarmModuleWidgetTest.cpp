// The "Alarm Center" page on the offscreen platform: its two tabs, the sound
// and pop-up switches read back from the real-time list, the forwarding of
// the host's calls, and the jump from an after-closing-time alarm to the
// Search tab. Alarms arrive as the alarm centre posts them.
#include "RTAlarmPageFixture.h"

#include "controller/Public/ParkingDataNotifyController.h"
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "ui/ParkingLot/Alarm/AlarmModuleWidget.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchConditionWidget.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchResultModel.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchWidget.h"

#include <CorvelGUIToolkit/IConButton.h>
#include <CorvelGUIToolkit/MultilevelComboBox.h>
#include <CorvelGUIToolkit/ObjectSingleton.h>
#include <CorvelGUIToolkit/TabWidget.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>

#include <QSignalSpy>

#include <memory>

namespace {

using namespace ParkingLot;
using CorvelGUIToolkit::CIConButton;

// Text and the four pictures (normal, disabled, hover, selected) of a switch.
QString Look(const CIConButton* button)
{
    // Joins the text and the normal, disabled, hover and selected pictures with '|', so one
    // comparison checks the whole look of a switch.
    return QStringList{button->GetText(), button->GetNormalPixmap(), button->GetDisabledPixmap(),
                       button->GetHoverPixmap(), button->GetSelectedPixmap()}
        .join(QLatin1Char('|'));
}

// Builds the same joined string from a resource stem. The selected picture is the hover one, so
// hover appears twice.
QString Expected(const char* text, const char* stem, const char* disabled, const char* hover)
{
    const QString path = QStringLiteral(":/ParkingLot/Images/ParkingLot/") + QLatin1String(stem);
    return QStringList{QLatin1String(text), path + QStringLiteral("_nor.png"), path + QLatin1String(disabled),
                       path + QLatin1String(hover), path + QLatin1String(hover)}
        .join(QLatin1Char('|'));
}

// The texts keep the trailing spaces the page gives them, since the comparison is exact.
const QString kAudioOn = Expected("Audio On", "Audio-on", "_no.png", "_hov.png");
const QString kAudioOff = Expected("Mute       ", "Audio-Mute", "_no.png", "_hov.png");
const QString kPopupOn = Expected("Pop-up Window Enabled  ", "ic_btn_popupon", "_dis.png", "_pre.png");
const QString kPopupOff = Expected("Pop-up Window Disabled", "ic_btn_popupoff", "_dis.png", "_pre.png");

class AlarmModuleWidgetTest : public lwtest::RTAlarmPageTest {
protected:
    void SetUp() override
    {
        RTAlarmPageTest::SetUp();
        // With the fixture's own page gone, the alarms the fixture posts reach only the module's
        // list.
        m_page.reset(); // the page's own list takes the alarms
        m_module = std::make_unique<CAlarmModuleWidget>();
        // A fixed size keeps the layout checks and screenshot comparisons the same on every run.
        m_module->resize(1280, 720);
        m_module->show();
        // Events are processed so the layout has run before the first size check.
        lwtest::ProcessQtEvents();
    }
    void TearDown() override
    {
        // The module is destroyed before the base TearDown.
        m_module.reset();
        RTAlarmPageTest::TearDown();
    }

    CRTAlarmWidget* List() const { return m_module->GetRTAlarmWidget(); }
    CAlarmSearchWidget* Search() const { return m_module->GetAlarmSearchWidget(); }
    CIConButton* Audio() const { return m_module->GetAudioButton(); }
    CIConButton* Popup() const { return m_module->GetPopupButton(); }

    std::unique_ptr<CAlarmModuleWidget> m_module;
};

TEST_F(AlarmModuleWidgetTest, AFreshPageShowsTheAlarmTabWithBothSwitchesOff)
{
    CorvelGUIToolkit::CTabWidget* tabs = m_module->GetTabWidget();
    EXPECT_EQ(QStringLiteral("AlarmModuleWidget"), m_module->objectName());
    EXPECT_EQ(QStringLiteral("tabWidget"), tabs->objectName());
    ASSERT_EQ(2, tabs->count());
    EXPECT_EQ(QStringLiteral("Alarm"), tabs->tabText(0));
    EXPECT_EQ(QStringLiteral("Search"), tabs->tabText(1));
    EXPECT_EQ(List(), tabs->widget(0));
    EXPECT_EQ(Search(), tabs->widget(1));
    EXPECT_EQ(QStringLiteral("TabRTAlarm"), List()->objectName());
    EXPECT_EQ(QStringLiteral("TabAlarmSearch"), Search()->objectName());
    EXPECT_EQ(0, m_module->GetCurrentTabIndex());
    EXPECT_EQ(kAudioOff, Look(Audio()));
    EXPECT_EQ(kPopupOff, Look(Popup()));

    // The switches sit in the tab bar's corner, audio left, 26 high, in a
    // corner 30 high and at least 300 wide that keeps both texts whole.
    QWidget* corner = tabs->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(nullptr, corner);
    EXPECT_EQ(corner, Audio()->parentWidget());
    EXPECT_EQ(corner, Popup()->parentWidget());
    EXPECT_EQ(30, corner->height());
    EXPECT_GE(corner->width(), 300);
    EXPECT_LT(Audio()->x(), Popup()->x());
    EXPECT_EQ(26, Audio()->height());
    // Each switch is at least as wide as its size hint, so its text is never cut, and stays
    // between 40 and 200 wide.
    for (CIConButton* button : {Audio(), Popup()}) {
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->GetText().toStdString();
        EXPECT_GE(button->width(), 40);
        EXPECT_LE(button->width(), 200);
    }

    // The page made sure the parking-data relay its pages listen to exists.
    EXPECT_NE(nullptr, CorvelGUIToolkit::CObjectSingleton<CParkingDataNotifyController>::Instance());
    lwtest::ExpectLooksRight(m_module.get(), QStringLiteral("AlarmModuleWidget"));
}

TEST_F(AlarmModuleWidgetTest, SwitchesReadTheListsFlagsBackAndStayIndependent)
{
    // m_audio->purges counts stopped speech. Turning the sound on must not change it; turning it
    // off adds exactly one.
    const int purges = m_audio->purges;
    // Emitting SignalClicked drives the page's slot without a mouse event. A real click is checked
    // at the end.
    emit Audio()->SignalClicked();
    EXPECT_TRUE(List()->IsAudioOn());
    EXPECT_EQ(kAudioOn, Look(Audio()));
    EXPECT_EQ(kPopupOff, Look(Popup())) << "the other switch is not repainted";
    EXPECT_EQ(purges, m_audio->purges);

    emit Popup()->SignalClicked();
    EXPECT_TRUE(List()->IsPopupOn());
    EXPECT_EQ(kPopupOn, Look(Popup()));
    EXPECT_EQ(kAudioOn, Look(Audio()));
    lwtest::ExpectLooksRight(m_module.get(), QStringLiteral("AlarmModuleWidget_On"));

    // The second click turns the sound off and stops a speech in progress.
    emit Audio()->SignalClicked();
    EXPECT_FALSE(List()->IsAudioOn());
    EXPECT_EQ(kAudioOff, Look(Audio()));
    EXPECT_EQ(purges + 1, m_audio->purges);
    EXPECT_EQ(kPopupOn, Look(Popup()));

    // A real click reaches the switch too.
    Popup()->click();
    EXPECT_FALSE(List()->IsPopupOn());
    EXPECT_EQ(kPopupOff, Look(Popup()));
}

TEST_F(AlarmModuleWidgetTest, AUserSwitchTurnsBothSwitchesOffAndReachesBothTabs)
{
    emit Audio()->SignalClicked();
    emit Popup()->SignalClicked();
    ASSERT_EQ(kAudioOn, Look(Audio()));
    // Switching to the Search tab before the user switch shows the reset reaches that tab too.
    m_module->OnTabChanged(1);
    auto* form = Search()->GetConditionWidget();
    QComboBox* kinds = form->findChild<QComboBox*>(QStringLiteral("m_pCmbAlarmSourceType"));
    ASSERT_NE(nullptr, kinds);
    // Picks a non-default source type, so the reset can be seen as a return to index 0.
    kinds->setCurrentIndex(2);

    QSignalSpy badge(List(), &CRTAlarmWidget::SignalSendAlarmNum);
    m_module->OnUpdateAfterSwitchUser();
    EXPECT_FALSE(List()->IsAudioOn());
    EXPECT_FALSE(List()->IsPopupOn());
    EXPECT_EQ(kAudioOff, Look(Audio()));
    EXPECT_EQ(kPopupOff, Look(Popup()));
    // Exactly one alarm-count emission follows the user switch.
    EXPECT_EQ(1, badge.count());
    EXPECT_EQ(0, kinds->currentIndex()) << "the search form is reset";
}

TEST_F(AlarmModuleWidgetTest, ShownOrLeftTheListHears)
{
    QSignalSpy badge(List(), &CRTAlarmWidget::SignalSendAlarmNum);
    QSignalSpy shown(m_module.get(), &CAlarmModuleWidget::SignalChangeToAlarmUI);
    // Showing the page relays true and sends an unseen count of 0. Leaving it relays false but
    // sends no new count.
    m_module->ChangeToAlarmUI(true);
    ASSERT_EQ(1, shown.count());
    EXPECT_TRUE(shown.at(0).at(0).toBool());
    ASSERT_EQ(1, badge.count()) << "shown, the unseen count is zero";
    EXPECT_EQ(0, badge.at(0).at(0).toInt());
    m_module->ChangeToAlarmUI(false);
    EXPECT_EQ(1, badge.count());
    EXPECT_EQ(2, shown.count());
}

TEST_F(AlarmModuleWidgetTest, ClearingReachesBothTabsAndKeepsTheSearchResults)
{
    // One alarm in the real-time list, so the clear can be seen emptying it.
    PostNew({"A-1"});
    ASSERT_EQ(1, List()->GetFullList().Size());
    // An alarm search's page as its answer leaves it in the alarm model, then
    // the form turned to events: the pager shows the event model.
    auto* alarms = Search()->findChild<CAlarmSearchResultModel*>();
    ASSERT_NE(nullptr, alarms);
    ParkingLotAlarmLogStruct record;
    record.m_strAlarmName = "Overstay 1";
    auto* row = new CorvelGUIToolkit::CTreeViewItem;
    FillAlarmSearchRow(*row, record, true);
    alarms->insertRows(0, QList<CorvelGUIToolkit::CTreeViewItem*>{row});
    // false turns the form to events, so the pager no longer shows the alarm model.
    emit Search()->GetConditionWidget()->SignalChangeModel(false);
    ASSERT_NE(alarms, Search()->GetPager()->GetTreeView()->GetModel());

    QSignalSpy listCleared(List(), &CRTAlarmWidget::SignalClearData);
    QSignalSpy searchCleared(Search(), &CAlarmSearchWidget::SignalClearData);
    // Both tabs get SignalClearData once. The real-time list empties, but the alarm search model
    // keeps its row.
    m_module->OnClearData();
    EXPECT_EQ(1, listCleared.count());
    EXPECT_EQ(1, searchCleared.count());
    EXPECT_EQ(0, List()->GetFullList().Size());
    ASSERT_EQ(1, alarms->rowCount()) << "the alarm search's results stay";
    EXPECT_EQ(QStringLiteral("Overstay 1"), alarms->index(0, 0).data().toString());
    // The form dropped its trees: its source list shows nothing.
    auto* sources = Search()->GetConditionWidget()->findChild<CorvelGUIToolkit::CMultilevelComboBox*>(
        QStringLiteral("m_pCmbAlarmSource"));
    ASSERT_NE(nullptr, sources);
    EXPECT_EQ(0, sources->count());
    EXPECT_FALSE(sources->GetCurrentIndex().isValid());
}

TEST_F(AlarmModuleWidgetTest, AnAfterClosingTimeAlarmOpensTheSearchTabBeforeTheFormHearsOfIt)
{
    // Type 60104 is the after-closing-time alarm that opens the Search tab. The second alarm shows
    // that other types do not.
    AlarmSpec closing = Spec("A-60104");
    closing.type = 60104;
    closing.name = "Parked after closing";
    Post(NewEvent(closing));
    PostNew({"A-other"});
    // BuildPage fills the pager's rows, so the alarms can be found by their id role.
    List()->BuildPage();

    // The recorded order shows the tab changes to 1 before the form's signal arrives, and that the
    // signal already sees tab 1.
    QStringList order;
    QObject::connect(m_module->GetTabWidget(), &QTabWidget::currentChanged,
                     [&order](int index) { order << QStringLiteral("tab %1").arg(index); });
    QObject::connect(Search(), &CAlarmSearchWidget::SignalShowStopingOverResult,
                     [&order, this](QString lot, QString time, int type, QString event, QString name) {
                         order << QStringLiteral("form on tab %1: %2 %3 %4 %5 %6")
                                      .arg(m_module->GetCurrentTabIndex())
                                      .arg(lot, time)
                                      .arg(type)
                                      .arg(event, name);
                     });
    const QAbstractItemModel* rows = List()->GetPager()->GetTreeView()->model();
    int closingRow = -1;
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->index(row, 0).data(RTAlarmIdRole).toString() == QStringLiteral("A-60104"))
            closingRow = row;
    ASSERT_GE(closingRow, 0);

    // The form receives the car park, the list's alarm time, the type, the event id and the name.
    // No information window opens.
    List()->OnShowAlarmInfo(rows->index(closingRow, 0));
    AlarmInfoStruct shown;
    ASSERT_TRUE(List()->GetFullList().Find(shown, "A-60104"));
    ASSERT_EQ(2, order.size()) << order.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(QStringLiteral("tab 1"), order[0]);
    EXPECT_EQ(QStringLiteral("form on tab 1: PL1 %1 60104 EV-A-60104 Parked after closing").arg(shown.alarmTime),
              order[1]);
    EXPECT_EQ(0, CorvelGUIToolkit::CModalScript::Transcript().size()) << "no information window";

    // Any other alarm leaves the tabs alone.
    m_module->OnTabChanged(0);
    order.clear();
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->index(row, 0).data(RTAlarmIdRole).toString() == QStringLiteral("A-other"))
            List()->OnShowAlarmInfo(rows->index(row, 0));
    EXPECT_TRUE(order.isEmpty()) << order.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(0, m_module->GetCurrentTabIndex());
}

} // namespace

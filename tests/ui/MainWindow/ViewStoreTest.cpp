/*
 * Tests the view store singleton CViewStoregeManager and the window parts around it. SetUp
 * installs an own-view factory and a plug-in source before Init, so every test starts with the
 * store holding the own view "Parking Lot" and the plate plug-in's view. TearDown uninitialises
 * the store, clears both hooks and resets the scripted modal answers, because Instance is shared
 * and would otherwise carry state into the next test. The tests check look-up by view and plug-in
 * name, the order of the lifecycle walks, who deletes which view, element records and the
 * stop-work question. Separate tests cover the console's own view and the custom event's copying
 * and meta type.
 */
#include "FakeViews.h"

#include "ui/MainWindow/CustomEvent.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/ViewElementManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/ParkingLot/ParkingLotWidget/AbstractParkingLotWidget.h"

#include <CorvelGUIToolkit/ModalScript.h>

#include <QIcon>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace ParkingLot;
using lwtest::FakeAppPlugin;
using lwtest::FakeAppUI;
using lwtest::FakeView;

namespace {

// The store with an own view and a plate plug-in's view.
class ViewStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // By the end of SetUp the store has built its own view through this factory. The lambda
        // keeps the pointer in own and hands over ownDeleted, so a test can see when the store
        // deletes that view.
        CViewStoregeManager::SetOwnViewFactory([this] {
            own = new FakeView(QStringLiteral("Parking Lot"), &ownDeleted);
            return own;
        });
        // Only the first plug-in has a user-interface object. noUi shows that a plug-in without
        // one adds no view entry.
        CViewStoregeManager::SetPluginSource([this] {
            return std::vector<tessel::IClientAppPluginAPI*>{&plate, &noUi};
        });
        // The store is a process-wide instance, so TearDown must undo everything done here.
        store = CViewStoregeManager::Instance();
        store->Init();
    }
    void TearDown() override
    {
        // The hooks and the modal script are reset after UnInit, so the next test's Init sees only
        // its own fixture.
        store->UnInit();
        CViewStoregeManager::SetOwnViewFactory(nullptr);
        CViewStoregeManager::SetPluginSource(nullptr);
        CorvelGUIToolkit::CModalScript::Reset();
    }

    // Members are built in declaration order, so plateView must come before plateUi, and plateUi
    // before plate, which point at them.
    FakeView plateView{QStringLiteral("LicensePlate")};
    FakeAppUI plateUi{&plateView};
    FakeAppPlugin plate{"Platescope", &plateUi};
    FakeAppPlugin noUi{"Headless", nullptr};
    FakeView* own = nullptr;
    bool ownDeleted = false;
    CViewStoregeManager* store = nullptr;
};

TEST_F(ViewStoreTest, LooksViewsUpByNameAndPluginName)
{
    const struct {
        const char* row;
        QString name;
        QString plugin;
        tessel::IAbstractWidget* expected;
    } cases[] = {
        {"own view, empty plug-in name", QStringLiteral("Parking Lot"), QString(), own},
        {"plate view under its plug-in", QStringLiteral("LicensePlate"), QStringLiteral("Platescope"), &plateView},
        {"plate view without plug-in name", QStringLiteral("LicensePlate"), QString(), nullptr},
        {"own view under a plug-in name", QStringLiteral("Parking Lot"), QStringLiteral("Platescope"), nullptr},
        {"other letter case", QStringLiteral("licenseplate"), QStringLiteral("Platescope"), nullptr},
        {"unknown view", QStringLiteral("Nothing"), QString(), nullptr},
    };
    // SCOPED_TRACE names the failing row. Look-up needs both names to match exactly:
    // "LicensePlate" without "Platescope" gives null, and so does "licenseplate" with a different
    // letter case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(store->GetView(c.name, c.plugin), c.expected);
    }
    // A plug-in without a user-interface object adds no entry.
    QVector<CViewStoregeManager::Entry> entries;
    // Entries pair each view with its plug-in name. The own view comes first with an empty name.
    store->GetViewEntries(entries);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].first, own);
    EXPECT_TRUE(entries[0].second.isEmpty());
    EXPECT_EQ(entries[1].second, QStringLiteral("Platescope"));
}

TEST_F(ViewStoreTest, WalksReachEveryViewInOrder)
{
    store->NotifyViewsStarted();
    store->UpdateViewsAfterLogin();
    plateView.busy = true;
    // Only plateView is busy, so it alone gets "stop". The own view's calls go straight from
    // "update" to "clear".
    store->StopWorkingViews();
    store->ClearViewsData();
    store->StopAllViews();
    EXPECT_EQ(own->calls, (QStringList{"create", "update", "clear", "quit"}));
    EXPECT_EQ(plateView.calls, (QStringList{"create", "update", "stop", "clear", "quit"}));
}

TEST_F(ViewStoreTest, UnInitDeletesOnlyTheOwnView)
{
    bool plateDeleted = false;
    auto* kept = new FakeView(QStringLiteral("LicensePlate"), &plateDeleted);
    // Points the plug-in at a heap view whose deletion can be observed. UnInit and Init make the
    // store read the plug-in's view again.
    plateUi = FakeAppUI(kept);
    store->UnInit();
    store->Init();
    // The first UnInit already deleted the earlier own view, so the flag is cleared before the one
    // that counts.
    ownDeleted = false;
    ASSERT_NE(store->GetView(QStringLiteral("LicensePlate"), QStringLiteral("Platescope")), nullptr);
    store->UnInit();
    EXPECT_TRUE(ownDeleted);
    EXPECT_FALSE(plateDeleted);
    QVector<tessel::IAbstractWidget*> views;
    store->GetViews(views);
    EXPECT_TRUE(views.isEmpty());
    // Deleting kept here, after UnInit, shows the store left the plug-in's view alive.
    delete kept;
    EXPECT_TRUE(plateDeleted);
}

TEST_F(ViewStoreTest, ElementsKeepTheLastRecordAndIgnoreEmptyNames)
{
    QWidget first;
    QWidget second;
    QPixmap red(4, 4);
    red.fill(Qt::red);
    store->AddElement(QStringLiteral("Health"), &first, QIcon(), QIcon());
    // A second record under the same name replaces the first, icons included: the selected icon is
    // now set and the normal one is null.
    store->AddElement(QStringLiteral("Health"), &second, QIcon(red), QIcon());
    EXPECT_EQ(store->GetElementWidget(QStringLiteral("Health")), &second);
    EXPECT_FALSE(store->GetElementSelectedIcon(QStringLiteral("Health")).isNull());
    EXPECT_TRUE(store->GetElementNormalIcon(QStringLiteral("Health")).isNull());
    // An empty name stores nothing, so its look-ups give null.
    store->AddElement(QString(), &first, QIcon(red), QIcon(red));
    EXPECT_EQ(store->GetElementWidget(QString()), nullptr);
    EXPECT_TRUE(store->GetElementSelectedIcon(QString()).isNull());
    EXPECT_EQ(store->GetElementWidget(QStringLiteral("System")), nullptr);
    EXPECT_EQ(CViewStoregeManager::GetVehicleSearchName(), QStringLiteral("Vehicle Search"));
    CViewElementManager::Instance()->Init();
    EXPECT_EQ(CViewElementManager::Instance()->FindElement(QStringLiteral("Parking Lot"), QString()), nullptr);
}

TEST_F(ViewStoreTest, StopWorkQuestionJoinsDistinctTextsAndNoKeepsTheWork)
{
    own->busy = true;
    own->busyText = QStringLiteral("Back up Plate Log.");
    plateView.busy = true;
    plateView.busyText = QStringLiteral("Back up Plate Log.");
    // Both views report the same text, so the question shows it once, followed by " Stop it now?".
    // Answer 0 keeps the work going; answer 1 stops both views.
    CorvelGUIToolkit::CModalScript::PushAnswer(0);
    EXPECT_FALSE(CMainWindowManager::Instance()->AskStopWorking());
    ASSERT_EQ(CorvelGUIToolkit::CModalScript::Transcript().size(), 1);
    EXPECT_EQ(CorvelGUIToolkit::CModalScript::Transcript().first().text,
              QStringLiteral("Back up Plate Log. Stop it now?"));
    EXPECT_TRUE(own->busy);
    CorvelGUIToolkit::CModalScript::PushAnswer(1);
    EXPECT_TRUE(CMainWindowManager::Instance()->AskStopWorking());
    EXPECT_FALSE(own->busy);
    EXPECT_FALSE(plateView.busy);
}

TEST(OwnViewTest, TheConsolesViewCreatesItsHostOnce)
{
    // The host widget is made on the first OnViewsStarted only. A second call keeps the same
    // pointer.
    CAbstractParkingLotWidget view;
    EXPECT_EQ(view.GetKey(), QStringLiteral("Parking Lot"));
    EXPECT_EQ(view.GetWidget(), nullptr);
    view.OnViewsStarted();
    QWidget* host = view.GetWidget();
    ASSERT_NE(host, nullptr);
    view.OnViewsStarted();
    EXPECT_EQ(view.GetWidget(), host);
    EXPECT_FALSE(view.IsBusy());
    EXPECT_TRUE(view.GetBusyText().isEmpty());
}

TEST(CustomEventTest, CopiesKeepThePairsAndTheMetaTypeIsNamedWithItsAmpersand)
{
    // The copy keeps the inserted pairs. The test pins ShowViewEventType to 1102 and ViewNameKey
    // to 2132, while key 2133 reads back empty. A default-built event has type QEvent::User.
    CCustomEvent event(static_cast<QEvent::Type>(CCustomEvent::ShowViewEventType));
    event.InsertPairData(CCustomEvent::ViewNameKey, QStringLiteral("Parking Lot"));
    const CCustomEvent copy(event);
    EXPECT_EQ(copy.type(), static_cast<QEvent::Type>(1102));
    EXPECT_EQ(copy.GetPairData(2132).toString(), QStringLiteral("Parking Lot"));
    EXPECT_TRUE(copy.GetPairData(2133).toString().isEmpty());
    EXPECT_EQ(CCustomEvent().type(), QEvent::User);
    EXPECT_EQ(QMetaType::type("CCustomEvent&"), CCustomEvent::MetaTypeId());
    EXPECT_NE(CCustomEvent::MetaTypeId(), int(QMetaType::UnknownType));
}

} // namespace

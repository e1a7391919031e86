// The plate module page: its form, and the plate module it opens on the
// event-server link at each log-in and closes when the host clears it.
#include "PlatescopeFixture.h"

#include "Platescope/logical/LPRData.h"
#include "Platescope/logical/LPRDataCenter.h"
#include "Platescope/logical/LPRDataListener.h"
#include "Platescope/ui/LPRWidget.h"
#include "tests/logical/PhysicalResource/LogCapture.h"

#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/LocationViewWidget.h>
#include <LinkmoorWire/eventserver.pb.h>
#include <StandinProbe/StandinProbe.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>

#include <QFrame>
#include <QGridLayout>
#include <QPixmap>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <atomic>

namespace {

using Platescope::CLPRWidget;

// Counts the plate records the data centre hands out.
class CCounter : public Platescope::CLPRDataListener {
public:
    // Atomic because OnLPRData runs on the link's thread while the test thread reads the count.
    void OnLPRData(Platescope::CLPRData*) override { ++records; }
    void OnLPRImage(const VehicleImage&) override {}
    std::atomic<int> records{0};
};

// The exact probe entry for InitCommModule: cms id, module number 2, loopback address with port,
// user id.
std::string OpenEntry(int cms, int port, int user)
{
    return "Linkmoor::EventServerCommWrapper::InitCommModule(" + std::to_string(cms) + ", 2, 127.0.0.1:" +
           std::to_string(port) + ", " + std::to_string(user) + ")";
}

// Exact string match against every entry the probe has recorded so far.
bool Recorded(const std::string& entry)
{
    const std::vector<std::string> entries = StandinProbe::Entries();
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

class LPRWidgetTest : public lwtest::PlatescopeFixture {
public:
    // RemoveListener just returns false when the counter was never added, so every test can share
    // this tear-down.
    void TearDown() override
    {
        Platescope::CLPRDataCenter::Instance().RemoveListener(&m_counter);
        Platescope::CLPRDataCenter::Instance().UnRegisterEventServer();
        PlatescopeFixture::TearDown();
    }

    // Only camera, plate number and record id are set; the tests here count records and don't
    // check their fields.
    linkmoor::wire::LprPlatePush Plate(const std::string& recordId)
    {
        linkmoor::wire::LprPlatePush plate;
        plate.set_camera_id(11);
        plate.set_plate_no("AB-123-C");
        plate.set_record_id(recordId);
        return plate;
    }

    // Opens the module and waits for the outcome.
    static bool Init(CLPRWidget& page)
    {
        // The spy exists before InitEventServer is called, so a signal sent before it returns is
        // still caught. With no signal within 10 seconds, && stops early and the result is false.
        // Otherwise the result is the signal's first argument.
        QSignalSpy inited(&page, &CLPRWidget::SignalEventServerInited);
        page.InitEventServer();
        return inited.wait(10000) && inited.at(0).at(0).toBool();
    }

    CCounter m_counter;
};

TEST_F(LPRWidgetTest, EachFailingStepLogsItsLineAndLeavesTheModuleClosed)
{
    // One way to break the opening per row. line is the one log line expected, or null when the
    // step fails without logging.
    struct Row {
        const char* name;
        std::function<void(LPRWidgetTest&)> fault;
        const char* line; // null: no line at all
    };
    const Row rows[] = {
        {"no central-server manager", [](LPRWidgetTest&) { HandOver(nullptr, nullptr, nullptr); }, nullptr},
        {"no current central server", [](LPRWidgetTest& t) { t.m_cms.current = false; }, nullptr},
        {"no event-server manager",
         [](LPRWidgetTest& t) { HandOver(&t.m_cms, nullptr, &t.m_users); },
         "InitLPRComm Failed, pEventServerManager is NULL"},
        {"the list fails", [](LPRWidgetTest& t) { t.m_events.listed = false; },
         "InitLPRComm Failed, vector EventServerStruct is NULL"},
        {"no event server listed", [](LPRWidgetTest& t) { t.m_events.servers.clear(); },
         "InitLPRComm Failed, vector EventServerStruct is NULL"},
        {"the event server is gone", [](LPRWidgetTest& t) { t.m_events.found = false; },
         "InitLPRComm Failed, pIEventServer is Null"},
        {"no user manager", [](LPRWidgetTest& t) { HandOver(&t.m_cms, &t.m_events, nullptr); },
         "InitLPRComm Failed, pUserManager is NULL"},
        {"nobody logged in", [](LPRWidgetTest& t) { t.m_users.loggedIn = false; },
         "InitLPRComm Failed, IUserManager::GetCurrenUserInfo faild"},
        {"the server refuses the module",
         [](LPRWidgetTest& t) { t.m_es.SetRefuseModule(sitesim::CEventServer::kPlateModule, true); },
         "InitLPRComm Failed."},
        {"a stale log-in", [](LPRWidgetTest& t) { t.m_users.user.sessionId = "stale"; }, "InitLPRComm Failed."},
        {"nobody listens at the address", [](LPRWidgetTest& t) { t.m_events.netInfo.dataPort = 1; },
         "InitLPRComm Failed."},
    };
    CLPRWidget page;
    const std::vector<std::string> lines = {"InitLPRComm Failed, pEventServerManager is NULL",
                                            "InitLPRComm Failed, vector EventServerStruct is NULL",
                                            "InitLPRComm Failed, pIEventServer is Null",
                                            "InitLPRComm Failed, pUserManager is NULL",
                                            "InitLPRComm Failed, IUserManager::GetCurrenUserInfo faild",
                                            "InitLPRComm Failed.",
                                            "LPR module RegisterEventServer Failed."};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each round restores the fixture and waits until the previous round's module is gone on
        // the server. Only then are the fault, probe and log capture applied, so they see only
        // this Init.
        Reset();
        ASSERT_TRUE(lwtest::WaitUntil([&] { return PlateModules() == 0; }));
        row.fault(*this);
        StandinProbe::ScopedProbe probe;
        lwtest::CRootLogCapture log;
        EXPECT_FALSE(Init(page));
        // Counts how many of all known failure lines appear, so a row must log exactly its own
        // line and no other. For example, "the list fails" and "no event server listed" share one
        // line, and each must show it once.
        int seen = 0;
        for (const std::string& line : lines)
            seen += log.Contains(line) ? 1 : 0;
        EXPECT_EQ(seen, row.line ? 1 : 0);
        if (row.line)
            EXPECT_TRUE(log.Contains(row.line));
        EXPECT_FALSE(lwtest::Link().IsCommModuleValid(lwtest::kPlateCms, linkmoor::kModuleLPR));
        EXPECT_EQ(PlateModules(), 0);
        // The opening step always starts by closing.
        const int closedAs = m_cms.current && Platescope::CInterfaceSet::Instance().GetCmsManager() ? lwtest::kPlateCms
                                                                                                    : -1;
        EXPECT_TRUE(Recorded("Linkmoor::EventServerCommWrapper::UninitCommModule(" +
                             std::to_string(static_cast<unsigned>(closedAs)) + ", 2)"));
        // No log message may contain the session token, whatever step failed.
        for (const std::string& message : log.Messages())
            EXPECT_EQ(message.find(lwtest::kPlateSession), std::string::npos) << message;
    }
}

TEST_F(LPRWidgetTest, AGoneCentralServerLeavesTheModuleOpenUntilTheNextClosing)
{
    CLPRWidget page;
    lwtest::CRootLogCapture log;
    // Present for the closing, the list and the opening; gone when registering.
    m_cms.goneFromCall = 4;
    EXPECT_FALSE(Init(page));
    EXPECT_TRUE(log.Contains("LPR module RegisterEventServer Failed."));
    EXPECT_TRUE(lwtest::WaitUntil([&] { return PlateModules() == 1; }));
    // The central server is made present again before clearing, so ClearData can close the module.
    m_cms.goneFromCall = -1;
    page.ClearData();
    EXPECT_TRUE(lwtest::WaitUntil([&] { return PlateModules() == 0; }));
}

TEST_F(LPRWidgetTest, EachLogInReopensTheModuleAndClearingClosesIt)
{
    StandinProbe::ScopedProbe probe;
    lwtest::CRootLogCapture log;
    CLPRWidget page;
    // The counter is registered once before the first log-in. It stays registered through the user
    // switch, so a count of 1 shows no duplicate delivery.
    ASSERT_TRUE(Platescope::CLPRDataCenter::Instance().AddListener(&m_counter));

    QSignalSpy inited(&page, &CLPRWidget::SignalEventServerInited);
    page.UpdateAfterSwitchUser();
    ASSERT_TRUE(inited.wait(10000));
    ASSERT_TRUE(inited.takeFirst().at(0).toBool());
    ASSERT_TRUE(lwtest::Link().IsCommModuleValid(lwtest::kPlateCms, linkmoor::kModuleLPR));
    EXPECT_TRUE(Recorded(OpenEntry(lwtest::kPlateCms, m_es.Port(), lwtest::kPlateUser)));
    ASSERT_EQ(PlateModules(), 1);
    // Saved so the switch can be checked to open a module on a different connection.
    const sitesim::CEventServer::Module opened = m_es.Modules()[0];
    EXPECT_EQ(opened.cmsId, static_cast<unsigned>(lwtest::kPlateCms));
    EXPECT_EQ(opened.userId, static_cast<unsigned>(lwtest::kPlateUser));
    // Every event-server interface handed out during the opening was given back.
    EXPECT_EQ(m_events.handedOut, m_events.released);

    // A user switch: closed and opened again, the data centre heard once.
    page.UpdateAfterSwitchUser();
    ASSERT_TRUE(inited.wait(10000));
    EXPECT_TRUE(inited.takeFirst().at(0).toBool());
    EXPECT_TRUE(lwtest::WaitUntil([&] { return PlateModules() == 1; }));
    ASSERT_NE(m_es.Modules()[0].connection, opened.connection);
    ASSERT_TRUE(Subscribe("cam-1"));
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate("r-1")));
    // The same barrier as in the data-centre tests: an answer after the plate on the same
    // connection proves the plate was handled before the count is read.
    ASSERT_TRUE(Subscribe("cam-1")); // answered after the plate: the plate was handled
    EXPECT_EQ(m_counter.records, 1);

    // Cleared: the module is closed and no plates come.
    QSignalSpy closed(&page, &CLPRWidget::SignalEventServerUninited);
    page.ClearData();
    ASSERT_TRUE(closed.wait(10000));
    EXPECT_FALSE(lwtest::Link().IsCommModuleValid(lwtest::kPlateCms, linkmoor::kModuleLPR));
    EXPECT_TRUE(lwtest::WaitUntil([&] { return PlateModules() == 0; }));
    // After clearing, no connection receives the push, so it reaches none and the count stays 1.
    EXPECT_EQ(0, m_es.PushPlate("cam-1", Plate("r-2")));
    EXPECT_EQ(m_counter.records, 1);
    // One open request of module number 2 per log-in: two log-ins, two opens.
    int opens = 0;
    for (const auto& request : m_es.Requests())
        opens += request.kind == "open" && request.moduleType == 2 ? 1 : 0;
    EXPECT_EQ(opens, 2);
    for (const std::string& message : log.Messages())
        EXPECT_EQ(message.find(lwtest::kPlateSession), std::string::npos) << message;
}

TEST_F(LPRWidgetTest, ALateEventServerHoldsNoWindowAndTheStepsKeepTheirOrder)
{
    CLPRWidget page;
    ASSERT_TRUE(Init(page));
    ASSERT_TRUE(Platescope::CLPRDataCenter::Instance().AddListener(&m_counter));
    // The event server holds its answers until the test lets them go.
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    m_es.SetAnswerHold(hold);

    // A user switch: the module closed and opened again while the GUI runs on.
    {
        QSignalSpy closed(&page, &CLPRWidget::SignalEventServerUninited);
        QSignalSpy inited(&page, &CLPRWidget::SignalEventServerInited);
        hold->Close();
        page.UpdateAfterSwitchUser();
        // The GUI thread returned from UpdateAfterSwitchUser while the opening's answer is still
        // held, so nothing has been signalled yet.
        ASSERT_TRUE(lwtest::WaitUntil([&] { return hold->Held() == 1; }));
        EXPECT_EQ(inited.size(), 0) << "the opening waits for its answer";
        hold->Open();
        ASSERT_TRUE(inited.wait(20000));
        // The closing signal is sent before the opening finishes, keeping the steps in order.
        EXPECT_EQ(closed.size(), 1) << "closed before the opening ends";
        EXPECT_TRUE(inited.at(0).at(0).toBool());
    }
    EXPECT_EQ(PlateModules(), 1);
    ASSERT_TRUE(Subscribe("cam-1"));
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate("r-1")));
    ASSERT_TRUE(Subscribe("cam-1"));
    EXPECT_EQ(m_counter.records, 1) << "the data centre listens on the new module";

    // A log-in cleared at once: the clearing comes last, whatever the server's pace.
    {
        QSignalSpy closed(&page, &CLPRWidget::SignalEventServerUninited);
        QSignalSpy inited(&page, &CLPRWidget::SignalEventServerInited);
        hold->Close();
        page.UpdateAfterSwitchUser();
        // Clearing follows the log-in at once while its answer is held. Once released, both
        // closings are signalled, the switch's and the clearing's.
        page.ClearData();
        ASSERT_TRUE(lwtest::WaitUntil([&] { return hold->Held() == 1; }));
        EXPECT_EQ(inited.size(), 0) << "the opening waits for its answer";
        hold->Open();
        ASSERT_TRUE(lwtest::WaitUntil([&] { return closed.size() == 2; }, std::chrono::seconds(20)));
        ASSERT_EQ(inited.size(), 1) << "the opening ended before the last closing";
        // The single opening reports false because the clearing came after it.
        EXPECT_FALSE(inited.at(0).at(0).toBool()) << "overtaken by the clearing";
    }
    EXPECT_FALSE(hold->Overran()) << "a step waited for the server's answer";
    m_es.SetAnswerHold(nullptr);
    EXPECT_FALSE(lwtest::Link().IsCommModuleValid(lwtest::kPlateCms, linkmoor::kModuleLPR));
    EXPECT_TRUE(lwtest::WaitUntil([&] { return PlateModules() == 0; }));
    EXPECT_EQ(0, m_es.PushPlate("cam-1", Plate("r-2")));
    EXPECT_EQ(m_counter.records, 1);
}

TEST(LPRWidgetForm, NamesSizesTextsAndPictures)
{
    // The skin is loaded before building the page so its style sheet and pictures are there.
    ASSERT_TRUE(lwtest::LoadSkin());
    CLPRWidget page;
    EXPECT_EQ(page.objectName(), QStringLiteral("LPRWidgetUI"));
    EXPECT_EQ(page.size(), QSize(981, 613));
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Form"));
    EXPECT_TRUE(page.styleSheet().contains(QStringLiteral("QWidget#LPRWidgetUI")));
    auto* group = page.findChild<QFrame*>(QStringLiteral("m_pFrameGroup"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->minimumWidth(), 240);
    EXPECT_EQ(group->maximumWidth(), 240);
    auto* search = page.findChild<CorvelGUIToolkit::CLocationViewWidget*>(QStringLiteral("m_pGroupLocationWidget"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->minimumHeight(), 24);
    EXPECT_EQ(search->maximumHeight(), 24);
    auto* stack = page.findChild<QStackedWidget*>(QStringLiteral("m_pStackedWidget"));
    ASSERT_NE(stack, nullptr);
    // No live view has been added, so the stack is empty and the forwarding calls below have
    // nothing to reach.
    EXPECT_EQ(stack->count(), 0) << "no live view yet";
    EXPECT_EQ(page.findChild<QGridLayout*>(QStringLiteral("gridLayout"))->spacing(), 0);

    EXPECT_EQ(page.GetKey(), QStringLiteral("LicensePlate"));
    EXPECT_EQ(page.GetTitle(), QStringLiteral("License Plate"));
    EXPECT_EQ(page.GetNavigationText(), QStringLiteral("License Plate"));
    EXPECT_EQ(page.GetMenuText(), QStringLiteral("License Plate"));
    EXPECT_EQ(page.GetDescription(), QStringLiteral("View and search lincese plate information."));
    EXPECT_EQ(page.GetWidget(), &page);
    for (const QPixmap& picture : {page.GetControlPanelIcon(), page.GetNavigationIcon(), page.GetMenuIcon()})
        EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(page.IsAvailable());

    // Without a live view the forwarding operations answer false or nothing.
    EXPECT_FALSE(page.EnsureContent());
    EXPECT_FALSE(page.IsBusy());
    EXPECT_TRUE(page.GetBusyText().isEmpty());
    page.StopWork();
    page.StopWorkAndClearData();

    // The search box finds an item of the view it searches; clearing empties it.
    QTreeView tree;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("Entrance camera")));
    model.item(0)->appendRow(new QStandardItem(QStringLiteral("Exit camera 2")));
    tree.setModel(&model);
    search->SetView(&tree);
    search->GetLineEdit()->setText(QStringLiteral("EXIT"));
    EXPECT_EQ(tree.currentIndex().data().toString(), QStringLiteral("Exit camera 2"));
    // ClearData also empties the search box's filter text.
    page.ClearData();
    EXPECT_TRUE(search->GetFilterText().isEmpty());

    page.resize(981, 613);
    EXPECT_FALSE(lwtest::SaveScreenshot(&page, QStringLiteral("platescope_lpr_page")).isEmpty());
}

} // namespace

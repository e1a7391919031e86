/*
 * Sets up the shared test site once per test program and hands it to the record search page tests.
 * The first call to Get runs SetUp: it logs in to the generated site, downloads it, then brings up
 * the console's interface set, the car-parking task and the public client controller, with the
 * fake user manager holding the rights. The state lives in a function-local static. A gtest global
 * environment takes the same objects down in reverse order at program end, but only when SetUp
 * succeeded. The remaining members reach into that state, Reset clears what one test could leave
 * for the next, and CPageNotices collects notices through Qt connections.
 */
#include "PLSearchPageSite.h"

#include "DownloadTestSupport.h"

#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Skin.h>
#include <sitesim/CentralServer.h>
#include <sitesim/pictures/PictureCatalog.h>
#include <sitesim/site/WholeSite.h>

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QTime>

#include <gtest/gtest.h>

namespace lwtest {

namespace {

// Sixty records on a small site; MoveRecordsTo places them in today with the newest at 23:00,
// which keeps them inside the page's default search window of today.
sitesim::SiteDescription MakeSite()
{
    sitesim::SiteSize size;
    size.parkingLots = 2;
    size.lanes = 8;
    size.encodeDevices = 2;
    size.cameras = 8;
    size.servers = 1;
    size.vehicleLists = 4;
    size.records = 60;
    size.logs = 0;
    sitesim::SiteDescription site = sitesim::GenerateSite(size);
    sitesim::MoveRecordsTo(site, QDateTime(QDate::currentDate(), QTime(23, 0, 0)).toSecsSinceEpoch());
    return site;
}

// logged points at the site SharedSite keeps. ready is written only through Get, and TearDown uses
// it to skip taking down what was never brought up.
struct State {
    CLoggedInSite* logged = nullptr;
    FakeUserManager rights;
    bool ready = false;
};

State& Shared()
{
    static State state;
    return state;
}

class PageSiteEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        State& state = Shared();
        if (!state.ready)
            return;
        ParkingLot::CCarParkingTask::Instance().Stop();
        if (ParkingLot::CPublicClientController* controller = ParkingLot::CPublicClientController::Instance())
            controller->GetRightController()->SetUserManager(nullptr);
        ParkingLot::CPublicClientController::DeleteInstance();
        ParkingLot::CInterfaceSet::Instance().Uninit();
    }
};

// Initialising a namespace-scope constant registers the environment before the tests run, and
// gtest takes ownership of the new environment; Get reads the constant so that it stays
// referenced.
const bool g_registered = (::testing::AddGlobalTestEnvironment(new PageSiteEnvironment), true);

// Each early false leaves ready false, so Get answers null and the environment's TearDown does
// nothing. The download counts only if it started and the last character of its notice text is
// '0'.
bool SetUp(State& state)
{
    LoadSkin();
    state.logged = &SharedSite(MakeSite(), true);
    if (!state.logged->Ready())
        return false;
    CNoticeRecorder recorder;
    bool started = false;
    const std::string notices = RunDownload(recorder, started);
    if (!started || notices.empty() || notices.back() != '0')
        return false;
    // Brought up in this order and taken down in reverse by TearDown: interface set, task,
    // controller, then the rights hook.
    ParkingLot::CInterfaceSet::Instance().Init();
    ParkingLot::CCarParkingTask::Instance().Start();
    ParkingLot::CPublicClientController* controller = ParkingLot::CPublicClientController::CreateInstance(nullptr);
    controller->GetRightController()->SetUserManager(&state.rights);
    state.rights.loggedIn = true;
    state.rights.rights = {80009};
    return true;
}

} // namespace

CPLSearchPageSite* CPLSearchPageSite::Get()
{
    (void)g_registered;
    static CPLSearchPageSite site;
    // A static initialiser runs SetUp exactly once, so a failed set-up is never retried and every
    // later call returns null.
    static const bool ready = (Shared().ready = SetUp(Shared()));
    return ready ? &site : nullptr;
}

sitesim::CWholeSite& CPLSearchPageSite::Site()
{
    return Shared().logged->Site();
}

sitesim::CCentralServer& CPLSearchPageSite::Central()
{
    return Site().Central();
}

sitesim::CPictureCatalog& CPLSearchPageSite::Pictures()
{
    return Site().Pictures();
}

const sitesim::SiteDescription& CPLSearchPageSite::Description()
{
    return Site().Site();
}

FakeUserManager& CPLSearchPageSite::Rights()
{
    return Shared().rights;
}

void CPLSearchPageSite::SetDisplayCountry(bool display)
{
    if (const std::shared_ptr<ParkingLot::CSPM> current = ParkingLot::CSPMManager::Instance().GetCurrentSPM())
        current->SetDisplayCountry(display);
}

// Clears the server's and picture catalogue's faults and recorded requests, the rights one test
// may have cleared, and any scripted modal answers left over.
void CPLSearchPageSite::Reset()
{
    Central().ClearFaults();
    Central().ClearRequests();
    Pictures().ClearFaults();
    Rights().rights = {80009};
    CorvelGUIToolkit::CModalScript::Reset();
}

// Keeps only requests for the named RPC that carry a parsed message; Received in the header then
// casts each one to the expected request type.
std::vector<std::shared_ptr<const google::protobuf::Message>> CPLSearchPageSite::Messages(const std::string& method)
{
    std::vector<std::shared_ptr<const google::protobuf::Message>> out;
    for (const sitesim::RecordedRequest& request : Central().Requests()) {
        if (request.method == method && request.message)
            out.push_back(request.message);
    }
    return out;
}

// The receiver object owns both connections, and destroying it along with CPageNotices cuts them
// before the lambdas that capture this could outlive it.
CPageNotices::CPageNotices() : m_pReceiver(std::make_unique<QObject>())
{
    QObject::connect(ParkingLot::CInformationMgr::Instance(),
                     &ParkingLot::CInformationMgr::SignalShowInformationAtScreenRightBottom, m_pReceiver.get(),
                     [this](const QString& text, QWidget*, bool) { corner << text; });
    QObject::connect(ParkingLot::CInformationMgr::Instance(), &ParkingLot::CInformationMgr::SignalShowEventInfo,
                     m_pReceiver.get(), [this](const QString& text) { events << text; });
}

CPageNotices::~CPageNotices() = default;

// The timer is parented to the dialog, so it goes when the dialog goes. A dialog still open after
// 15 seconds is rejected so a test cannot hang. The qualified call runs QDialog's own exec rather
// than any override in the dialog's class.
int RunModal(QDialog* dialog)
{
    QTimer::singleShot(15000, dialog, [dialog] { dialog->done(QDialog::Rejected); });
    return dialog->QDialog::exec();
}

} // namespace lwtest

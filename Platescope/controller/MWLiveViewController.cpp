/*
 * Starts, stops and swaps live views in the grid controller's panes. StartLiveView checks preview
 * permission and may wait for an encoding device to log in. It then takes the stream type from the
 * grid and, on success, clears and shows the pane's plate list. StopLiveView resets a pane and
 * hides its list. ExchangePlayWindow reads both panes, swaps their server and area indexes, stops
 * both and restarts each camera in the other pane with its recording and plate records. The
 * destructor stops every pane.
 */
#include "Platescope/controller/MWLiveViewController.h"

#include "Platescope/controller/MWController.h"
#include "Platescope/ui/LPRRealTime/LPRRealTimeWidget.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>
#include <Datawick/DeviceLoginWaitManager.h>
#include <Datawick/InformationMgr.h>
#include <Datawick/LogicModels.h>
#include <tessel/ICamera.h>
#include <tessel/Types.h>

#include <vector>

namespace Platescope {

namespace {

constexpr int kMWLiveEncodingDeviceKind = 1;
constexpr int kMWLiveNoServer = -1;

// What a pane shows before an exchange.
struct PaneContent {
    tessel::ICamera* camera = nullptr;
    bool recording = false;
    CLPRRealTimeWidget* plates = nullptr;
    std::vector<LPRRealTimeData> records; // newest first
};

// Fails only when the pane's overlay is not a plate list. A pane that is not previewing gives no
// camera, and the exchange then leaves the other pane empty.
bool ReadPane(CStreamPlayWindow* pane, PaneContent& out)
{
    if (pane->IsPreview()) {
        out.camera = pane->GetPreviewCamera();
        out.recording = pane->IsRecording();
    }
    out.plates = qobject_cast<CLPRRealTimeWidget*>(pane->GetOverlayWidget());
    if (!out.plates)
        return false;
    out.plates->GetAllLPRData(out.records);
    return true;
}

// Whether the pane fetches its video through a stream media server: the
// site's server ids start at 1, an area without one gives 0.
bool HasStreamMediaServer(CStreamPlayWindow* pane)
{
    // For example, a cycle index of 3 means the pane fetches through server 3, while -1 or 0 means
    // it fetches directly.
    return pane->GetCycleIndex() != kMWLiveNoServer && pane->GetCycleIndex() != 0;
}

} // namespace

CMWLiveViewController::CMWLiveViewController(CMWController* grid, QWidget* page)
    : QObject(page), m_pPage(page), m_pGrid(grid)
{
}

CMWLiveViewController::~CMWLiveViewController()
{
    StopAllLiveView();
}

bool CMWLiveViewController::StartLiveView(tessel::ICamera* camera, CStreamPlayWindow* pane)
{
    // The pane must be in the grid, and the camera must have an id other than -1.
    if (!pane || !m_pGrid || !m_pGrid->Contains(pane) || !camera || camera->GetCameraId() == -1)
        return false;
    const int cameraId = camera->GetCameraId();
    const std::string cameraName = camera->GetCameraName();
    if (!Datawick::CPublicClientController::CheckCameraOperRight(tessel::Permission::Preview,
                                                                 static_cast<unsigned>(cameraId), cameraName,
                                                                 m_pPage, tessel::Permission::ShowRefusal))
        return false;

    // Only an encoding device with no login handle (-1) waits for a login.
    if (camera->GetDeviceKind() == kMWLiveEncodingDeviceKind && camera->GetLoginHandle() == -1) {
        int result = -1;
        {
            // Lives only for this start: its watches go with it.
            Datawick::CDeviceLoginWaitManager waiter(this);
            result = waiter.WaitLogin(static_cast<unsigned>(camera->GetDeviceId()), camera->GetDeviceType(), &waiter,
                                      &Datawick::CDeviceLoginWaitManager::EmptyWaiteFunction, m_pPage,
                                      QStringLiteral(":/ParkingLot/Images/ParkingLot/Loading.gif"),
                                      tr("Processing..."));
        }
        // The site may have changed while the wait let events through.
        camera = Datawick::CPublicClientController::GetICameraByID(static_cast<unsigned>(cameraId));
        if (!camera || !m_pGrid->Contains(pane))
            return false;
        // A failed login (-1) stops the start only when the pane fetches directly. With a stream
        // media server the start goes ahead.
        if (result == -1 && !HasStreamMediaServer(pane)) {
            Datawick::CInformationMgr::ShowLastErrorInfo(Datawick::CPublicClientController::GetErrorInfo(),
                                                         CorvelGUIToolkit::ConvertToUnicode(cameraName),
                                                         tr("logins failed."), m_pPage);
            return false;
        }
    }

    const int streamType = m_pGrid->GetStreamType(pane);
    const bool started = pane->StartPreview(camera->GetCameraStruct(), streamType, false);
    // The plate list is cleared and shown only when the preview actually started.
    if (started)
        m_pGrid->ClearWindowLPRData(pane, true);
    return started;
}

void CMWLiveViewController::StopLiveView(CStreamPlayWindow* pane)
{
    if (!pane)
        return;
    // The list is emptied and hidden even if the pane was not previewing.
    pane->ResetPlayState();
    if (m_pGrid)
        m_pGrid->ClearWindowLPRData(pane, false);
}

void CMWLiveViewController::StopAllLiveView()
{
    if (!m_pGrid)
        return;
    QList<CStreamPlayWindow*> panes;
    m_pGrid->GetPlayWindows(panes);
    for (CStreamPlayWindow* pane : panes)
        StopLiveView(pane);
    // Display updates are turned back on for every pane afterwards.
    m_pGrid->SetUpdatesEnabled(true);
}

bool CMWLiveViewController::IsAnyLiveView() const
{
    if (!m_pGrid)
        return false;
    QList<CStreamPlayWindow*> panes;
    m_pGrid->GetPlayWindows(panes);
    for (CStreamPlayWindow* pane : panes)
        if (pane->IsPreview())
            return true;
    return false;
}

bool CMWLiveViewController::ExchangePlayWindow(CStreamPlayWindow* a, CStreamPlayWindow* b)
{
    if (!a || !b)
        return false;
    // Both panes are read before either changes: a refused exchange leaves
    // each pane with its own server.
    PaneContent contentA;
    PaneContent contentB;
    if (!ReadPane(a, contentA) || !ReadPane(b, contentB))
        return false;
    // The server indexes are swapped before the restarts. As a result, HasStreamMediaServer inside
    // StartLiveView reads the server that belongs to the camera the pane now receives.
    const int serverOfA = a->GetCycleIndex();
    a->SetCycleIndex(b->GetCycleIndex());
    b->SetCycleIndex(serverOfA);
    // The area indexes are read now but applied only after both restarts.
    const int areaOfA = a->GetGroupIndex();
    const int areaOfB = b->GetGroupIndex();
    a->ResetPlayState();
    b->ResetPlayState();

    bool ok = true;
    // from's camera into to, with its recording and its plates oldest first.
    auto move = [this, &ok](const PaneContent& from, CStreamPlayWindow* to) {
        if (!from.camera || from.camera->GetCameraId() == -1)
            return;
        // A failed start marks the exchange as failed, but the other move still runs.
        if (!StartLiveView(from.camera, to)) {
            ok = false;
            return;
        }
        if (from.recording)
            to->StartRecord();
        // Records were kept newest first, so walking them backwards re-adds them oldest first and
        // the last one added is the newest, as before.
        for (auto it = from.records.rbegin(); it != from.records.rend(); ++it)
            m_pGrid->AddLPRDataToWindow(to, *it);
    };
    // Worked case: a shows camera X and b is empty. Then a stays stopped, b starts X, and b's
    // empty content is skipped without failing.
    move(contentB, a);
    move(contentA, b);

    a->SetGroupIndex(areaOfB);
    b->SetGroupIndex(areaOfA);
    // Reselecting the selected pane announces its new camera and area through the grid's selection
    // signal.
    if (m_pGrid) {
        CStreamPlayWindow* selected = m_pGrid->GetSelectedWindow();
        if (selected == a || selected == b)
            m_pGrid->SetSelectedWindow(selected);
    }
    return ok;
}

} // namespace Platescope

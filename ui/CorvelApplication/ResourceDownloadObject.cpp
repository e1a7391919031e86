/*
 * Runs one resource download on the GUI thread without blocking its events. The constructor takes
 * a run from the start-up link, with a callback that emits a signal from the downloader's thread.
 * An automatic connection queues that signal to OnDownloadResourceState on the GUI thread.
 * DownloadResource starts the run and processes events until that slot clears m_bRunning. A finish
 * also adds the "Ungrouped" area. Without a linked downloader, DownloadResource returns false.
 */
#include "ui/CorvelApplication/ResourceDownloadObject.h"

#include "ui/CorvelApplication/ResourceDownloadRun.h"
#include "ui/CorvelApplication/StartUpLinks.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/SPM/SPMManager.h"

#include <CorvelGUIToolkit/GuiThread.h>
#include <CorvelGUIToolkit/Wait.h>
#include <Plinth/Log.h>

#include <set>
#include <vector>

namespace ParkingLot {

namespace {
const char kResourceDownloadObjectLogger[] = "CorvelApplication";
constexpr int kWaitStepMs = 500;
} // namespace

CResourceDownloadObject::CResourceDownloadObject(int low, int high, QObject* parent)
    : QObject(parent), m_nLow(low), m_nHigh(high)
{
    const StartUpLinks& links = GetStartUpLinks();
    if (links.resourceDownloader)
        m_pDownloader = links.resourceDownloader([this](const DownloadNotice& notice) { OnDownloadResource(notice); });
    (void)CorvelGUIToolkit::CheckGUIThread();
    // Across threads this automatic connection is queued, so the state handling always runs on
    // this object's thread.
    connect(this, &CResourceDownloadObject::SignalDownloadResourceState, this,
            &CResourceDownloadObject::OnDownloadResourceState);
}

CResourceDownloadObject::~CResourceDownloadObject()
{
    // A run still under way is stopped first, so no notice follows the reset.
    if (m_bRunning && m_pDownloader) {
        m_pDownloader->Stop();
        m_bRunning = false;
    }
    // The run no longer notifies once it is gone.
    m_pDownloader.reset();
}

bool CResourceDownloadObject::DownloadResource()
{
    if (!m_pDownloader)
        return false;
    if (m_bRunning)
        return true;
    // The flag is set before Start, so a notice handled during the wait below finds it set.
    m_bRunning = true;
    m_bSucceeded = false;
    if (!m_pDownloader->Start()) {
        m_bRunning = false;
        return false;
    }
    // Waits in 500 ms steps until Finished or Failed clears the flag.
    while (m_bRunning)
        CorvelGUIToolkit::qWaitFor([this] { return !m_bRunning; }, kWaitStepMs);
    return m_bSucceeded;
}

void CResourceDownloadObject::OnDownloadResource(const DownloadNotice& notice)
{
    emit SignalDownloadResourceState(CDownloadResourceEvent(notice));
}

unsigned CResourceDownloadObject::ProgressOf(int low, int high, unsigned position, unsigned count)
{
    // Example: with low 0, high 100 and position 1 of 4, the value is 100*1/4+0 = 25. With low 20,
    // high 80 and position 3 of 4, it is 60*3/4+20 = 65.
    return (static_cast<unsigned>(high) - static_cast<unsigned>(low)) * position / count + static_cast<unsigned>(low);
}

void CResourceDownloadObject::OnDownloadResourceState(const CDownloadResourceEvent& event)
{
    switch (event.m_nState) {
    case CDownloadResourceEvent::Finished:
        PLINTH_LOG_INFO(kResourceDownloadObjectLogger, "Resource download finished.");
        m_bRunning = false;
        m_bSucceeded = true;
        (void)CreateSpecialGroup();
        break;
    case CDownloadResourceEvent::Failed:
        m_bRunning = false;
        m_bSucceeded = false;
        break;
    case CDownloadResourceEvent::Progress:
        // A zero position or count is skipped, which also prevents a division by zero.
        if (event.m_uPosition != 0 && event.m_uCount != 0)
            emit SignalDownloadProgress(static_cast<int>(ProgressOf(m_nLow, m_nHigh, event.m_uPosition, event.m_uCount)));
        break;
    default:
        break;
    }
}

bool CResourceDownloadObject::CreateSpecialGroup()
{
    std::vector<std::shared_ptr<CCamera>> cameras;
    CCameraManager::Instance().GetAll(cameras);
    std::vector<std::shared_ptr<CArea>> areas;
    CAreaManager::Instance().GetAll(areas);

    // The ids of cameras claimed by any area. A camera listed in several areas counts once.
    std::set<int> grouped;
    for (const auto& area : areas) {
        std::vector<int> ids;
        area->GetCameraIds(ids);
        grouped.insert(ids.begin(), ids.end());
    }
    std::vector<int> ungrouped;
    for (const auto& camera : cameras) {
        const int id = static_cast<int>(camera->GetID());
        if (grouped.count(id) == 0)
            ungrouped.push_back(id);
    }
    const int spmId = CSPMManager::Instance().GetCurrentSPMId();
    // Nothing is added when every camera has an area or no current SPM exists (-1). Both cases
    // still return true.
    if (!ungrouped.empty() && spmId != -1) {
        // Area id 0 is passed both here and to Add.
        auto area = std::make_shared<CArea>(0, "Ungrouped", -1, -1, spmId);
        area->SetCameraIds(ungrouped);
        if (!CAreaManager::Instance().Add(0, area)) {
            PLINTH_LOG_ERROR(kResourceDownloadObjectLogger, "Create Area Data Fail!");
            return false;
        }
    }
    return true;
}

} // namespace ParkingLot

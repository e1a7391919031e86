/*
 * Runs instant playback in two steps. StartInstantPlayback clears the previous playback and starts
 * a record search that this controller creates. The search's success signal drives
 * OnSearchFileSucc, which passes the found files and the search's camera to SetParams. It then
 * starts forward play from the remembered moment. A failed or interrupted search surfaces as
 * SignalSearchCameraFileFailed.
 */
#include <CorvelPlayWindow/controller/Playback/InstantPlaybackController.h>

#include <CorvelPlayWindow/controller/Playback/SearchCameraFileController.h>

#include <tessel/ICamera.h>

#include <QWidget>

namespace CorvelPlayWindow {

CInstantPlaybackController::CInstantPlaybackController(QWidget* playbackMenu, QWidget* parent)
    : CBaseCameraWithSearchController(parent)
{
    // Parented to this controller, so Qt frees it with the controller. Search() reads it through a
    // QPointer and yields null once it is gone.
    auto* search = new CSearchCameraFileController(this);
    SetSearchController(search);
    connect(search, &CSearchCameraFileController::SignalSearchFileFailed, this,
            &CInstantPlaybackController::SignalSearchCameraFileFailed);
    connect(search, &CSearchCameraFileController::SignalSearchFileInterrupt, this,
            &CInstantPlaybackController::SignalSearchCameraFileFailed);
    connect(search, &CSearchCameraFileController::SignalSearchFileSucc, this,
            &CInstantPlaybackController::OnSearchFileSucc);
    SetPlaybackMenu(playbackMenu);
}

CInstantPlaybackController::~CInstantPlaybackController()
{
    // Unregistering comes first, so no library notification reaches the controller while
    // StopInstantPlayback and the base destructors run.
    UnregisterFromPlayback();
    StopInstantPlayback();
}

CSearchCameraFileController* CInstantPlaybackController::Search() const
{
    return qobject_cast<CSearchCameraFileController*>(m_pSearchController.data());
}

bool CInstantPlaybackController::StartInstantPlayback(QWidget* displayWindow, tessel::ICamera* camera,
                                                      std::time_t searchBegin, std::time_t searchEnd,
                                                      std::time_t playFrom)
{
    // Kept for OnSearchFileSucc, because play starts only after the search succeeds.
    m_nPlayFrom = playFrom;
    SetDisplayWindow(displayWindow);
    if (IsPlaybacking())
        StopPlayback();
    // This dispatches to the override below, so the old search results are dropped as well as the
    // base playback state.
    ClearPlayback();
    CSearchCameraFileController* search = Search();
    if (!search) {
        Q_EMIT SignalSearchCameraFileFailed();
        return false;
    }
    // With a null camera, abilities come from a default CameraStruct, and the search is still
    // asked with that null camera.
    InitAbility(camera ? camera->GetCameraStruct() : tessel::CameraStruct());
    return search->SearchRecordFiles(camera, searchBegin, searchEnd);
}

void CInstantPlaybackController::StopInstantPlayback()
{
    StopPlayback();
    ClearPlayback();
}

bool CInstantPlaybackController::IsSequencePlaybacking()
{
    return CBaseCameraPlaybackController::IsSequencePlaybacking();
}

bool CInstantPlaybackController::GetSearchFiles(std::vector<Rewindle::CPlaybackFile*>& files)
{
    CSearchCameraFileController* search = Search();
    // False when the search object is gone or its GetFiles fails.
    return search && search->GetFiles(files);
}

void CInstantPlaybackController::ClearPlayback()
{
    if (CSearchCameraFileController* search = Search())
        search->ClearSearch();
    CBaseCameraWithSearchController::ClearPlayback();
}

void CInstantPlaybackController::OnSearchFileSucc()
{
    // SetParams copies the files, so this vector of the search's pointers may go out of scope at
    // return.
    std::vector<Rewindle::CPlaybackFile*> files;
    GetSearchFiles(files);
    if (CSearchCameraFileController* search = Search()) {
        tessel::ICamera* camera = search->GetCamera();
        // Without a camera nothing more happens: no success signal and no play.
        if (!camera)
            return;
        if (!SetParams(camera, files))
            Q_EMIT SignalSignalStartPlaybackFailed();
    }
    Q_EMIT SignalSearchFileSucc();
    if (!StartSequencePlayback(m_nPlayFrom))
        Q_EMIT SignalSignalStartPlaybackFailed();
}

} // namespace CorvelPlayWindow

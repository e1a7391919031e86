#include <CorvelPlayWindow/controller/Playback/CameraWithSearchController.h>

namespace CorvelPlayWindow {

CBaseCameraWithSearchController::CBaseCameraWithSearchController(QObject* parent)
    : CBaseCameraPlaybackController(parent)
{
}

CBaseCameraWithSearchController::~CBaseCameraWithSearchController()
{
    // Before the base's destructor changes the object under a notification
    // the library's thread may still be making.
    UnregisterFromPlayback();
}

void CBaseCameraWithSearchController::SetSearchController(QObject* searchController)
{
    m_pSearchController = searchController;
}

} // namespace CorvelPlayWindow

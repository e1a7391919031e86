#include <CorvelPlayWindow/controller/Playback/CameraWithSearchController.h>

namespace CorvelPlayWindow {

CBaseCameraWithSearchController::CBaseCameraWithSearchController(QObject* parent)
    : CBaseCameraPlaybackController(parent)
{
}

CBaseCameraWithSearchController::~CBaseCameraWithSearchController() = default;

void CBaseCameraWithSearchController::SetSearchController(QObject* searchController)
{
    m_pSearchController = searchController;
}

} // namespace CorvelPlayWindow

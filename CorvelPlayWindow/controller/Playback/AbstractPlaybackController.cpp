/*
 * Defines only the base's constructor and destructor; the rest of the playback interface is pure
 * virtual.
 */
#include <CorvelPlayWindow/controller/Playback/AbstractPlaybackController.h>

namespace CorvelPlayWindow {

CAbstractPlaybackController::CAbstractPlaybackController(QObject* parent) : QObject(parent) {}

CAbstractPlaybackController::~CAbstractPlaybackController() = default;

} // namespace CorvelPlayWindow

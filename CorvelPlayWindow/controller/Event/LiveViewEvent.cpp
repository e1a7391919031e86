/*
 * Builds a CLiveViewEvent either from a live-view library notification or from separate values.
 * The notification's kind, ids, text and error pair are copied, while the reconnect mark stays
 * false until a receiver sets it. Every constructor except the copy registers the type with Qt's
 * meta-type system, so the event can travel in a queued signal.
 */
#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>

#include <Livewell/PreviewObserver.h>

namespace CorvelPlayWindow {

CLiveViewEvent::CLiveViewEvent() : QEvent(QEvent::User)
{
    RegisterMetaType();
}

CLiveViewEvent::CLiveViewEvent(const Livewell::PreviewNotify& notify)
    : QEvent(QEvent::User),
      m_nEventType(notify.kind),
      m_nCameraId(notify.cameraId),
      m_nCmsId(notify.cmsId),
      m_strFilePath(notify.text),
      m_nErrorModule(notify.errorModule),
      m_nErrorCode(notify.errorCode)
{
    RegisterMetaType();
}

CLiveViewEvent::CLiveViewEvent(int eventType, int cameraId, int cmsId, const std::string& filePath,
                               int errorModule, int errorCode)
    : QEvent(QEvent::User),
      m_nEventType(eventType),
      m_nCameraId(cameraId),
      m_nCmsId(cmsId),
      m_strFilePath(filePath),
      m_nErrorModule(errorModule),
      m_nErrorCode(errorCode)
{
    RegisterMetaType();
}

CLiveViewEvent::CLiveViewEvent(const CLiveViewEvent& other) = default;
CLiveViewEvent& CLiveViewEvent::operator=(const CLiveViewEvent& other) = default;
CLiveViewEvent::~CLiveViewEvent() = default;

void CLiveViewEvent::RegisterMetaType()
{
    // The function-local static runs qRegisterMetaType once per process, however many events are
    // built; later calls only read id.
    static const int id = qRegisterMetaType<CLiveViewEvent>("CorvelPlayWindow::CLiveViewEvent");
    (void)id;
}

void CLiveViewEvent::RegisterShortName()
{
    RegisterMetaType();
    // The short name is added only where this is called, after the qualified name is in place.
    static const int id = qRegisterMetaType<CLiveViewEvent>("CLiveViewEvent");
    (void)id;
}

} // namespace CorvelPlayWindow

#pragma once

#include <CorvelPlayWindow/Common/SharedExport.h>

#include <QEvent>
#include <QMetaType>

#include <string>

namespace Livewell {
struct PreviewNotify;
}

namespace CorvelPlayWindow {

// One preview notification of the live-view library as a value that a queued
// signal copies to the GUI thread. Type 1000 only marks it as the component's
// own; it is never posted to an event queue.
//
// Kinds (the library's, unchanged): 0 started, 1 stopped, 2 to 5 mobile-phone
// talk (no answer, network failure, refused, stopped by the phone), 6 and 7
// recording started and stopped, 8 record file finished (file path set),
// 9 disk space low, 10 reconnected, 11 preview failed and reconnecting and
// 12 connection stopped (error pair set), 13 first picture, 14 and 15 sound
// opened and closed, 16 unassigned, 17 picture size known or changed.
class CORVELPLAYWND_SHARED_API CLiveViewEvent : public QEvent {
public:
    // Kind 1 (stopped), no camera, no server.
    CLiveViewEvent();
    explicit CLiveViewEvent(const Livewell::PreviewNotify& notify);
    CLiveViewEvent(int eventType, int cameraId, int cmsId, const std::string& filePath, int errorModule,
                   int errorCode);
    CLiveViewEvent(const CLiveViewEvent& other);
    CLiveViewEvent& operator=(const CLiveViewEvent& other);
    ~CLiveViewEvent() override;

    int GetEventType() const { return m_nEventType; }
    int GetCameraID() const { return m_nCameraId; }
    int GetCmsID() const { return m_nCmsId; }
    const std::string& GetFilePath() const { return m_strFilePath; }
    int GetErrorModule() const { return m_nErrorModule; }
    int GetErrorCode() const { return m_nErrorCode; }
    // Whether the receiver's connection was marked as reconnecting when the
    // library raised the event (set by receivers that keep such a mark, so
    // the GUI thread decides on the value of that moment).
    bool WasReconnecting() const { return m_bWasReconnecting; }
    void SetWasReconnecting(bool reconnecting) { m_bWasReconnecting = reconnecting; }

    // Registers "CorvelPlayWindow::CLiveViewEvent" (every constructor but the
    // copy does); the live-view controllers also register the short name
    // "CLiveViewEvent". The first registration of a name stays.
    static void RegisterMetaType();
    static void RegisterShortName();

private:
    int m_nEventType = 1;
    int m_nCameraId = -1;
    int m_nCmsId = -1;
    std::string m_strFilePath;
    int m_nErrorModule = 0;
    int m_nErrorCode = 0;
    bool m_bWasReconnecting = false;
};

} // namespace CorvelPlayWindow

Q_DECLARE_METATYPE(CorvelPlayWindow::CLiveViewEvent)

#pragma once

#include <CorvelPlayWindow/Common/SharedExport.h>

#include <Plinth/Singleton.h>
#include <tessel/Types.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

// Follows the client's alarm announcements while it listens: which cameras
// have which alarm on, told to every live pane as alarms start and end, and
// asked by a pane that starts showing a camera. GUI thread.
class CORVELPLAYWND_SHARED_API CStreamPlayWindowAlarmListener
    : public QObject,
      public Plinth::CSingleton<CStreamPlayWindowAlarmListener> { // the singleton base is non-copyable
    Q_OBJECT
    friend class Plinth::CSingleton<CStreamPlayWindowAlarmListener>;

public:
    struct AlarmInfo {
        tessel::Alarm::AlarmType alarmType = static_cast<tessel::Alarm::AlarmType>(-1);
        QString alarmName;
    };

    static constexpr int kAlarmSlots = 33;

    // The alarms on for the camera, one per type, in the listener's type order.
    void GetCameraAlarms(tessel::ICamera* camera, QList<AlarmInfo>& out) const;
    bool IsListenedAlarm(const AlarmInfo& alarm) const;
    bool IsIgnoredAlarmType(int type) const;
    bool IsListening() const { return m_bListening; }
    // Follows the client controller there is now (done on first use; again
    // after the controller was replaced) and takes the client's listening
    // state.
    void FollowClientController();

signals:
    void SignalUpdateAlarmState(tessel::ID cameraId, tessel::Alarm::AlarmType type, bool on, QString name);

private slots:
    void OnClientAlarmEvent(QObject* alarmEvent);
    void OnListenStarted();
    void OnListenStopped();

private:
    CStreamPlayWindowAlarmListener();
    ~CStreamPlayWindowAlarmListener() override;

    static int SlotOf(int type);

    std::array<QMap<unsigned, AlarmInfo>, kAlarmSlots> m_alarms;
    bool m_bListening = false;
    QPointer<QObject> m_pFollowed;
};

} // namespace CorvelPlayWindow

// The one listener of the process lives in the shared library: a plug-in's
// panes and the console's see the same alarm states.
extern template class Plinth::CSingleton<CorvelPlayWindow::CStreamPlayWindowAlarmListener>;

#pragma once

#include <Datawick/Export.h>

#include <tessel/Types.h>

#include <QObject>
#include <QString>

namespace Datawick {

// One alarm event of the client's alarm listening, as the client controller's
// SignalClientAlarmEvent(QObject*) carries it. Ids are all bits set for none.
class DATAWICK_API CClientAlarmEventPool : public QObject {
    Q_OBJECT

public:
    struct Param {
        unsigned cameraId = static_cast<unsigned>(-1);
        tessel::Alarm::AlarmType alarmType = tessel::Alarm::VideoLoss;
        bool pulse = false;
        unsigned linkCameraId = static_cast<unsigned>(-1);
        bool start = true;
        QString name;
    };

    explicit CClientAlarmEventPool(const Param& param, QObject* parent = nullptr);
    ~CClientAlarmEventPool() override;

    unsigned GetCameraID() const { return m_param.cameraId; }
    tessel::Alarm::AlarmType GetAlarmType() const { return m_param.alarmType; }
    bool IsAlarmPulse() const { return m_param.pulse; }
    unsigned GetLinkCameraID() const { return m_param.linkCameraId; }
    bool IsAlarmStart() const { return m_param.start; }
    QString GetAlarmName() const { return m_param.name; }

private:
    Param m_param;
};

} // namespace Datawick

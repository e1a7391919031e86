#pragma once

#include <QObject>

namespace ParkingLot {

// The stage after the resource download: the parking manager, the client
// alarm listener, the park-event-server inspection and the status download.
class CInitAfterDownloadResourceObject : public QObject {
    Q_OBJECT

public:
    explicit CInitAfterDownloadResourceObject(QObject* parent = nullptr);
    ~CInitAfterDownloadResourceObject() override;

    bool Init();
    // The status download's shut-down result (true when never started).
    bool UnInit();
    bool IsStarted() const { return m_bStarted; }

private:
    bool m_bStarted = false;
};

} // namespace ParkingLot

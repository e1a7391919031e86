#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QTimer;

namespace ParkingLot {

// Calls its callback periodically on the thread that created it, which must
// run a Qt event loop.
class CTimer : public QObject {
    Q_OBJECT

public:
    explicit CTimer(std::function<void()> callback);
    ~CTimer() override;

    void Start(int intervalMs);
    void Stop();

private Q_SLOTS:
    void OnTimer();

private:
    std::unique_ptr<QTimer> m_pTimer; // no parent: released after the callback
    std::function<void()> m_callback;
};

} // namespace ParkingLot

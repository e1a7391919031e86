#pragma once

#include "controller/Service/DownloadStatus/StatusOverviewObserver.h"

#include <QEvent>
#include <QMetaType>

namespace ParkingLot {

// The status download's overview notice as it crosses to the GUI thread, a
// copied argument of a queued signal: m_iType 1 when an overview was stored,
// 0 for anything else.
class CStatusOverviewEvent : public QEvent {
public:
    static constexpr QEvent::Type kEventType = QEvent::User; // 1000

    CStatusOverviewEvent();
    explicit CStatusOverviewEvent(const CStatusOverviewObserver::Param& param);
    CStatusOverviewEvent(const CStatusOverviewEvent& other);
    CStatusOverviewEvent& operator=(const CStatusOverviewEvent& other);
    ~CStatusOverviewEvent() override;

    int m_iType = 0;

private:
    static void RegisterMetaType();
};

} // namespace ParkingLot

Q_DECLARE_METATYPE(ParkingLot::CStatusOverviewEvent)

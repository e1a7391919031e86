#pragma once

#include <QEvent>
#include <QMetaType>

namespace ParkingLot {

struct DownloadNotice;

// A resource download notice as it crosses to the GUI thread by a queued
// signal (never posted). State 1 finished, 2 failed, 3 progress, 0 unknown.
class CDownloadResourceEvent : public QEvent {
public:
    enum State { Unknown = 0, Finished = 1, Failed = 2, Progress = 3 };

    CDownloadResourceEvent();
    explicit CDownloadResourceEvent(const DownloadNotice& notice);
    CDownloadResourceEvent(const CDownloadResourceEvent& other);
    CDownloadResourceEvent& operator=(const CDownloadResourceEvent& other);
    ~CDownloadResourceEvent() override;

    int m_nState = Unknown;
    unsigned m_uPosition = 0;
    unsigned m_uCount = 0;
};

} // namespace ParkingLot

Q_DECLARE_METATYPE(ParkingLot::CDownloadResourceEvent)

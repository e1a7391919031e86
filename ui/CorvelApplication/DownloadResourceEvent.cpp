/*
 * Builds the GUI-side copy of a resource download notice: the DownloadNotice constructor maps the
 * notice's kind onto State and keeps its position and count. The copy constructor and assignment
 * carry all three fields, so the event can travel by value through a queued signal.
 */
#include "ui/CorvelApplication/DownloadResourceEvent.h"

#include "ui/CorvelApplication/ResourceDownloadRun.h"

namespace ParkingLot {

CDownloadResourceEvent::CDownloadResourceEvent() : QEvent(QEvent::User)
{
    qRegisterMetaType<CDownloadResourceEvent>("ParkingLot::CDownloadResourceEvent");
}

CDownloadResourceEvent::CDownloadResourceEvent(const DownloadNotice& notice) : QEvent(QEvent::User)
{
    qRegisterMetaType<CDownloadResourceEvent>("CDownloadResourceEvent");
    // Kinds are shifted up by one into State, so kind 2 (progress) becomes Progress = 3, and any
    // kind above 2 or below 0 gives Unknown.
    switch (notice.kind) {
    case 0: m_nState = Finished; break;
    case 1: m_nState = Failed; break;
    case 2: m_nState = Progress; break;
    default: m_nState = Unknown; break;
    }
    m_uPosition = static_cast<unsigned>(notice.position);
    m_uCount = notice.count;
}

CDownloadResourceEvent::CDownloadResourceEvent(const CDownloadResourceEvent& other)
    : QEvent(other), m_nState(other.m_nState), m_uPosition(other.m_uPosition), m_uCount(other.m_uCount)
{
}

CDownloadResourceEvent& CDownloadResourceEvent::operator=(const CDownloadResourceEvent& other)
{
    QEvent::operator=(other);
    m_nState = other.m_nState;
    m_uPosition = other.m_uPosition;
    m_uCount = other.m_uCount;
    return *this;
}

CDownloadResourceEvent::~CDownloadResourceEvent() = default;

} // namespace ParkingLot

#pragma once

// What the condition form tests share, one per test program: "admin" logged
// in to the test site and the site downloaded (two car parks of two entrance
// pairs each, four vehicle lists of which two belong to both car parks, an
// area with sixteen cameras and an empty one), the interface set started,
// the skin loaded, and the notices shown since a test began.

#include "controller/Public/InformationMgr.h"
#include "logical/ParkingLot/LPRDataCenter/LPRLogSearcherObserver.h"

#include <sitesim/SiteDescription.h>

#include <QLabel>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace sitesim {
class CCentralServer;
}

namespace lwtest {

constexpr int kEmptyAreaId = 2;

// The logged-in, downloaded site; null when it could not be set up.
const sitesim::SiteDescription* ConditionSite();
sitesim::CCentralServer& ConditionServer();
// The current central server's "countries displayed" flag.
void SetDisplayCountry(bool display);

template <class T>
T* Child(const QObject& parent, const char* name)
{
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// A caption too wide for its label shows elided, whole in its tool tip.
inline QString Caption(const QLabel& label)
{
    return label.toolTip().isEmpty() ? label.text() : label.toolTip();
}

// The notices shown at the bottom right of the screen since it was made.
class CShownNotices {
public:
    CShownNotices()
        : m_spy(ParkingLot::CInformationMgr::Instance(),
                &ParkingLot::CInformationMgr::SignalShowInformationAtScreenRightBottom)
    {
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const QList<QVariant>& notice : m_spy)
            texts << notice.at(0).toString();
        return texts;
    }

private:
    QSignalSpy m_spy;
};

// The states a plate-record search reports, up to its end.
class CSearchEnd : public ParkingLot::CLPRLogSearcherObserver {
public:
    void OnLPRLogSearcherState(const Param& param) override;
    // The last state (1 success, 2 failure), or -1 on time-out.
    int Wait(std::chrono::seconds timeout = std::chrono::seconds(30));

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_state = -1;
};

} // namespace lwtest

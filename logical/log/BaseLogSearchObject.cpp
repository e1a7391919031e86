#include "logical/log/BaseLogSearchObject.h"

#include "logical/SPM/SPMManager.h"
#include "logical/log/LogManager.h"

namespace ParkingLot {

namespace {

enum { kSearchFinished = 0, kSearchFailed = 1 };
constexpr int kConfigChanged = 9;        // central-server notice: its configuration changed
constexpr int kSearchAbandoned = 650;

} // namespace

// Brings the central server's notices to the GUI thread. The object is
// removed from the central-server manager (waiting for a running notice)
// before its owner goes, and a notice still queued goes with the owner.
class CBaseLogSearchObject::CLoginRelay final : public tessel::ICmsManagerObserver {
public:
    explicit CLoginRelay(CBaseLogSearchObject* owner) : m_owner(owner) {}

    void UpdateCmsManagerState(const Param& param) override
    {
        CBaseLogSearchObject* owner = m_owner;
        QMetaObject::invokeMethod(
            owner, [owner, param] { owner->OnUpdateUserLoginState(param); }, Qt::QueuedConnection);
    }

private:
    CBaseLogSearchObject* m_owner;
};

CBaseLogSearchObject::CBaseLogSearchObject(QObject* parent)
    : QObject(parent), m_pLoginRelay(std::make_unique<CLoginRelay>(this))
{
    CLogManager::Instance().AddObserver(this);
    qRegisterMetaType<tessel::ILogManagerObserver::Param>();
    qRegisterMetaType<tessel::ILogManagerObserver::Param>("ILogManagerObserver::Param");
    connect(this, &CBaseLogSearchObject::SignalUpdateLogManagerState, this,
            &CBaseLogSearchObject::OnUpdateLogManagerState, Qt::AutoConnection);
    CSPMManager::Instance().AddObserver(m_pLoginRelay.get());
}

CBaseLogSearchObject::~CBaseLogSearchObject()
{
    m_bSearching = false;
    // Waiting: a notification running on the notification loop must be over
    // before the object goes.
    CLogManager::Instance().RemoveObserverAndWait(this);
    CSPMManager::Instance().RemoveObserverAndWait(m_pLoginRelay.get());
}

bool CBaseLogSearchObject::StartSearchWith(const std::function<bool()>& start)
{
    if (m_bSearching)
        return false;
    m_bSearching = true;
    const bool bStarted = start();
    m_bSearching = bStarted;
    return bStarted;
}

void CBaseLogSearchObject::OnLogManagerState(const tessel::ILogManagerObserver::Param& param)
{
    // Every observer hears every search: only the end of one of ours counts.
    if (m_bSearching)
        emit SignalUpdateLogManagerState(param);
}

void CBaseLogSearchObject::OnUpdateLogManagerState(const tessel::ILogManagerObserver::Param& param)
{
    switch (param.kind) {
    case kSearchFinished:
        m_bSearching = false;
        emit SignalLogSearchSuccess();
        break;
    case kSearchFailed:
        m_bSearching = false;
        emit SignalLogSearchFail(param.code);
        break;
    default: break; // a saved operation log
    }
}

void CBaseLogSearchObject::OnUpdateUserLoginState(const tessel::ICmsManagerObserver::Param& param)
{
    if (param.type != kConfigChanged || !m_bSearching)
        return;
    // The search still runs in the log manager; its own end arrives later.
    emit SignalLogSearchFail(kSearchAbandoned);
    emit SignalForceClearData();
}

} // namespace ParkingLot

#pragma once

#include <tessel/ICmsManager.h>
#include <tessel/ILogManager.h>

#include <QMetaType>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(tessel::ILogManagerObserver::Param)

namespace ParkingLot {

// What the alarm and the log search objects share: one outstanding search of
// their own at a time, whose end they pick out of the log manager's
// notifications and hand to their page as a signal on the GUI thread, and
// the abandoning of that search when the central server reports a change of
// its configuration. Lives on the GUI thread.
class CBaseLogSearchObject : public QObject, public tessel::ILogManagerObserver {
    Q_OBJECT

public:
    ~CBaseLogSearchObject() override;

    // On the notification loop: forwards the notification while a search of
    // this object's runs.
    void OnLogManagerState(const tessel::ILogManagerObserver::Param& param) override;

    bool IsSearching() const { return m_bSearching; }

Q_SIGNALS:
    // Emitted on the notification loop, queued to OnUpdateLogManagerState.
    void SignalUpdateLogManagerState(tessel::ILogManagerObserver::Param param);
    // The search ended well; its result is stored in the log manager.
    void SignalLogSearchSuccess();
    void SignalLogSearchFail(int code);
    // The page must drop the results it shows.
    void SignalForceClearData();

public Q_SLOTS:
    void OnUpdateLogManagerState(const tessel::ILogManagerObserver::Param& param);
    void OnUpdateUserLoginState(const tessel::ICmsManagerObserver::Param& param);

protected:
    explicit CBaseLogSearchObject(QObject* parent);

    // Marks the object searching before `start` hands the search to the log
    // manager, so even a very short search finds it set; keeps the answer.
    bool StartSearchWith(const std::function<bool()>& start);

private:
    class CLoginRelay;

    std::unique_ptr<CLoginRelay> m_pLoginRelay;
    std::atomic<bool> m_bSearching{false};
};

} // namespace ParkingLot

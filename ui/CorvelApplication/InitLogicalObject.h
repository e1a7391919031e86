#pragma once

#include <tessel/PluginManagerObserver.h>

#include <QMetaType>
#include <QObject>

namespace ParkingLot {

class CBaseMainThreadSynch;

// The logical stage of start-up: the main-thread dispatcher, the logical
// layer, the UI data library's controller, and later the application
// plug-ins. Each start runs once until undone; undoing what never ran
// returns at once. GUI thread.
class CInitLogicalObject : public QObject, public tessel::CPluginManagerObserver {
    Q_OBJECT

public:
    // What of a plug-in host notice crosses to the GUI thread.
    struct CPluginManagerParam {
        int kind = 0;
        int position = 0;
        int count = 0;
    };

    explicit CInitLogicalObject(QObject* parent = nullptr);
    ~CInitLogicalObject() override;

    bool InitLogical();
    bool UnInitLogical();
    // Starts the plug-ins and waits, handling events, until the host reports
    // the last one (range low..high for the progress signal).
    void InitPlugins(int low, int high);
    bool UnInitPlugins();

    // The plug-in host's thread.
    void OnPluginManagerState(const tessel::CPluginManagerObserver::Param& param) override;

    bool IsLogicalStarted() const { return m_bLogicalStarted; }
    bool IsPluginsStarted() const { return m_bPluginsStarted; }
    bool IsWaiting() const { return m_bWaiting; }
    // The dispatcher of the running logical layer, null when none.
    static CBaseMainThreadSynch* GetMainThreadSynch();

Q_SIGNALS:
    void SignalPluginManagerStateChanged(const ParkingLot::CInitLogicalObject::CPluginManagerParam& param);
    void SignalInitPluginProgress(int percent);

public Q_SLOTS:
    void OnUpdatePluginManagerState(const ParkingLot::CInitLogicalObject::CPluginManagerParam& param);

private:
    bool m_bLogicalStarted = false;
    bool m_bPluginsStarted = false;
    int m_nLow = 0;
    int m_nHigh = 100;
    bool m_bWaiting = false;
    bool m_bObserving = false;
};

} // namespace ParkingLot

Q_DECLARE_METATYPE(ParkingLot::CInitLogicalObject::CPluginManagerParam)

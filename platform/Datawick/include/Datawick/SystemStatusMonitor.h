#pragma once

#include <Datawick/Export.h>

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <QObject>

namespace Datawick {
class CSystemStatusMonitor;
}

namespace CorvelGUIToolkit {
// A relay of the host's monitor: usable without a creation step.
template <>
struct ObjectSingletonTraits<Datawick::CSystemStatusMonitor> {
    static constexpr bool createdOnFirstUse = true;
};
} // namespace CorvelGUIToolkit

namespace Datawick {

// Whether the disks that hold recordings and pictures still have room, as
// the host's provider answers (true without a host), and the host's warning
// that the recording disk ran short, relayed.
class DATAWICK_API CSystemStatusMonitor : public QObject,
                                          public CorvelGUIToolkit::CObjectSingleton<CSystemStatusMonitor> {
    Q_OBJECT

public:
    CSystemStatusMonitor();
    ~CSystemStatusMonitor() override;

    // Made on first use, on the GUI thread's side; lives in the library, so
    // the console and the plug-ins share it.
    static CSystemStatusMonitor* Instance();

    static bool IsRecordSapceEnough();
    static bool IsSnapshotSpaceEnough();

Q_SIGNALS:
    void SignalRecordSpaceNotEnough();
    // The host's warning that the computer runs short of memory, relayed:
    // live views stop.
    void SignalMemoryNotEnough();
};

} // namespace Datawick

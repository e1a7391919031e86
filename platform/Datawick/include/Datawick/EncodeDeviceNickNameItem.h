#pragma once

#include <Datawick/Export.h>
#include <Datawick/QID.h>

#include <CorvelGUIToolkit/StandardItem.h>

#include <QObject>

#include <memory>

namespace tessel {
class IEncDevice;
}

namespace Datawick {

class CEncodeDeviceEvent;

// The row of one encoding device: its identity (name, icon, id, serial
// number) and its events on the GUI thread. The row leaves the device's
// observer list, waiting for a notice in progress, before it goes.
class DATAWICK_API CEncodeDeviceNickNameItem : public QObject, public CorvelGUIToolkit::CStandardItem {
    Q_OBJECT

public:
    explicit CEncodeDeviceNickNameItem(tessel::IEncDevice* device);
    ~CEncodeDeviceNickNameItem() override;

    using CorvelGUIToolkit::CStandardItem::parent;

    tessel::IEncDevice* GetEncDevice() const { return m_pDevice; }
    QID GetDeviceID() const { return m_id; }

    // The base handling: nothing beyond the identity, which does not change.
    virtual void UpdateDeviceEvent(const CEncodeDeviceEvent& event);

private:
    struct Link;

    tessel::IEncDevice* const m_pDevice;
    std::shared_ptr<void> m_keep;
    QID m_id = kNoID;
    std::unique_ptr<Link> m_link;
};

} // namespace Datawick

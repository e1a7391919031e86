#pragma once

#include <Datawick/Export.h>
#include <Datawick/QID.h>

#include <CorvelGUIToolkit/StandardItem.h>

#include <QObject>

#include <memory>

namespace tessel {
class ICamera;
}

namespace Datawick {

class CCameraEvent;

// The row of one camera: its identity (alias, icon, ids, device serial number
// and its record without log-in secrets, read from the camera when asked: a
// site has tens of thousands of rows per tree) and the camera's events, which its
// notices (any thread) turn into on the GUI thread. The row leaves the
// camera's observer list, waiting for a notice in progress, before it goes.
class DATAWICK_API CCameraNickNameItem : public QObject, public CorvelGUIToolkit::CStandardItem {
    Q_OBJECT

public:
    explicit CCameraNickNameItem(tessel::ICamera* camera);
    ~CCameraNickNameItem() override;

    using CorvelGUIToolkit::CStandardItem::parent;

    // The interface the row reads; null for a row made without one.
    tessel::ICamera* GetCamera() const { return m_pCamera; }
    QID GetCameraID() const { return m_cameraId; }
    QID GetCmsID() const { return m_cmsId; }

    QVariant data(int role = Qt::UserRole + 1) const override;

    // The base handling: the row's list model hears of the event.
    virtual void UpdateCameraEvent(const CCameraEvent& event);

private:
    struct Link;

    tessel::ICamera* const m_pCamera;
    std::shared_ptr<void> m_keep; // the interface outlives the row
    QID m_cameraId = kNoID;
    QID m_cmsId = kNoID;
    std::unique_ptr<Link> m_link;
};

} // namespace Datawick

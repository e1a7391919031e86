/*
 * Builds the row of one camera. The row holds the camera pointer plus a CResourceKeeper hold on
 * it, fills its identity roles from the camera's record, and registers a separate Link observer
 * with the camera. Link turns each camera notice into a queued call of UpdateCameraEvent on the
 * row's thread, which passes the event on to the CCameraListModel that holds the row.
 * RoleCameraStruct is read from the camera on every request instead of being stored.
 */
#include <Datawick/CameraNickNameItem.h>

#include <Datawick/MetaTypes.h>
#include "RowSupport.h"

#include <Datawick/ItemDataRoles.h>
#include <Datawick/ResourceEvents.h>
#include <Datawick/ResourceKeeper.h>
#include <Datawick/ResourceListModel.h>

#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/ICamera.h>

namespace Datawick {

// Observes the camera apart from the row, so that a notice never meets a row
// half destroyed: the row's QObject outlives the removal, and a posted event
// dies with it.
struct CCameraNickNameItem::Link : tessel::ICameraObserver {
    explicit Link(CCameraNickNameItem* row) : row(row) {}

    void OnCameraNotify(const Param& param) override
    {
        // A notice that RowEventOf maps to no row event is dropped here.
        const std::optional<CCommonCameraEvent> found = details::RowEventOf(param);
        if (!found)
            return;
        // The event is captured by value, so the queued call keeps its own copy after this notice
        // returns.
        const CCommonCameraEvent event = *found;
        CCameraNickNameItem* target = row;
        QMetaObject::invokeMethod(
            row, [target, event] { target->UpdateCameraEvent(event); }, Qt::QueuedConnection);
    }

    CCameraNickNameItem* const row;
    // Set only when AddObserver succeeded, so the destructor never removes an observer that was
    // never added.
    bool observing = false;
};

// The hold keeps the interface alive while the row lives, but only when the model shared it
// through CResourceKeeper; for any other pointer the hold is empty.
CCameraNickNameItem::CCameraNickNameItem(tessel::ICamera* camera)
    : m_pCamera(camera), m_keep(CResourceKeeper::Hold(camera)), m_link(new Link(this))
{
    setData(static_cast<unsigned>(NodeCamera), RoleNodeType);
    setData(details::ResourceIcon(details::Icon::Camera), RoleItemIcon);
    setData(true, RoleItemEnabled);
    // A null camera yields a row with only the type, icon and enabled roles, and with no observer.
    if (!camera)
        return;
    const tessel::CameraStruct record = camera->GetCameraStruct();
    m_cameraId = details::ToQID(record.cameraId);
    m_cmsId = details::ToQID(camera->GetCmsId());
    setText(CorvelGUIToolkit::ConvertToUnicode(record.cameraName));
    setData(m_cameraId, RoleCameraId);
    setData(CorvelGUIToolkit::ConvertToUnicode(record.channel.device.serialNo), RoleSerialNumber);
    m_link->observing = camera->AddObserver(m_link.get());
}

QVariant CCameraNickNameItem::data(int role) const
{
    // Only RoleCameraStruct is computed live; every other role comes from what the constructor
    // stored.
    if (role != RoleCameraStruct || !m_pCamera)
        return CorvelGUIToolkit::CStandardItem::data(role);
    return details::ShareableCameraRecord(*m_pCamera);
}

CCameraNickNameItem::~CCameraNickNameItem()
{
    // Waiting lets a notice already running in Link finish before m_link is destroyed after this
    // body.
    if (m_pCamera && m_link->observing)
        m_pCamera->RemoveObserverAndWait(m_link.get());
}

void CCameraNickNameItem::UpdateCameraEvent(const CCameraEvent& event)
{
    // A row outside any model, or in a model that is not a CCameraListModel, drops the event.
    if (auto* list = qobject_cast<CCameraListModel*>(model()))
        list->NotifyCameraEvent(event);
}

} // namespace Datawick

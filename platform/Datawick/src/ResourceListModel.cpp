/*
 * Qt item models for resource lists, built on the toolkit's standard item model. The base class
 * appends rows, the camera list finds rows by camera id and re-emits camera events, and the
 * all-camera model fills itself at construction from a camera vector through a factory.
 */
#include <Datawick/ResourceListModel.h>

#include <Datawick/CameraNickNameItem.h>
#include <Datawick/LogicModelFactory.h>

namespace Datawick {

CResourceListModel::CResourceListModel(QObject* parent) : CorvelGUIToolkit::CStandardItemModel(parent) {}

CResourceListModel::~CResourceListModel() = default;

// Null items are dropped first, and appendRows is not called at all when none remain.
void CResourceListModel::AppendRows(const QList<QStandardItem*>& rows)
{
    QList<QStandardItem*> present;
    present.reserve(rows.size());
    for (QStandardItem* row : rows)
        if (row)
            present.append(row);
    if (!present.isEmpty())
        invisibleRootItem()->appendRows(present);
}

CEncDeviceListModel::CEncDeviceListModel(QObject* parent) : CResourceListModel(parent) {}

CEncDeviceListModel::~CEncDeviceListModel() = default;

CCameraListModel::CCameraListModel(QObject* parent) : CResourceListModel(parent) {}

CCameraListModel::~CCameraListModel() = default;

// A linear scan of the top-level rows. It returns the first CCameraNickNameItem with that id, or
// null, and its cost grows with the row count.
CCameraNickNameItem* CCameraListModel::FindItemByCameraID(QID cameraId) const
{
    for (int row = 0; row < rowCount(); ++row) {
        auto* camera = dynamic_cast<CCameraNickNameItem*>(item(row));
        if (camera && camera->GetCameraID() == cameraId)
            return camera;
    }
    return nullptr;
}

void CCameraListModel::NotifyCameraEvent(const CCameraEvent& event)
{
    emit SignalCameraEvent(event);
}

CAllCameraListModel::CAllCameraListModel(const LogicNodeParam&, const std::vector<tessel::ICamera*>& cameras,
                                         CStandardCameraModelFactory* factory, QObject* parent)
    : CCameraListModel(parent)
{
    // Without a factory the model stays empty.
    if (!factory)
        return;
    QList<QStandardItem*> rows;
    rows.reserve(static_cast<int>(cameras.size()));
    // Null cameras are skipped here; a null item returned by the factory is dropped later by
    // AppendRows.
    for (tessel::ICamera* camera : cameras)
        if (camera)
            rows.append(factory->CreatCameraItem(camera));
    AppendRows(rows);
}

CAllCameraListModel::~CAllCameraListModel() = default;

} // namespace Datawick

/*
 * Presents a fixed list of cameras as a flat, single-column Qt list model, with one row per
 * non-null camera pointer. The same camera may fill several rows. Camera ids are cached at
 * construction, and a decoration value is stored per row; these are kept index-aligned with
 * m_cameras. One Watch observer is registered once with each distinct camera and re-emits its
 * notices as SignalCameraEvent on the model's thread. Removing rows unregisters a camera only when
 * no remaining row shows it.
 */
#include <Datawick/CameraRowsModel.h>

#include <Datawick/MetaTypes.h>
#include "RowSupport.h"

#include <Datawick/ItemDataRoles.h>
#include <Datawick/ResourceEvents.h>

#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/ICamera.h>

#include <algorithm>

namespace Datawick {

// Notices come on any thread; they reach the list on the GUI thread, and a
// posted one dies with the list.
struct CCameraRowsModel::Watch : tessel::ICameraObserver {
    explicit Watch(CCameraRowsModel* list) : list(list) {}

    void OnCameraNotify(const Param& param) override
    {
        const std::optional<CCommonCameraEvent> found = details::RowEventOf(param);
        if (!found)
            return;
        const CCommonCameraEvent event = *found;
        CCameraRowsModel* target = list;
        QMetaObject::invokeMethod(
            list, [target, event] { emit target->SignalCameraEvent(event); }, Qt::QueuedConnection);
    }

    CCameraRowsModel* const list;
};

namespace {

// Each camera once (a camera may show in more than one row).
std::vector<tessel::ICamera*> DistinctCameras(std::vector<tessel::ICamera*> cameras)
{
    // Sorting by pointer value puts duplicates next to each other so unique can drop them, e.g.
    // {B, A, B} sorts to {A, B, B} and leaves {A, B}.
    std::sort(cameras.begin(), cameras.end());
    cameras.erase(std::unique(cameras.begin(), cameras.end()), cameras.end());
    return cameras;
}

} // namespace

CCameraRowsModel::CCameraRowsModel(std::vector<tessel::ICamera*> cameras, QObject* parent)
    : QAbstractListModel(parent), m_watch(new Watch(this))
{
    // Null pointers are dropped first, so every later camera-> call works on a non-null pointer.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), nullptr), cameras.end());
    m_cameras = std::move(cameras);
    m_ids.reserve(m_cameras.size());
    // The ids are read once here; RowOf and RoleCameraId use this cache and do not ask the camera
    // again.
    for (tessel::ICamera* camera : m_cameras)
        m_ids.push_back(details::ToQID(camera->GetCameraId()));
    // Decorations start as invalid QVariants, one per row, until setData stores one.
    m_decorations.resize(m_cameras.size());
    // Registering each camera once means a camera shown in two rows still delivers a notice only
    // once.
    for (tessel::ICamera* camera : DistinctCameras(m_cameras))
        camera->AddObserver(m_watch.get());
}

CCameraRowsModel::~CCameraRowsModel()
{
    // Waiting lets a notice already in progress finish before m_watch is destroyed.
    for (tessel::ICamera* camera : DistinctCameras(m_cameras))
        camera->RemoveObserverAndWait(m_watch.get());
}

int CCameraRowsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_cameras.size());
}

QVariant CCameraRowsModel::data(const QModelIndex& index, int role) const
{
    // Only column 0 of a row in range answers; anything else gets an invalid QVariant.
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return QVariant();
    const auto row = static_cast<std::size_t>(index.row());
    tessel::ICamera* camera = m_cameras[row];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The name and serial number are read from the camera on each request, unlike the cached
        // id.
        return CorvelGUIToolkit::ConvertToUnicode(camera->GetCameraName());
    case Qt::DecorationRole:
        return m_decorations[row];
    case RoleNodeType:
        return static_cast<unsigned>(NodeCamera);
    case RoleItemIcon:
        return details::ResourceIcon(details::Icon::Camera);
    case RoleItemEnabled:
        return true;
    case RoleCameraId:
        return m_ids[row];
    case RoleSerialNumber:
        return CorvelGUIToolkit::ConvertToUnicode(camera->GetCameraStruct().channel.device.serialNo);
    case RoleCameraStruct:
        return details::ShareableCameraRecord(*camera);
    default:
        return QVariant();
    }
}

bool CCameraRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only DecorationRole can be written; every other role comes from the camera.
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount() || role != Qt::DecorationRole)
        return false;
    m_decorations[static_cast<std::size_t>(index.row())] = value;
    emit dataChanged(index, index, {role});
    return true;
}

bool CCameraRowsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Rejects a range that runs past the end, e.g. with 5 rows, row 3 and count 3 reach 6 > 5 and
    // return false.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    // The removed cameras are copied before the erase so that Forget can run once the vectors hold
    // only the surviving rows.
    const std::vector<tessel::ICamera*> gone(m_cameras.begin() + row, m_cameras.begin() + row + count);
    m_cameras.erase(m_cameras.begin() + row, m_cameras.begin() + row + count);
    m_ids.erase(m_ids.begin() + row, m_ids.begin() + row + count);
    m_decorations.erase(m_decorations.begin() + row, m_decorations.begin() + row + count);
    // Forget runs after the erase, so its search sees only the remaining rows; e.g. a camera in
    // rows 0 and 2 keeps its observer when row 0 goes, because it is still in the new row 1.
    for (tessel::ICamera* camera : gone)
        Forget(camera);
    endRemoveRows();
    return true;
}

void CCameraRowsModel::Forget(tessel::ICamera* camera)
{
    if (std::find(m_cameras.begin(), m_cameras.end(), camera) != m_cameras.end())
        return; // still in another row
    camera->RemoveObserverAndWait(m_watch.get());
}

int CCameraRowsModel::RowOf(QID cameraId) const
{
    // Gives the first row with that id, or -1 when there is none.
    const auto it = std::find(m_ids.begin(), m_ids.end(), cameraId);
    return it == m_ids.end() ? -1 : static_cast<int>(it - m_ids.begin());
}

tessel::ICamera* CCameraRowsModel::CameraAt(int row) const
{
    // Gives null for a row out of range instead of indexing past the vector.
    return row >= 0 && row < rowCount() ? m_cameras[static_cast<std::size_t>(row)] : nullptr;
}

} // namespace Datawick

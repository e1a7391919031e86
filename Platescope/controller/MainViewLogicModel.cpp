/*
 * Builds the plug-in's camera tree on the shared logic model, with its own switches and a factory
 * that filters rows. It adds typed helpers: static readers of a row's node type and site, area or
 * camera id, look-ups of the cameras under a row, and the tree icon of a camera. It also turns the
 * generic model signals for changed, removed and added rows, and the library's camera events, into
 * camera-specific signals. These are raised only for camera rows, or for connect and disconnect
 * states.
 */
#include "Platescope/controller/MainViewLogicModel.h"

#include "Platescope/controller/MainViewLogicModelFilter.h"

#include <CorvelGUIToolkit/SkinPicture.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModelFactory.h>
#include <Datawick/ResourceEvents.h>
#include <tessel/ICamera.h>

#include <QPixmap>

namespace Platescope {

using Datawick::kNoID;
using Datawick::QID;

namespace {

// The switches the plug-in builds its model with (the library reads the
// camera rows' switch, the second of the further ones). The rows are
// computed when drawn: the page expands every area of a site of tens of
// thousands of cameras at log-in.
Datawick::LogicNodeParam Param()
{
    Datawick::LogicNodeParam param;
    param.leading = {false, false, true};
    param.further[1] = true;
    param.computedCameraRows = true;
    return param;
}

Datawick::CLogicModelFactory* Factory(QObject* parent)
{
    // The filter and the factory are both given the model's parent.
    return new Datawick::CStandardLogicModelFactory(new CMainViewLogicModelFilter(parent), parent);
}

QID RoleId(const QModelIndex& index, unsigned nodeType, int role)
{
    // A row of another node type yields kNoID even if it carries the role, as does a row without
    // the role. So GetCameraID of an area row is kNoID.
    if (CMainViewLogicModel::GetNodeType(index) != nodeType)
        return kNoID;
    const QVariant value = index.data(role);
    return value.isValid() ? value.toUInt() : kNoID;
}

} // namespace

CMainViewLogicModel::CMainViewLogicModel(tessel::ICmsManager* cms, QObject* parent)
    : Datawick::CLogicModel(Param(), cms, Factory(parent), parent)
{
    // Spies and queued receivers of the camera signals.
    qRegisterMetaType<tessel::ID>("tessel::ID");
    // The model connects to itself so that the camera-specific signals follow every change the
    // base model makes.
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CMainViewLogicModel::OnRowsAboutToBeRemoved);
    connect(this, &QAbstractItemModel::rowsInserted, this, &CMainViewLogicModel::OnAreaRowsAdd);
    connect(this, &QAbstractItemModel::dataChanged, this, &CMainViewLogicModel::OnDataChanged);
    connect(this, &Datawick::CLogicModel::SignalCameraEvent, this, &CMainViewLogicModel::OnCameraEvent);
}

CMainViewLogicModel::~CMainViewLogicModel() = default;

QVariant CMainViewLogicModel::data(const QModelIndex& index, int role) const
{
    return Datawick::CLogicModel::data(index, role);
}

void CMainViewLogicModel::UpdateSiteState(const tessel::ICmsObserver::Param& param)
{
    UpdateUiSiteStateChanged(param);
}

unsigned CMainViewLogicModel::GetNodeType(const QModelIndex& index)
{
    // An invalid index, or a row without the role, reads as type 0.
    if (!index.isValid())
        return 0;
    const QVariant value = index.data(Datawick::RoleNodeType);
    return value.isValid() ? value.toUInt() : 0;
}

QID CMainViewLogicModel::GetSiteID(const QModelIndex& index)
{
    return RoleId(index, Datawick::NodeSite, Datawick::RoleSiteId);
}

QID CMainViewLogicModel::GetAreaID(const QModelIndex& index)
{
    return RoleId(index, Datawick::NodeArea, Datawick::RoleAreaId);
}

QID CMainViewLogicModel::GetCameraID(const QModelIndex& index)
{
    return RoleId(index, Datawick::NodeCamera, Datawick::RoleCameraId);
}

tessel::ICamera* CMainViewLogicModel::FindCameraByID(QID cameraId) const
{
    // kNoID returns null without a search.
    return cameraId == kNoID ? nullptr : FindCameraByCameraID(cameraId);
}

void CMainViewLogicModel::GetCameras(const QModelIndex& index, std::vector<tessel::ICamera*>& cameras) const
{
    // The vector is emptied first, so a row of a type not handled below leaves it empty.
    cameras.clear();
    switch (GetNodeType(index)) {
    case Datawick::NodeSite:
        if (Datawick::CSiteLogicModel* site = FindLogicModelBySiteID(GetSiteID(index)))
            site->GetAllCameras(cameras);
        break;
    case Datawick::NodeArea:
        if (Datawick::CAreaModel* area = FindAreaModelByAreaID(GetAreaID(index)))
            area->GetAllCameras(cameras);
        break;
    case Datawick::NodeCamera:
        if (tessel::ICamera* camera = FindCameraByCameraIndex(index))
            cameras.push_back(camera);
        break;
    default:
        break;
    }
}

void CMainViewLogicModel::SetCameraStateIcon(const QModelIndex& index, bool playing, bool recording)
{
    const QID cameraId = GetCameraID(index);
    if (cameraId == kNoID)
        return;
    tessel::ICamera* camera = FindCameraByCameraID(cameraId);
    if (!camera)
        return;
    QString path;
    // Recording outranks playing, and playing outranks the channel's online state. With playing
    // true and recording false, the playing icon is set even for an offline channel.
    if (recording)
        path = QStringLiteral(":/Tessel/Tree/Images/Public/Control/Tree/CameraRecording.png");
    else if (playing)
        path = QStringLiteral(":/Tessel/Tree/Images/Public/Control/Tree/CameraPlaying.png");
    else if (camera->GetChannelStateFlag())
        path = QStringLiteral(":/Tessel/Tree/Images/Public/Control/Tree/Camera.png");
    else
        path = QStringLiteral(":/Tessel/Tree/Images/Public/Control/Tree/CameraOffline.png");
    // The icon is stored in the row's decoration role.
    setData(index, CorvelGUIToolkit::SkinPixmap(path), Qt::DecorationRole);
}

void CMainViewLogicModel::OnDataChanged(const QModelIndex& topLeft, const QModelIndex&)
{
    // Only the top-left index is checked. A change over several rows reports just its first row,
    // and only when that index is in column 0.
    if (topLeft.column() == 0 && GetNodeType(topLeft) == Datawick::NodeCamera)
        emit SignalCameraDataChanged(topLeft);
}

void CMainViewLogicModel::OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int)
{
    // The signal goes out before the rows leave, so receivers can still read the row. Only the
    // first row of the range is checked.
    const QModelIndex removed = index(first, 0, parent);
    if (GetCameraID(removed) != kNoID)
        emit SignalCameraRemoved(removed);
}

void CMainViewLogicModel::OnCameraEvent(const Datawick::CCameraEvent& event)
{
    const QID cameraId = event.GetCameraID();
    const QID cmsId = event.GetCmsID();
    const int state = event.GetStateType();
    // Both ids must be set, and only connect and disconnect states are passed on; any other camera
    // event is dropped.
    if (cameraId != kNoID && cmsId != kNoID &&
        (state == Datawick::StateType::CameraConnected || state == Datawick::StateType::CameraDisconnected))
        emit SignalCameraStateChanged(cameraId, cmsId);
}

void CMainViewLogicModel::OnAreaRowsAdd(const QModelIndex& parent, int first, int)
{
    // As with removal, only the first inserted row is checked, and its row number goes with the
    // signal.
    const QModelIndex added = index(first, 0, parent);
    if (added.isValid() && GetNodeType(added) == Datawick::NodeCamera)
        emit SignalCameraAdd(added, first);
}

} // namespace Platescope

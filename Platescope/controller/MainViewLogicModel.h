#pragma once

#include <Datawick/LogicModel.h>
#include <Datawick/QID.h>

#include <vector>

namespace Datawick {
class CCameraEvent;
}

namespace tessel {
class ICamera;
class ICmsManager;
} // namespace tessel

namespace Platescope {

// The plug-in's tree of the site, its areas and their cameras, as the UI
// data library builds it from the host's central-server manager, keeping
// only what the logged-in user may preview (CMainViewLogicModelFilter).
// Adds typed accessors of a node's type and ids (they read the item data
// roles, so they answer for an index of any model), the cameras' state
// icons, and signals about cameras that appear, change, vanish or change
// state. GUI thread only.
class CMainViewLogicModel : public Datawick::CLogicModel {
    Q_OBJECT

public:
    // The filter and the library's factory are made children of parent.
    CMainViewLogicModel(tessel::ICmsManager* cms, QObject* parent);
    ~CMainViewLogicModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void UpdateSiteState(const tessel::ICmsObserver::Param& param) override;

    // Role 433; 0 for an invalid index or one without a node type.
    static unsigned GetNodeType(const QModelIndex& index);
    // The role-437, 442 or 452 id of a site, area or camera node; kNoID for
    // any other node.
    static Datawick::QID GetSiteID(const QModelIndex& index);
    static Datawick::QID GetAreaID(const QModelIndex& index);
    static Datawick::QID GetCameraID(const QModelIndex& index);

    // Null at once for kNoID.
    tessel::ICamera* FindCameraByID(Datawick::QID cameraId) const;
    // Replaces cameras by those under the node: every camera of a site, the
    // cameras of an area, the camera of a camera node; empty otherwise.
    void GetCameras(const QModelIndex& index, std::vector<tessel::ICamera*>& cameras) const;
    // The camera node's decoration: recording, else playing, else online or
    // offline (the camera's channel state).
    void SetCameraStateIcon(const QModelIndex& index, bool playing, bool recording);

Q_SIGNALS:
    void SignalCameraDataChanged(const QModelIndex& index);
    void SignalCameraRemoved(const QModelIndex& index);
    void SignalCameraStateChanged(tessel::ID cameraId, tessel::ID cmsId);
    void SignalCameraAdd(const QModelIndex& index, int row);

public Q_SLOTS:
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void OnCameraEvent(const Datawick::CCameraEvent& event);
    void OnAreaRowsAdd(const QModelIndex& parent, int first, int last);
};

} // namespace Platescope

#pragma once

#include <Datawick/Export.h>
#include <Datawick/QID.h>
#include <Datawick/ResourceTreeModel.h>

#include <tessel/ICms.h>

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace tessel {
class IArea;
class ICamera;
class ICmsManager;
} // namespace tessel

namespace Datawick {

class CCameraEvent;
class CCameraListModel;
class CCameraRowsModel;
class CLogicModelFactory;
class CStandardCameraModelFactory;

// Switches of a logic model. The library reads the second further flag
// (cameras under their areas) and the text (the site node's caption instead
// of the central server's name); the other switches are kept for the callers
// that set them. The tree always has its site and area nodes.
struct DATAWICK_API LogicNodeParam {
    std::array<bool, 3> leading{};
    QString text;
    std::array<bool, 14> further{};
    // Camera rows computed when read (CCameraRowsModel) instead of items made
    // by the camera sub-factory; the filter still chooses the cameras.
    bool computedCameraRows = false;

    bool WithCameras() const { return further[1]; }
};

// One area of a site: its interface, its cameras and their list of rows.
class DATAWICK_API CAreaModel : public QObject {
    Q_OBJECT

public:
    CAreaModel(std::shared_ptr<tessel::IArea> area, QObject* parent);
    ~CAreaModel() override;

    QID GetAreaID() const { return m_id; }
    tessel::IArea* GetArea() const { return m_area.get(); }
    // The area's cameras, in the central server's order.
    void GetAllCameras(std::vector<tessel::ICamera*>& cameras) const;
    // The lists of the area's camera rows (none without camera rows or with
    // computed rows).
    QList<CCameraListModel*> GetAllCameraListModels() const;
    // The list of the area's camera rows of either kind; null without rows.
    QAbstractItemModel* GetCameraRows() const;
    // Areas below this one (the console's areas have none).
    void GetAllAreaModels(std::vector<CAreaModel*>& areas) const;

private:
    friend class CLogicModel;

    std::shared_ptr<tessel::IArea> m_area;
    QID m_id;
    std::vector<tessel::ICamera*> m_cameras;
    CCameraListModel* m_pCameraList = nullptr;
    CCameraRowsModel* m_pCameraRows = nullptr;
};

// One site (central server) of a logic model.
class DATAWICK_API CSiteLogicModel : public QObject {
    Q_OBJECT

public:
    CSiteLogicModel(QID siteId, QObject* parent);
    ~CSiteLogicModel() override;

    QID GetSiteID() const { return m_id; }
    // Every camera of the site once, in area order.
    void GetAllCameras(std::vector<tessel::ICamera*>& cameras) const;
    void GetAllAreaModels(std::vector<CAreaModel*>& areas) const;

private:
    friend class CLogicModel;

    QID m_id;
    std::vector<CAreaModel*> m_areas; // children
    std::vector<tessel::ICamera*> m_cameraOrder;
    std::map<int, std::shared_ptr<tessel::ICamera>> m_cameras; // one interface per camera
};

// The tree of the current central server's site (node type 20, id in role
// 437), its areas (1, role 442) and, when asked, their cameras (6, role 452),
// read through the central-server manager when built, when the console
// loads its resources or switches site, and dropped when it unloads them.
// One camera interface per camera for as long as the site is loaded. GUI
// thread only.
class DATAWICK_API CLogicModel : public CResourceTreeModel {
    Q_OBJECT

public:
    // A null factory gives plain rows.
    CLogicModel(const LogicNodeParam& param, tessel::ICmsManager* cms, CLogicModelFactory* factory = nullptr,
                QObject* parent = nullptr);
    ~CLogicModel() override;

    // False when no site is loaded.
    bool GetAllCameras(std::vector<tessel::ICamera*>& cameras) const;
    // False when the model has no such area.
    bool GetAllCamerasByAreaID(std::vector<tessel::ICamera*>& cameras, QID areaId) const;
    tessel::ICamera* FindCameraByCameraID(QID cameraId) const;
    // The camera of that id when the loaded site is that central server's.
    tessel::ICamera* FindCameraByCmsIDAndCameraID(QID cameraId, QID cmsId) const;
    tessel::ICamera* FindCameraByCameraIndex(const QModelIndex& index) const;
    CAreaModel* FindAreaModelByAreaID(QID areaId) const;
    CSiteLogicModel* FindLogicModelBySiteID(QID siteId) const;
    QModelIndex GetSiteIndexBySiteID(QID siteId) const;
    QModelIndex GetAreaIndexByAreaID(QID areaId) const;
    // The camera's first row in the tree; invalid without camera rows.
    QModelIndex GetCameraIndexByCameraID(QID cameraId) const;
    // The camera's row under that area; invalid when the area has no such
    // row. kNoID for the area: the camera's first row anywhere.
    QModelIndex GetCameraIndexByAreaIDAndCameraID(QID areaId, QID cameraId) const;

    // The site observer's notification: a central server changed its state
    // (GUI thread). The base shows it (UpdateUiSiteStateChanged).
    virtual void UpdateSiteState(const tessel::ICmsObserver::Param& param);

    const LogicNodeParam& GetParam() const { return m_param; }
    // The site of the current central server, unless it is the one loaded.
    void LoadData();
    void UnloadData();
    // kNoID when nothing is loaded.
    QID GetLoadedSiteID() const;

signals:
    // A camera row of this model received an event (after its own handling).
    void SignalCameraEvent(const Datawick::CCameraEvent& event);

protected:
    // Redraws the site node of that central server when it is the one loaded.
    void UpdateUiSiteStateChanged(const tessel::ICmsObserver::Param& param);

private:
    void Build(CSiteLogicModel* site, const QString& siteName);
    QModelIndex CameraIndexInArea(const CAreaModel* area, QID cameraId) const;

    LogicNodeParam m_param;
    tessel::ICmsManager* m_pCms;
    CLogicModelFactory* m_pFactory;
    CSiteLogicModel* m_pSite = nullptr;
    std::map<QID, Node*> m_areaNodes;
    Node* m_pSiteNode = nullptr;
};

} // namespace Datawick

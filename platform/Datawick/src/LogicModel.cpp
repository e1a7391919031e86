/*
 * Builds a tree of the current central server's site with its root areas beneath it, and mounts
 * each area's cameras under the area as a list model. LoadData reads the server, its areas and
 * their camera ids from the CMS manager, applies the factory's filter and shares each camera among
 * areas through the site's id map. It then publishes the site between BeginRebuild and EndRebuild.
 * UnloadData reverses this and deletes the site, which owns the area models and their row models.
 * The Find and Get methods answer from the loaded site and the area-node map.
 */
#include <Datawick/LogicModel.h>

#include "ModelRegistry.h"
#include "RowSupport.h"

#include <Datawick/CameraNickNameItem.h>
#include <Datawick/CameraRowsModel.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModelFactory.h>
#include <Datawick/ResourceKeeper.h>
#include <Datawick/ResourceListModel.h>

#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/IArea.h>
#include <tessel/ICamera.h>
#include <tessel/ICmsManager.h>

namespace Datawick {

CAreaModel::CAreaModel(std::shared_ptr<tessel::IArea> area, QObject* parent)
    : QObject(parent), m_area(std::move(area)), m_id(m_area ? details::ToQID(m_area->GetId()) : kNoID)
{
}

CAreaModel::~CAreaModel() = default;

void CAreaModel::GetAllCameras(std::vector<tessel::ICamera*>& cameras) const
{
    // Appends to the caller's vector without clearing it.
    cameras.insert(cameras.end(), m_cameras.begin(), m_cameras.end());
}

QList<CCameraListModel*> CAreaModel::GetAllCameraListModels() const
{
    QList<CCameraListModel*> lists;
    if (m_pCameraList)
        lists.append(m_pCameraList);
    return lists;
}

QAbstractItemModel* CAreaModel::GetCameraRows() const
{
    // Computed rows come first. LoadData never builds both kinds for one area, because no camera
    // factory is made when rows are computed.
    if (m_pCameraRows)
        return m_pCameraRows;
    return m_pCameraList;
}

// Adds nothing: these areas have no sub-area models.
void CAreaModel::GetAllAreaModels(std::vector<CAreaModel*>&) const {}

CSiteLogicModel::CSiteLogicModel(QID siteId, QObject* parent) : QObject(parent), m_id(siteId) {}

CSiteLogicModel::~CSiteLogicModel()
{
    // Rows first: they hold the camera interfaces the site shares out.
    qDeleteAll(m_areas);
}

void CSiteLogicModel::GetAllCameras(std::vector<tessel::ICamera*>& cameras) const
{
    cameras.insert(cameras.end(), m_cameraOrder.begin(), m_cameraOrder.end());
}

void CSiteLogicModel::GetAllAreaModels(std::vector<CAreaModel*>& areas) const
{
    areas.insert(areas.end(), m_areas.begin(), m_areas.end());
}

CLogicModel::CLogicModel(const LogicNodeParam& param, tessel::ICmsManager* cms, CLogicModelFactory* factory,
                         QObject* parent)
    : CResourceTreeModel(parent), m_param(param), m_pCms(cms), m_pFactory(factory)
{
    // Without a factory, a standard one is made with this model as its QObject parent.
    if (!m_pFactory)
        m_pFactory = new CStandardLogicModelFactory(this);
    details::LogicModels().insert(this);
    // Loads at once; a null manager or no current server leaves the model empty.
    LoadData();
}

CLogicModel::~CLogicModel()
{
    details::LogicModels().erase(this);
    UnloadData();
}

QID CLogicModel::GetLoadedSiteID() const
{
    return m_pSite ? m_pSite->GetSiteID() : kNoID;
}

void CLogicModel::UnloadData()
{
    // Nothing loaded: no rebuild is signalled.
    if (!m_pSite)
        return;
    BeginRebuild();
    ClearNodes();
    m_areaNodes.clear();
    m_pSiteNode = nullptr;
    CSiteLogicModel* site = m_pSite;
    m_pSite = nullptr;
    EndRebuild();
    // Deleted after EndRebuild, so the row models the site owns are still alive when the rebuild
    // is announced.
    delete site; // its lists go with it
}

void CLogicModel::LoadData()
{
    tessel::CmsStruct cms;
    // No manager or no current server leaves whatever is loaded in place.
    if (!m_pCms || !m_pCms->GetCurrentCmsInfo(cms))
        return;
    // The same server already loaded is kept; only a change of server rebuilds.
    if (m_pSite && m_pSite->GetSiteID() == details::ToQID(cms.id))
        return;
    UnloadData();

    auto* site = new CSiteLogicModel(details::ToQID(cms.id), this);
    CLogicModelFilter* filter = m_pFactory ? m_pFactory->GetFilter() : nullptr;
    CStandardCameraModelFactory* cameraFactory = nullptr;
    // The camera mode is computed rows, item rows from the camera factory, or none. With
    // WithCameras true, computedCameraRows false and a factory that returns no sub-factory, both
    // withRows and withCameras are false, so the areas appear without cameras.
    const bool computed = m_param.WithCameras() && m_param.computedCameraRows;
    if (m_param.WithCameras() && m_pFactory && !computed)
        cameraFactory = m_pFactory->CreatCameraModelFactory();
    // When cameras are not requested, withCameras is still true: the camera interfaces are
    // gathered for lookups, but no rows are built.
    const bool withRows = m_param.WithCameras() && cameraFactory;
    // a null sub-factory leaves them out
    const bool withCameras = !m_param.WithCameras() || cameraFactory || computed;

    std::vector<tessel::IArea*> areas;
    m_pCms->GetRootAreas(areas, cms.id);
    tessel::ICmsManager* manager = m_pCms;
    for (tessel::IArea* raw : areas) {
        // Each area interface goes back to the manager through ReleaseArea when its last shared
        // owner goes, so a filtered area is released as soon as the loop moves on.
        std::shared_ptr<tessel::IArea> area(raw, [manager](tessel::IArea* p) { manager->ReleaseArea(p); });
        if (!area || (filter && filter->FilterArea(m_pCms, cms.id, area->GetId())))
            continue;
        auto* areaModel = new CAreaModel(area, site);
        site->m_areas.push_back(areaModel);
        if (!withCameras)
            continue;
        std::vector<int> ids;
        m_pCms->GetAreaCameraIds(ids, area->GetId());
        QList<QStandardItem*> rows;
        for (int id : ids) {
            if (filter && filter->FilterCamera(id))
                continue;
            // A camera found in several areas is acquired once and shared through the site's map.
            auto known = site->m_cameras.find(id);
            std::shared_ptr<tessel::ICamera> camera =
                known != site->m_cameras.end() ? known->second : CResourceKeeper::AcquireCamera(m_pCms, id);
            if (!camera)
                continue;
            if (withRows) {
                CCameraNickNameItem* row = cameraFactory->CreatCameraItem(camera.get());
                if (!row)
                    continue; // the sub-factory leaves it out
                rows.append(row);
            }
            // Added only once its row exists, so an area's camera list matches its rows.
            areaModel->m_cameras.push_back(camera.get());
            // The first sighting also fixes the camera's place in the site-wide order that
            // GetAllCameras returns.
            if (known == site->m_cameras.end()) {
                site->m_cameras.emplace(id, camera);
                site->m_cameraOrder.push_back(camera.get());
            }
        }
        // Camera events from either kind of row model are relayed through this model's
        // SignalCameraEvent.
        if (computed) {
            areaModel->m_pCameraRows = new CCameraRowsModel(areaModel->m_cameras, areaModel);
            connect(areaModel->m_pCameraRows, &CCameraRowsModel::SignalCameraEvent, this,
                    &CLogicModel::SignalCameraEvent);
        }
        if (withRows) {
            areaModel->m_pCameraList = new CCameraListModel(areaModel);
            areaModel->m_pCameraList->AppendRows(rows);
            connect(areaModel->m_pCameraList, &CCameraListModel::SignalCameraEvent, this,
                    &CLogicModel::SignalCameraEvent);
        }
    }
    // The new site is published in a single rebuild, after every area and row model is complete.
    BeginRebuild();
    m_pSite = site;
    // A non-empty param.text replaces the server's name as the site label.
    Build(site, m_param.text.isEmpty() ? CorvelGUIToolkit::ConvertToUnicode(cms.name) : m_param.text);
    EndRebuild();
}

void CLogicModel::Build(CSiteLogicModel* site, const QString& siteName)
{
    QHash<int, QVariant> siteData;
    siteData.insert(Qt::DisplayRole, siteName);
    siteData.insert(RoleNodeType, static_cast<unsigned>(NodeSite));
    siteData.insert(RoleSiteId, site->GetSiteID());
    siteData.insert(RoleItemIcon, details::ResourceIcon(details::Icon::Site));
    siteData.insert(RoleItemEnabled, true);
    // The site node sits under the root, and each area node under it is kept by area id for
    // GetAreaIndexByAreaID.
    m_pSiteNode = AddNode(Root(), siteData);
    for (CAreaModel* area : site->m_areas) {
        QHash<int, QVariant> areaData;
        areaData.insert(Qt::DisplayRole, CorvelGUIToolkit::ConvertToUnicode(area->GetArea()->GetName()));
        areaData.insert(RoleNodeType, static_cast<unsigned>(NodeArea));
        areaData.insert(RoleAreaId, area->GetAreaID());
        areaData.insert(RoleItemIcon, details::ResourceIcon(details::Icon::Area));
        areaData.insert(RoleItemEnabled, true);
        Node* node = AddNode(m_pSiteNode, areaData);
        m_areaNodes[area->GetAreaID()] = node;
        // An area with no camera rows stays a leaf.
        if (QAbstractItemModel* rows = area->GetCameraRows())
            Mount(node, rows);
    }
}

bool CLogicModel::GetAllCameras(std::vector<tessel::ICamera*>& cameras) const
{
    if (!m_pSite)
        return false;
    m_pSite->GetAllCameras(cameras);
    return true;
}

bool CLogicModel::GetAllCamerasByAreaID(std::vector<tessel::ICamera*>& cameras, QID areaId) const
{
    CAreaModel* area = FindAreaModelByAreaID(areaId);
    if (!area)
        return false;
    area->GetAllCameras(cameras);
    return true;
}

tessel::ICamera* CLogicModel::FindCameraByCameraID(QID cameraId) const
{
    if (!m_pSite || cameraId == kNoID)
        return nullptr;
    // Searches the site-wide map, so a camera from any area is found. The QID is narrowed to int
    // for the key.
    const auto it = m_pSite->m_cameras.find(static_cast<int>(cameraId));
    return it == m_pSite->m_cameras.end() ? nullptr : it->second.get();
}

tessel::ICamera* CLogicModel::FindCameraByCmsIDAndCameraID(QID cameraId, QID cmsId) const
{
    // Only the one loaded site can match, and any other cms id gives null.
    return GetLoadedSiteID() == cmsId ? FindCameraByCameraID(cameraId) : nullptr;
}

tessel::ICamera* CLogicModel::FindCameraByCameraIndex(const QModelIndex& index) const
{
    // Only camera rows resolve; site and area rows give null.
    if (!index.isValid() || index.data(RoleNodeType).toUInt() != NodeCamera)
        return nullptr;
    return FindCameraByCameraID(index.data(RoleCameraId).toUInt());
}

CAreaModel* CLogicModel::FindAreaModelByAreaID(QID areaId) const
{
    if (!m_pSite)
        return nullptr;
    for (CAreaModel* area : m_pSite->m_areas)
        if (area->GetAreaID() == areaId)
            return area;
    return nullptr;
}

CSiteLogicModel* CLogicModel::FindLogicModelBySiteID(QID siteId) const
{
    return m_pSite && m_pSite->GetSiteID() == siteId ? m_pSite : nullptr;
}

QModelIndex CLogicModel::GetSiteIndexBySiteID(QID siteId) const
{
    return FindLogicModelBySiteID(siteId) ? IndexOf(m_pSiteNode) : QModelIndex();
}

QModelIndex CLogicModel::GetAreaIndexByAreaID(QID areaId) const
{
    const auto it = m_areaNodes.find(areaId);
    return it == m_areaNodes.end() ? QModelIndex() : IndexOf(it->second);
}

QModelIndex CLogicModel::GetCameraIndexByCameraID(QID cameraId) const
{
    if (!m_pSite)
        return QModelIndex();
    for (CAreaModel* area : m_pSite->m_areas) {
        const QModelIndex row = CameraIndexInArea(area, cameraId);
        if (row.isValid())
            return row;
    }
    return QModelIndex();
}

QModelIndex CLogicModel::CameraIndexInArea(const CAreaModel* area, QID cameraId) const
{
    // Computed rows are searched by camera id, and item rows through the camera's item, whose
    // row() is its place in the list.
    if (area->m_pCameraRows) {
        const int row = area->m_pCameraRows->RowOf(cameraId);
        return row < 0 ? QModelIndex() : IndexOfListRow(area->m_pCameraRows, row);
    }
    if (!area->m_pCameraList)
        return QModelIndex();
    CCameraNickNameItem* row = area->m_pCameraList->FindItemByCameraID(cameraId);
    return row ? IndexOfListRow(area->m_pCameraList, row->row()) : QModelIndex();
}

QModelIndex CLogicModel::GetCameraIndexByAreaIDAndCameraID(QID areaId, QID cameraId) const
{
    // kNoID as the area searches every area, and the first match wins.
    if (areaId == kNoID)
        return GetCameraIndexByCameraID(cameraId);
    CAreaModel* area = FindAreaModelByAreaID(areaId);
    return area ? CameraIndexInArea(area, cameraId) : QModelIndex();
}

void CLogicModel::UpdateSiteState(const tessel::ICmsObserver::Param& param)
{
    UpdateUiSiteStateChanged(param);
}

void CLogicModel::UpdateUiSiteStateChanged(const tessel::ICmsObserver::Param& param)
{
    const QModelIndex site = GetSiteIndexBySiteID(details::ToQID(param.cmsId));
    // Only the site row is refreshed, and only when the notice is for the loaded server.
    if (site.isValid())
        emit dataChanged(site, site);
}

} // namespace Datawick

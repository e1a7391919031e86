/*
 * Builds the physical resource tree of the current site: encoding devices, stream media servers,
 * central storage (storage servers, CVRs, NVRs), park event servers and the alarm inputs of each
 * device. Each CPhysicalModel joins the shared physical-model set and loads when it is
 * constructed. LoadData asks the CMS for the current site; if that differs from the loaded one, it
 * discards the old CSitePhysicalModel and fills a new one with flat list models whose rows come
 * from the sub-factories of CPhysicalModelFactory. It then adds group nodes and mounts those lists
 * under them. The site object owns the lists as Qt children and holds each fetched interface in a
 * shared pointer whose deleter releases it, so the raw pointers the getters hand out are valid
 * only while that site stays loaded.
 */
#include <Datawick/PhysicalModel.h>

#include "ModelRegistry.h"
#include "RowSupport.h"

#include <Datawick/EncodeDeviceNickNameItem.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/PhysicalModelFactory.h>
#include <Datawick/ResourceKeeper.h>
#include <Datawick/ResourceListModel.h>
#include <Datawick/ServerNickNameItems.h>

#include <CorvelGUIToolkit/StandardItem.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/IAlarmInput.h>
#include <tessel/ICVRServerManager.h>
#include <tessel/ICmsManager.h>
#include <tessel/IEncDevice.h>
#include <tessel/IEncDeviceManager.h>
#include <tessel/INVRServerManager.h>
#include <tessel/IPESManager.h>
#include <tessel/ISMSManager.h>
#include <tessel/IStorageServerManager.h>

namespace Datawick {

namespace {

// Lists one server kind: each server (by its record, as every manager
// answers those) shared with the manager's release, a row from the
// sub-factory (a null row leaves the server out).
template <class Record, class Manager, class Server, class Row>
CResourceListModel* ListServers(Manager* manager, Row* (*create)(void*, Server*), void* factory,
                                CSitePhysicalModel* site, std::vector<std::shared_ptr<void>>& keep,
                                std::vector<Server*>* order = nullptr)
{
    std::vector<Record> records;
    // A null manager or a failed struct query yields no list; Build still adds the group node but
    // mounts nothing under it.
    if (!manager || !manager->GetAllServerStructs(records))
        return nullptr;
    auto* list = new CResourceListModel(site);
    QList<QStandardItem*> rows;
    // Servers are fetched for the site being built, whose id is narrowed to the int the manager
    // takes.
    const int cmsId = static_cast<int>(site->GetSiteID());
    for (const Record& record : records) {
        // Each server is wrapped with a deleter that hands it back to the manager's ReleaseServer.
        std::shared_ptr<Server> server = CResourceKeeper::Share<Server>(
            manager->GetServer(cmsId, record.serverId), [manager](Server* p) { manager->ReleaseServer(p); });
        if (!server)
            continue;
        Row* row = create(factory, server.get());
        // A refused row keeps the server out of keep, so its shared pointer drops at the end of
        // this pass.
        if (!row)
            continue;
        rows.append(row);
        // keep holds the servers for the site's lifetime, while the row gets only the raw pointer.
        keep.push_back(server);
        if (order)
            order->push_back(server.get());
    }
    // Rows are appended in one batch after the loop.
    list->AppendRows(rows);
    return list;
}

QHash<int, QVariant> GroupData(unsigned nodeType, const QString& caption, details::Icon icon)
{
    QHash<int, QVariant> data;
    // Every group node carries a caption, a node type, an icon and an enabled flag; callers add
    // ids such as RoleSiteId afterwards.
    data.insert(Qt::DisplayRole, caption);
    data.insert(RoleNodeType, nodeType);
    data.insert(RoleItemIcon, details::ResourceIcon(icon));
    data.insert(RoleItemEnabled, true);
    return data;
}

} // namespace

CSitePhysicalModel::CSitePhysicalModel(QID siteId, QObject* parent) : QObject(parent), m_id(siteId) {}

CSitePhysicalModel::~CSitePhysicalModel()
{
    // The lists and their rows go before the interfaces they read.
    const QObjectList lists = children();
    // The child list is copied first because each deletion changes children().
    qDeleteAll(lists);
}

CPhysicalModel::CPhysicalModel(const PhysicalModelParam& param, tessel::ICmsManager* cms,
                               CPhysicalModelFactory* factory, QObject* parent)
    : CResourceTreeModel(parent), m_param(param), m_pCms(cms), m_pFactory(factory)
{
    // Without a given factory the model creates one and owns it as a Qt child.
    if (!m_pFactory)
        m_pFactory = new CPhysicalModelFactory(this);
    // Registered before the first load so the data-manager calls in LogicModels.cpp reach it.
    details::PhysicalModels().insert(this);
    LoadData();
}

CPhysicalModel::~CPhysicalModel()
{
    // Leaves the registry before unloading, so a data-manager walk in progress skips it.
    details::PhysicalModels().erase(this);
    UnloadData();
}

QID CPhysicalModel::GetLoadedSiteID() const
{
    return m_pSite ? m_pSite->GetSiteID() : kNoID;
}

void CPhysicalModel::UnloadData()
{
    // Nothing loaded: no rebuild is signalled.
    if (!m_pSite)
        return;
    BeginRebuild();
    ClearNodes();
    CSitePhysicalModel* site = m_pSite;
    m_pSite = nullptr;
    EndRebuild();
    // The site is deleted only after EndRebuild, once no node of the tree refers to its lists.
    delete site; // its lists go with it; their watchers hear of it
}

void CPhysicalModel::LoadData()
{
    tessel::CmsStruct cms;
    // No CMS, or no current site: whatever is loaded stays.
    if (!m_pCms || !m_pCms->GetCurrentCmsInfo(cms))
        return;
    // The same site is already loaded, so nothing is redone; SwitchSite relies on this for models
    // that did not change site.
    if (m_pSite && m_pSite->GetSiteID() == details::ToQID(cms.id))
        return;
    UnloadData();
    // The new site is filled completely before it is published in m_pSite, so the rebuild bracket
    // covers only the swap and the tree build.
    auto* site = new CSitePhysicalModel(details::ToQID(cms.id), this);
    LoadEncDevices(site, cms.id);
    LoadServers(site);
    LoadAlarmInputs(site, cms.id);
    BeginRebuild();
    m_pSite = site;
    Build(site, CorvelGUIToolkit::ConvertToUnicode(cms.name));
    EndRebuild();
}

void CPhysicalModel::LoadEncDevices(CSitePhysicalModel* site, int)
{
    const auto& kind = m_param.encDevice;
    // Kind excluded or no manager: m_pEncDevices stays null and Build mounts nothing for devices.
    if (!kind.include || !kind.manager)
        return;
    CEncDeviceModelFactory* factory = m_pFactory->CreatEncDeviceModelFactory();
    if (!factory)
        return;
    std::vector<tessel::EncDeviceStruct> records;
    // An empty struct list yields an empty list model.
    kind.manager->GetEncDeviceStructList(records);
    site->m_pEncDevices = new CEncDeviceListModel(site);
    QList<QStandardItem*> rows;
    for (const tessel::EncDeviceStruct& record : records) {
        // Devices are deleted, not released through the manager, when their last holder goes.
        std::shared_ptr<tessel::IEncDevice> device = CResourceKeeper::Share<tessel::IEncDevice>(
            kind.manager->GetEncDevice(record.deviceId), [](tessel::IEncDevice* p) { delete p; });
        if (!device)
            continue;
        CEncodeDeviceNickNameItem* row = factory->CreatEncDeviceItem(device.get());
        if (!row)
            continue;
        rows.append(row);
        // m_interfaces keeps the device alive, and m_devices keeps the order GetAllEncodeDevices
        // returns.
        site->m_interfaces.push_back(device);
        site->m_devices.push_back(device.get());
    }
    site->m_pEncDevices->AppendRows(rows);
}

void CPhysicalModel::LoadServers(CSitePhysicalModel* site)
{
    auto& keep = site->m_interfaces;
    const auto& sms = m_param.streamMediaServer;
    if (sms.include && sms.manager) {
        if (CStreamMediaServerModelFactory* factory = m_pFactory->CreatStreamMediaServerModelFactory())
            site->m_pStreamMediaServers = ListServers<tessel::StreamMediaServerStruct, tessel::ISMSManager, tessel::IStreamMediaServer,
                                                      CStreamMediaServerNickNameItem>(
                sms.manager,
                [](void* f, tessel::IStreamMediaServer* s) {
                    // The sub-factory travels as void* and is cast back here; it must be the
                    // CStreamMediaServerModelFactory passed as factory below.
                    return static_cast<CStreamMediaServerModelFactory*>(f)->CreatStreamMediaServerItem(s);
                },
                factory, site, keep, &site->m_streamMediaServers);
    }
    const auto& central = m_param.centralStorage;
    // Central storage gets its factory only if at least one of its three kinds is both included
    // and has a manager.
    const bool anyStorage = (central.storageServer.include && central.storageServer.manager) ||
                            (central.cvr.include && central.cvr.manager) || (central.nvr.include && central.nvr.manager);
    if (anyStorage) {
        if (CCentralStorageServerModelFactory* factory = m_pFactory->CreatCentralStorageServerModelFactory()) {
            // Each kind is then checked for include alone; a null manager still makes ListServers
            // return null.
            if (central.storageServer.include)
                site->m_pStorageServers =
                    ListServers<tessel::StorageServerStruct, tessel::IStorageServerManager, tessel::IStorageServer, CStorageServerNickNameItem>(
                        central.storageServer.manager,
                        [](void* f, tessel::IStorageServer* s) {
                            return static_cast<CCentralStorageServerModelFactory*>(f)->CreatStorageServerItem(s);
                        },
                        factory, site, keep, &site->m_storageServers);
            // CVRs and NVRs get no order vector; GetAllCVRItems and GetAllNVRItems read their rows
            // from the list instead.
            if (central.cvr.include)
                site->m_pCVRs = ListServers<tessel::CVRServerStruct, tessel::ICVRServerManager, tessel::ICVRServer, CCVRNickNameItem>(
                    central.cvr.manager,
                    [](void* f, tessel::ICVRServer* s) {
                        return static_cast<CCentralStorageServerModelFactory*>(f)->CreatCVRItem(s);
                    },
                    factory, site, keep);
            if (central.nvr.include)
                site->m_pNVRs = ListServers<tessel::NVRServerStruct, tessel::INVRServerManager, tessel::INVRServer, CNVRNickNameItem>(
                    central.nvr.manager,
                    [](void* f, tessel::INVRServer* s) {
                        return static_cast<CCentralStorageServerModelFactory*>(f)->CreatNVRItem(s);
                    },
                    factory, site, keep);
        }
    }
    const auto& pes = m_param.parkEventServer;
    // Park event servers follow the same pattern, with no order vector.
    if (pes.include && pes.manager) {
        if (CParkEventServerModelFactory* factory = m_pFactory->CreatParkEventServerModelFactory())
            site->m_pParkEventServers =
                ListServers<tessel::ParkEventServerStruct, tessel::IPESManager, tessel::IParkEventServer, CParkEventServerNickNameItem>(
                    pes.manager,
                    [](void* f, tessel::IParkEventServer* s) {
                        return static_cast<CParkEventServerModelFactory*>(f)->CreatParkEventServerItem(s);
                    },
                    factory, site, keep);
    }
}

void CPhysicalModel::LoadAlarmInputs(CSitePhysicalModel* site, int cmsId)
{
    const auto& kind = m_param.alarmInput;
    // The CMS is needed too, since alarm inputs are asked of it, not of the device manager.
    if (!kind.include || !kind.manager || !m_pCms)
        return;
    CEncDeviceModelFactory* factory = m_pFactory->CreatEncDeviceModelFactory();
    if (!factory)
        return;
    std::vector<tessel::EncDeviceStruct> devices;
    kind.manager->GetEncDeviceStructList(devices);
    // Copied for the deleter so that releasing an input does not go through this model.
    tessel::ICmsManager* cms = m_pCms;
    for (const tessel::EncDeviceStruct& device : devices) {
        std::vector<tessel::AlarmInputStruct> records;
        // Devices without alarm inputs, or whose query fails, get no entry and no tree node.
        if (!m_pCms->GetDeviceAlarmInputStructs(records, device.deviceId, cmsId) || records.empty())
            continue;
        CSitePhysicalModel::AlarmInputs entry;
        entry.deviceName = CorvelGUIToolkit::ConvertToUnicode(device.name);
        // The list is created before any row, so a device whose inputs are all refused still gets
        // an empty node.
        entry.list = new CResourceListModel(site);
        QList<QStandardItem*> rows;
        for (const tessel::AlarmInputStruct& record : records) {
            std::shared_ptr<tessel::IAlarmInput> input = CResourceKeeper::Share<tessel::IAlarmInput>(
                m_pCms->GetAlarmInput(record.alarmInputId), [cms](tessel::IAlarmInput* p) { cms->ReleaseAlarmInput(p); });
            if (!input)
                continue;
            CorvelGUIToolkit::CStandardItem* row = factory->CreatAlarmInputItem(input.get());
            if (!row)
                continue;
            rows.append(row);
            site->m_interfaces.push_back(input);
            entry.inputs.push_back(input.get());
        }
        entry.list->AppendRows(rows);
        // emplace leaves an existing entry unchanged when a device id repeats.
        site->m_alarmInputs.emplace(device.deviceId, std::move(entry));
        // m_alarmInputs is looked up by id; this vector keeps the device list's order for Build
        // and GetAllAlarmInputs.
        site->m_alarmDeviceOrder.push_back(device.deviceId);
    }
}

void CPhysicalModel::Build(CSitePhysicalModel* site, const QString& siteName)
{
    Node* top = Root();
    // With bShowSite a site node, carrying the site id, is the parent of all groups; otherwise
    // they hang from the root.
    if (m_param.bShowSite) {
        QHash<int, QVariant> data = GroupData(NodeSite, siteName, details::Icon::Site);
        data.insert(RoleSiteId, site->GetSiteID());
        top = AddNode(Root(), data);
    }
    // A kind without a manager gets no node; one with a manager that is excluded, or whose list is
    // null, gets an empty group node.
    const auto group = [this, top](const auto& kind, unsigned nodeType, QStandardItemModel* list) {
        if (!kind.manager)
            return;
        Node* node = AddNode(top, GroupData(nodeType, kind.caption, nodeType == NodeEncDeviceGroup
                                                                        ? details::Icon::Device
                                                                        : details::Icon::Server));
        if (kind.include && list)
            Mount(node, list);
    };
    group(m_param.encDevice, NodeEncDeviceGroup, site->m_pEncDevices);
    group(m_param.streamMediaServer, NodeStreamMediaServerGroup, site->m_pStreamMediaServers);
    const auto& central = m_param.centralStorage;
    // Included storage kinds get separate groups. When none is included but some manager is set,
    // e.g. only cvr.manager, one unmounted NodeCentralStorageGroup node with central.caption
    // stands for all three.
    if (central.storageServer.include || central.cvr.include || central.nvr.include) {
        if (central.storageServer.include)
            group(central.storageServer, NodeStorageServerGroup, site->m_pStorageServers);
        if (central.cvr.include)
            group(central.cvr, NodeCVRGroup, site->m_pCVRs);
        if (central.nvr.include)
            group(central.nvr, NodeNVRGroup, site->m_pNVRs);
    } else if (central.storageServer.manager || central.cvr.manager || central.nvr.manager) {
        AddNode(top, GroupData(NodeCentralStorageGroup, central.caption, details::Icon::Server));
    }
    group(m_param.parkEventServer, NodeParkEventServerGroup, site->m_pParkEventServers);
    // Alarm-input devices come after the server groups, one node per device in fetch order, each
    // mounting that device's list.
    for (int deviceId : site->m_alarmDeviceOrder) {
        // Every id here was emplaced by LoadAlarmInputs, so the lookup finds an entry.
        CSitePhysicalModel::AlarmInputs& inputs = site->m_alarmInputs[deviceId];
        QHash<int, QVariant> data = GroupData(NodeAlarmInputDevice, inputs.deviceName, details::Icon::Device);
        data.insert(RoleEncDeviceId, details::ToQID(deviceId));
        Mount(AddNode(top, data), inputs.list);
    }
}

CSitePhysicalModel* CPhysicalModel::FindSiteModelBySiteID(QID siteId) const
{
    // Only the loaded site can be found; any other id gives null even if the CMS knows it.
    return m_pSite && m_pSite->GetSiteID() == siteId ? m_pSite : nullptr;
}

CEncDeviceListModel* CPhysicalModel::FindChildEncDeviceListModelBySiteID(QID siteId) const
{
    CSitePhysicalModel* site = FindSiteModelBySiteID(siteId);
    return site ? site->m_pEncDevices : nullptr;
}

CResourceListModel* CPhysicalModel::FindChildSMSListModelBySiteID(QID siteId) const
{
    CSitePhysicalModel* site = FindSiteModelBySiteID(siteId);
    return site ? site->m_pStreamMediaServers : nullptr;
}

CResourceListModel* CPhysicalModel::FindChildStorageServerListModelBySiteID(QID siteId) const
{
    CSitePhysicalModel* site = FindSiteModelBySiteID(siteId);
    return site ? site->m_pStorageServers : nullptr;
}

CResourceListModel* CPhysicalModel::FindChildCVRListModelBySiteID(QID siteId) const
{
    CSitePhysicalModel* site = FindSiteModelBySiteID(siteId);
    return site ? site->m_pCVRs : nullptr;
}

CResourceListModel* CPhysicalModel::FindChildNVRListModelBySiteID(QID siteId) const
{
    CSitePhysicalModel* site = FindSiteModelBySiteID(siteId);
    return site ? site->m_pNVRs : nullptr;
}

CResourceListModel* CPhysicalModel::FindChildPESListModelBySiteID(QID siteId) const
{
    CSitePhysicalModel* site = FindSiteModelBySiteID(siteId);
    return site ? site->m_pParkEventServers : nullptr;
}

bool CPhysicalModel::GetAllEncodeDevices(std::vector<tessel::IEncDevice*>& devices) const
{
    if (!m_pSite)
        return false;
    // Appends to the caller's vector without clearing it; the same holds for the other getters.
    devices.insert(devices.end(), m_pSite->m_devices.begin(), m_pSite->m_devices.end());
    return true;
}

bool CPhysicalModel::GetAllStreamMediaServers(std::vector<tessel::IStreamMediaServer*>& servers) const
{
    if (!m_pSite)
        return false;
    servers.insert(servers.end(), m_pSite->m_streamMediaServers.begin(), m_pSite->m_streamMediaServers.end());
    return true;
}

bool CPhysicalModel::GetAllStorageServers(std::vector<tessel::IStorageServer*>& servers) const
{
    if (!m_pSite)
        return false;
    servers.insert(servers.end(), m_pSite->m_storageServers.begin(), m_pSite->m_storageServers.end());
    return true;
}

bool CPhysicalModel::GetAllCVRItems(std::vector<CAbstractCVRItem*>& items) const
{
    if (!m_pSite)
        return false;
    // Rows that are not CAbstractCVRItem are skipped; a null list still returns true with nothing
    // added.
    if (CResourceListModel* list = m_pSite->m_pCVRs)
        for (int row = 0; row < list->rowCount(); ++row)
            if (auto* item = dynamic_cast<CAbstractCVRItem*>(list->item(row)))
                items.push_back(item);
    return true;
}

bool CPhysicalModel::GetAllNVRItems(std::vector<CAbstractNVRItem*>& items) const
{
    if (!m_pSite)
        return false;
    if (CResourceListModel* list = m_pSite->m_pNVRs)
        for (int row = 0; row < list->rowCount(); ++row)
            if (auto* item = dynamic_cast<CAbstractNVRItem*>(list->item(row)))
                items.push_back(item);
    return true;
}

bool CPhysicalModel::GetAllAlarmInputs(std::vector<tessel::IAlarmInput*>& inputs, QID siteId) const
{
    // The site id must match the loaded one; every device's inputs are then appended in device
    // order.
    if (!FindSiteModelBySiteID(siteId))
        return false;
    for (int deviceId : m_pSite->m_alarmDeviceOrder) {
        const auto& entry = m_pSite->m_alarmInputs.at(deviceId);
        inputs.insert(inputs.end(), entry.inputs.begin(), entry.inputs.end());
    }
    return true;
}

bool CPhysicalModel::GetEncodeAlarmInputListModelByDeviceID(std::vector<tessel::IAlarmInput*>& inputs,
                                                            QID deviceId) const
{
    if (!m_pSite)
        return false;
    // The QID is narrowed to int to match the keys stored from deviceId; an unknown device returns
    // false.
    const auto it = m_pSite->m_alarmInputs.find(static_cast<int>(deviceId));
    if (it == m_pSite->m_alarmInputs.end())
        return false;
    inputs.insert(inputs.end(), it->second.inputs.begin(), it->second.inputs.end());
    return true;
}

} // namespace Datawick

#pragma once

#include <Datawick/Export.h>
#include <Datawick/QID.h>
#include <Datawick/ResourceTreeModel.h>

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace tessel {
class IAlarmInput;
class ICVRServerManager;
class ICmsManager;
class IEncDevice;
class IEncDeviceManager;
class INVRServerManager;
class IPESManager;
class ISMSManager;
class IStorageServer;
class IStorageServerManager;
class IStreamMediaServer;
} // namespace tessel

namespace Datawick {

class CAbstractCVRItem;
class CAbstractNVRItem;
class CEncDeviceListModel;
class CPhysicalModelFactory;
class CResourceListModel;

// One kind of a physical model: its manager, the caption of its group node
// and whether its resources are listed. A kind with a manager has a group
// node; an included kind also its rows and its site list.
template <class Manager>
struct PhysicalKindParam {
    Manager* manager = nullptr;
    QString caption;
    bool include = false;
};

// Switches of a physical model. The first option puts the site on top (node
// type 20, its id in role 437); without it the groups are the top nodes.
// The central storage kinds show one group each when included, else
// together as one node (53) under the central storage caption.
struct DATAWICK_API PhysicalModelParam {
    bool bShowSite = false;
    PhysicalKindParam<tessel::IEncDeviceManager> encDevice;      // group 30, devices 31
    PhysicalKindParam<tessel::ISMSManager> streamMediaServer;    // group 50, servers 51
    struct {
        QString caption;
        PhysicalKindParam<tessel::IStorageServerManager> storageServer; // group 54, servers 55
        PhysicalKindParam<tessel::ICVRServerManager> cvr;               // group 57, CVRs 58
        PhysicalKindParam<tessel::INVRServerManager> nvr;               // group 59, NVRs 60
    } centralStorage;
    PhysicalKindParam<tessel::IPESManager> parkEventServer;      // group 80, servers 81
    // Alarm inputs (33) under their encoding devices (34), read through the
    // encoding-device manager and the central-server manager; no group node.
    PhysicalKindParam<tessel::IEncDeviceManager> alarmInput;
};

// One site of a physical model: its lists of rows, one per included kind,
// and the alarm inputs of its devices. Deleting it deletes its lists.
class DATAWICK_API CSitePhysicalModel : public QObject {
    Q_OBJECT

public:
    CSitePhysicalModel(QID siteId, QObject* parent);
    ~CSitePhysicalModel() override;

    QID GetSiteID() const { return m_id; }
    CEncDeviceListModel* GetEncDeviceListModel() const { return m_pEncDevices; }
    CResourceListModel* GetSMSListModel() const { return m_pStreamMediaServers; }
    CResourceListModel* GetStorageServerListModel() const { return m_pStorageServers; }
    CResourceListModel* GetCVRListModel() const { return m_pCVRs; }
    CResourceListModel* GetNVRListModel() const { return m_pNVRs; }
    CResourceListModel* GetPESListModel() const { return m_pParkEventServers; }

private:
    friend class CPhysicalModel;

    struct AlarmInputs {
        QString deviceName;
        CResourceListModel* list = nullptr;
        std::vector<tessel::IAlarmInput*> inputs;
    };

    QID m_id;
    CEncDeviceListModel* m_pEncDevices = nullptr;
    CResourceListModel* m_pStreamMediaServers = nullptr;
    CResourceListModel* m_pStorageServers = nullptr;
    CResourceListModel* m_pCVRs = nullptr;
    CResourceListModel* m_pNVRs = nullptr;
    CResourceListModel* m_pParkEventServers = nullptr;
    std::map<int, AlarmInputs> m_alarmInputs; // by device id, in device order
    std::vector<int> m_alarmDeviceOrder;
    std::vector<std::shared_ptr<void>> m_interfaces; // every interface handed out
    std::vector<tessel::IEncDevice*> m_devices;
    std::vector<tessel::IStreamMediaServer*> m_streamMediaServers;
    std::vector<tessel::IStorageServer*> m_storageServers;
};

// The tree of the current central server's devices and servers by kind, with
// one list of rows per included kind and site (the health tables show those
// lists). Loaded when built, when the console loads its resources or switches
// site; dropped, with its lists, when the console unloads them. GUI thread only.
class DATAWICK_API CPhysicalModel : public CResourceTreeModel {
    Q_OBJECT

public:
    // A null factory gives plain rows.
    CPhysicalModel(const PhysicalModelParam& param, tessel::ICmsManager* cms,
                   CPhysicalModelFactory* factory = nullptr, QObject* parent = nullptr);
    ~CPhysicalModel() override;

    CSitePhysicalModel* FindSiteModelBySiteID(QID siteId) const;
    CEncDeviceListModel* FindChildEncDeviceListModelBySiteID(QID siteId) const;
    CResourceListModel* FindChildSMSListModelBySiteID(QID siteId) const;
    CResourceListModel* FindChildStorageServerListModelBySiteID(QID siteId) const;
    CResourceListModel* FindChildCVRListModelBySiteID(QID siteId) const;
    CResourceListModel* FindChildNVRListModelBySiteID(QID siteId) const;
    CResourceListModel* FindChildPESListModelBySiteID(QID siteId) const;

    // Each fills the vector (appending) and answers false only when no site
    // is loaded (or, by id, when the site or device is not the model's); a
    // kind the model leaves out gives nothing and true.
    bool GetAllEncodeDevices(std::vector<tessel::IEncDevice*>& devices) const;
    bool GetAllStreamMediaServers(std::vector<tessel::IStreamMediaServer*>& servers) const;
    bool GetAllStorageServers(std::vector<tessel::IStorageServer*>& servers) const;
    bool GetAllCVRItems(std::vector<CAbstractCVRItem*>& items) const;
    bool GetAllNVRItems(std::vector<CAbstractNVRItem*>& items) const;
    bool GetAllAlarmInputs(std::vector<tessel::IAlarmInput*>& inputs, QID siteId) const;
    bool GetEncodeAlarmInputListModelByDeviceID(std::vector<tessel::IAlarmInput*>& inputs, QID deviceId) const;

    const PhysicalModelParam& GetParam() const { return m_param; }
    void LoadData();
    void UnloadData();
    QID GetLoadedSiteID() const;

private:
    void LoadEncDevices(CSitePhysicalModel* site, int cmsId);
    void LoadServers(CSitePhysicalModel* site);
    void LoadAlarmInputs(CSitePhysicalModel* site, int cmsId);
    void Build(CSitePhysicalModel* site, const QString& siteName);

    PhysicalModelParam m_param;
    tessel::ICmsManager* m_pCms;
    CPhysicalModelFactory* m_pFactory;
    CSitePhysicalModel* m_pSite = nullptr;
};

} // namespace Datawick

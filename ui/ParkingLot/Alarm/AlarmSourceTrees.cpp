/*
 * Builds the alarm search's source trees (parking lots, cameras by area, servers, alarm inputs,
 * encoding devices) and turns a chosen tree entry into decimal id strings. Each tree is made on
 * the first call of its accessor, parented to the owner, and kept until Clear() or the destructor
 * deletes it. CollectIds dispatches on the alarm kind and then on the entry's node type. It reads
 * only trees already built, so an entry from a tree never built or since cleared adds no ids. The
 * Filter and Search uses differ only for cameras and servers.
 */
#include "ui/ParkingLot/Alarm/AlarmSourceTrees.h"

#include "logical/Common/InterfaceSet.h"
#include "logical/ParkingLot/ParkingLotDataModel.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/ResMgrLogicModelFactory.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModel.h>
#include <Datawick/PhysicalModel.h>
#include <Datawick/ServerNickNameItems.h>
#include <tessel/IAlarmInput.h>
#include <tessel/ICamera.h>
#include <tessel/IEncDevice.h>
#include <tessel/IStorageServer.h>
#include <tessel/IStreamMediaServer.h>

#include <QCoreApplication>

#include <functional>
#include <set>
#include <unordered_set>

namespace ParkingLot {

namespace {

using namespace AlarmSourceKind;

// Appends the decimal id of every resource the getter hands out; false when
// the getter fails (the site's getters then hand out nothing).
template <class T, class Get, class Id>
bool AppendIds(Get get, Id id, std::vector<std::string>& ids)
{
    // Null resources are skipped. The id is read through std::invoke, so a member-function pointer
    // such as &tessel::ICamera::GetCameraId serves as `id`.
    std::vector<T*> resources;
    const bool ok = get(resources);
    for (T* resource : resources)
        if (resource)
            ids.push_back(std::to_string(std::invoke(id, resource)));
    // Returning the getter's success lets callers chain several getters with && so that one
    // failure skips the rest.
    return ok;
}

// Cameras whose object is gone answer -1: they name no camera to search.
void AppendLiveCameras(const std::vector<tessel::ICamera*>& cameras, std::vector<std::string>& ids,
                       std::unordered_set<int>* seen)
{
    for (tessel::ICamera* camera : cameras) {
        // A null camera also becomes -1 and is dropped with the gone ones.
        const int id = camera ? camera->GetCameraId() : -1;
        // With `seen`, ids 3, 5, 3 give "3", "5"; without it a repeated id is kept.
        if (id < 0 || (seen && !seen->insert(id).second))
            continue;
        ids.push_back(std::to_string(id));
    }
}

// A physical tree of the site, built the first time with what `fill` sets.
template <class Fill>
Datawick::CPhysicalModel* BuiltOnce(Datawick::CPhysicalModel*& tree, QObject* owner, bool showSite, Fill fill)
{
    // The tree is stored through the caller's member, so later calls return the same model and
    // `fill` never runs again until that member is reset to null.
    if (!tree) {
        CInterfaceSet& interfaces = CInterfaceSet::Instance();
        Datawick::PhysicalModelParam param;
        param.bShowSite = showSite;
        fill(param, interfaces);
        tree = new Datawick::CPhysicalModel(param, interfaces.GetCmsManager(), nullptr, owner);
    }
    return tree;
}

void AppendEntryId(const QModelIndex& entry, int role, std::vector<std::string>& ids)
{
    // A missing or non-numeric role value converts to 0, so "0" is pushed.
    ids.push_back(std::to_string(entry.data(role).toUInt()));
}

} // namespace

// `context` is the translation context of the server and alarm-input tree labels.
CAlarmSourceTrees::CAlarmSourceTrees(QObject* owner, const char* context) : m_pOwner(owner), m_context(context) {}

CAlarmSourceTrees::~CAlarmSourceTrees()
{
    Clear();
}

// Each pointer is nulled after its delete, so the accessors rebuild on their next call and
// CollectIds meanwhile finds no tree.
void CAlarmSourceTrees::Clear()
{
    // The camera tree before the factory it was built with.
    delete m_pCameraModel;
    m_pCameraModel = nullptr;
    delete m_pCameraModelFactory;
    m_pCameraModelFactory = nullptr;
    delete m_pAlarmInputModel;
    m_pAlarmInputModel = nullptr;
    delete m_pParkingLotModel;
    m_pParkingLotModel = nullptr;
    delete m_pDeviceModel;
    m_pDeviceModel = nullptr;
    delete m_pServerModel;
    m_pServerModel = nullptr;
}

// The root label "All" is translated in the "QObject" context, not in this object's context.
CParkingLotDataModel* CAlarmSourceTrees::ParkingLots()
{
    if (!m_pParkingLotModel)
        m_pParkingLotModel =
            new CParkingLotDataModel(true, true, false, QCoreApplication::translate("QObject", "All"), m_pOwner);
    return m_pParkingLotModel;
}

Datawick::CLogicModel* CAlarmSourceTrees::Cameras()
{
    // The factory must exist before the camera tree, which is built with it; it is kept across
    // calls just like the tree.
    if (!m_pCameraModelFactory)
        m_pCameraModelFactory = new CResMgrLogicModelFactory(m_pOwner);
    if (!m_pCameraModel) {
        Datawick::LogicNodeParam param;
        param.leading = {true, true, true};
        param.further[1] = true; // the cameras under their areas
        m_pCameraModel = new Datawick::CLogicModel(param, CInterfaceSet::Instance().GetCmsManager(),
                                                   m_pCameraModelFactory, m_pOwner);
    }
    return m_pCameraModel;
}

Datawick::CPhysicalModel* CAlarmSourceTrees::Servers()
{
    // The server tree has a site node and NVR, storage and stream media groups, but no CVR group.
    return BuiltOnce(m_pServerModel, m_pOwner, true, [this](Datawick::PhysicalModelParam& param, CInterfaceSet& set) {
        param.centralStorage.nvr = {set.GetNVRServerManager(), QCoreApplication::translate(m_context, "NVR Server"),
                                    true};
        param.centralStorage.storageServer = {set.GetStorageServerManager(),
                                              QCoreApplication::translate(m_context, "Storage Server"), true};
        param.streamMediaServer = {set.GetSMSManager(), QCoreApplication::translate(m_context, "Stream Media Servers"),
                                   true};
    });
}

Datawick::CPhysicalModel* CAlarmSourceTrees::AlarmInputs()
{
    return BuiltOnce(m_pAlarmInputModel, m_pOwner, true,
                     [this](Datawick::PhysicalModelParam& param, CInterfaceSet& set) {
                         param.alarmInput = {set.GetEncDeviceManager(),
                                             QCoreApplication::translate(m_context, "Alarm Input"), true};
                     });
}

Datawick::CPhysicalModel* CAlarmSourceTrees::EncodingDevices()
{
    // Unlike the other physical trees, this one has no site node.
    return BuiltOnce(m_pDeviceModel, m_pOwner, false, [](Datawick::PhysicalModelParam& param, CInterfaceSet& set) {
        param.encDevice = {set.GetEncDeviceManager(), QStringLiteral("Encoding Device"), true};
    });
}

void CAlarmSourceTrees::CollectIds(int kind, const QModelIndex& entry, AlarmSourceIds use,
                                   std::vector<std::string>& ids) const
{
    using namespace Datawick;
    // An entry whose node type matches no case below adds nothing.
    const unsigned type = entry.data(RoleNodeType).toUInt();
    switch (kind) {
    case kParkingLot:
        // A site entry stands for every parking lot the manager knows; the std::set gives its keys
        // sorted and without repeats.
        if (type == NodeSite) {
            // The answer says whether the set is empty: only the set counts.
            std::set<std::string> keys;
            CParkingMgr::Instance().GetAllKeys(keys);
            ids.insert(ids.end(), keys.begin(), keys.end());
        } else if (type == NodeParkingLot) {
            // A parking-lot entry carries its key in Qt::UserRole; it is passed on as UTF-8 bytes.
            ids.push_back(CorvelGUIToolkit::ConvertFromUnicode(entry.data(Qt::UserRole).toString(), "UTF-8"));
        }
        break;
    case kCamera:
        CollectCameraIds(type, entry, use, ids);
        break;
    case kServer:
        CollectServerIds(type, entry, use, ids);
        break;
    case kAlarmInput: {
        const CPhysicalModel* tree = m_pAlarmInputModel;
        const auto inputId = &tessel::IAlarmInput::GetAlarmInputId;
        if (!tree)
            break;
        // A site entry takes every input of that site id, a device entry the inputs of that
        // device, and an input entry its own id.
        if (type == NodeSite)
            AppendIds<tessel::IAlarmInput>(
                [tree, &entry](auto& v) { return tree->GetAllAlarmInputs(v, entry.data(RoleSiteId).toUInt()); },
                inputId, ids);
        else if (type == NodeAlarmInputDevice)
            AppendIds<tessel::IAlarmInput>(
                [tree, &entry](auto& v) {
                    return tree->GetEncodeAlarmInputListModelByDeviceID(v, entry.data(RoleEncDeviceId).toUInt());
                },
                inputId, ids);
        else if (type == NodeAlarmInput)
            AppendEntryId(entry, RoleAlarmInputId, ids);
        break;
    }
    case kDevice: {
        const CPhysicalModel* tree = m_pDeviceModel;
        if (!tree)
            break;
        // A site and the device group both stand for every encoding device in the tree.
        if (type == NodeSite || type == NodeEncDeviceGroup)
            AppendIds<tessel::IEncDevice>([tree](auto& v) { return tree->GetAllEncodeDevices(v); },
                                          &tessel::IEncDevice::GetDeviceId, ids);
        else if (type == NodeEncDevice)
            AppendEntryId(entry, RoleEncDeviceId, ids);
        break;
    }
    default: // linkage alarms name no source
        break;
    }
}

// Filter and Search both read the camera tree built by Cameras().
void CAlarmSourceTrees::CollectCameraIds(unsigned type, const QModelIndex& entry, AlarmSourceIds use,
                                         std::vector<std::string>& ids) const
{
    using namespace Datawick;
    const CLogicModel* tree = m_pCameraModel;
    if (!tree)
        return;
    // Filter keeps every non-null camera the getter returns, repeats and ids below zero included.
    // Search, below, drops ids below zero and, for a site, repeats.
    if (use == AlarmSourceIds::Filter) {
        const auto cameraId = &tessel::ICamera::GetCameraId;
        if (type == NodeSite)
            AppendIds<tessel::ICamera>([tree](auto& v) { return tree->GetAllCameras(v); }, cameraId, ids);
        else if (type == NodeArea)
            AppendIds<tessel::ICamera>(
                [tree, &entry](auto& v) { return tree->GetAllCamerasByAreaID(v, entry.data(RoleAreaId).toUInt()); },
                cameraId, ids);
        else if (type == NodeCamera)
            AppendEntryId(entry, RoleCameraId, ids);
        return;
    }
    std::vector<tessel::ICamera*> cameras;
    if (type == NodeSite) {
        // A camera under two areas counts once; a set keeps this linear.
        std::unordered_set<int> seen;
        // When the getter fails, no cameras are appended at all.
        if (tree->GetAllCameras(cameras)) {
            seen.reserve(cameras.size());
            AppendLiveCameras(cameras, ids, &seen);
        }
    } else if (type == NodeArea) {
        if (tree->GetAllCamerasByAreaID(cameras, entry.data(RoleAreaId).toUInt()))
            AppendLiveCameras(cameras, ids, nullptr);
    } else if (type == NodeCamera) {
        // An id the tree does not find adds nothing.
        if (tessel::ICamera* camera = tree->FindCameraByCameraID(entry.data(RoleCameraId).toUInt()))
            AppendLiveCameras({camera}, ids, nullptr);
    }
}

void CAlarmSourceTrees::CollectServerIds(unsigned type, const QModelIndex& entry, AlarmSourceIds use,
                                         std::vector<std::string>& ids) const
{
    using namespace Datawick;
    const CPhysicalModel* tree = m_pServerModel;
    if (!tree)
        return;
    // Each lambda appends to `ids` and returns the getter's success, so the site case can chain
    // them.
    const auto streamMediaServers = [tree, &ids] {
        return AppendIds<tessel::IStreamMediaServer>([tree](auto& v) { return tree->GetAllStreamMediaServers(v); },
                                                     &tessel::IStreamMediaServer::GetID, ids);
    };
    const auto storageServers = [tree, &ids] {
        return AppendIds<tessel::IStorageServer>([tree](auto& v) { return tree->GetAllStorageServers(v); },
                                                 &tessel::IStorageServer::GetID, ids);
    };
    const auto nvrs = [tree, &ids] {
        return AppendIds<CAbstractNVRItem>([tree](auto& v) { return tree->GetAllNVRItems(v); },
                                           &CAbstractNVRItem::GetNVRID, ids);
    };
    // A group the tree does not carry (the CVRs) gives none and lets the
    // collection go on.
    const auto cvrs = [tree, &ids] {
        return AppendIds<CAbstractCVRItem>([tree](auto& v) { return tree->GetAllCVRItems(v); },
                                           &CAbstractCVRItem::GetCVRID, ids);
    };
    switch (type) {
    case NodeSite:
        // A getter that fails ends the collection.
        if (use == AlarmSourceIds::Search)
            (void)(streamMediaServers() && storageServers() && nvrs() && cvrs());
        else
            (void)(streamMediaServers() && cvrs() && nvrs() && storageServers());
        break;
    case NodeStreamMediaServerGroup:
        // A group entry runs only its own getter, and its result is ignored.
        streamMediaServers();
        break;
    case NodeStorageServerGroup:
        storageServers();
        break;
    case NodeCVRGroup:
        cvrs();
        break;
    case NodeNVRGroup:
        nvrs();
        break;
    case NodeStreamMediaServer:
        // A single server entry carries its id in the role of its kind.
        AppendEntryId(entry, RoleStreamMediaServerId, ids);
        break;
    case NodeStorageServer:
        AppendEntryId(entry, RoleStorageServerId, ids);
        break;
    case NodeCVR:
        AppendEntryId(entry, RoleCVRId, ids);
        break;
    case NodeNVR:
        AppendEntryId(entry, RoleNVRId, ids);
        break;
    default:
        break;
    }
}

} // namespace ParkingLot

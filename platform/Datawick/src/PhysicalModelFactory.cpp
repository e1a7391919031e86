/*
 * Supplies the per-kind row factories used while the physical tree is built. CPhysicalModelFactory
 * creates one sub-factory per resource kind on first request and parents it to itself, so it is
 * reused across loads and deleted with the factory. Each sub-factory turns a non-null interface
 * into a new row item and returns null for null input. Alarm inputs get a plain CStandardItem
 * filled with node type, id, icon and enabled roles, while the other kinds use their nick-name
 * item classes.
 */
#include <Datawick/PhysicalModelFactory.h>

#include "RowSupport.h"

#include <Datawick/EncodeDeviceNickNameItem.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/ServerNickNameItems.h>

#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/IAlarmInput.h>

namespace Datawick {

CEncDeviceModelFactory::CEncDeviceModelFactory(QObject* parent) : QObject(parent) {}
CEncDeviceModelFactory::~CEncDeviceModelFactory() = default;

CEncodeDeviceNickNameItem* CEncDeviceModelFactory::CreatEncDeviceItem(tessel::IEncDevice* device)
{
    return device ? new CEncodeDeviceNickNameItem(device) : nullptr;
}

CorvelGUIToolkit::CStandardItem* CEncDeviceModelFactory::CreatAlarmInputItem(tessel::IAlarmInput* alarmInput)
{
    // Null input gives no row, which the tree builder skips.
    if (!alarmInput)
        return nullptr;
    // The displayed text is the input's name converted to Unicode.
    auto* row = new CorvelGUIToolkit::CStandardItem(CorvelGUIToolkit::ConvertToUnicode(alarmInput->GetAlarmInputName()));
    row->setData(static_cast<unsigned>(NodeAlarmInput), RoleNodeType);
    // The id is stored as a QID under RoleAlarmInputId, the same conversion Build uses for device
    // ids.
    row->setData(details::ToQID(alarmInput->GetAlarmInputId()), RoleAlarmInputId);
    row->setData(details::ResourceIcon(details::Icon::AlarmInput), RoleItemIcon);
    row->setData(true, RoleItemEnabled);
    return row;
}

CCentralStorageServerModelFactory::CCentralStorageServerModelFactory(QObject* parent) : QObject(parent) {}
CCentralStorageServerModelFactory::~CCentralStorageServerModelFactory() = default;

CStorageServerNickNameItem* CCentralStorageServerModelFactory::CreatStorageServerItem(tessel::IStorageServer* server)
{
    // The new item goes to the caller, who adds it to a list model.
    return server ? new CStorageServerNickNameItem(server) : nullptr;
}

CCVRNickNameItem* CCentralStorageServerModelFactory::CreatCVRItem(tessel::ICVRServer* server)
{
    return server ? new CCVRNickNameItem(server) : nullptr;
}

CNVRNickNameItem* CCentralStorageServerModelFactory::CreatNVRItem(tessel::INVRServer* server)
{
    return server ? new CNVRNickNameItem(server) : nullptr;
}

CStreamMediaServerModelFactory::CStreamMediaServerModelFactory(QObject* parent) : QObject(parent) {}
CStreamMediaServerModelFactory::~CStreamMediaServerModelFactory() = default;

CStreamMediaServerNickNameItem*
CStreamMediaServerModelFactory::CreatStreamMediaServerItem(tessel::IStreamMediaServer* server)
{
    return server ? new CStreamMediaServerNickNameItem(server) : nullptr;
}

CParkEventServerModelFactory::CParkEventServerModelFactory(QObject* parent) : QObject(parent) {}
CParkEventServerModelFactory::~CParkEventServerModelFactory() = default;

CParkEventServerNickNameItem* CParkEventServerModelFactory::CreatParkEventServerItem(tessel::IParkEventServer* server)
{
    return server ? new CParkEventServerNickNameItem(server) : nullptr;
}

CPhysicalModelFactory::CPhysicalModelFactory(QObject* parent) : QObject(parent) {}
CPhysicalModelFactory::~CPhysicalModelFactory() = default;

CEncDeviceModelFactory* CPhysicalModelFactory::CreatEncDeviceModelFactory()
{
    // Every call after the first returns this same object, parented to the factory.
    if (!m_pEncDevice)
        m_pEncDevice = new CEncDeviceModelFactory(this);
    return m_pEncDevice;
}

CCentralStorageServerModelFactory* CPhysicalModelFactory::CreatCentralStorageServerModelFactory()
{
    // One central storage factory serves storage servers, CVRs and NVRs alike.
    if (!m_pCentralStorage)
        m_pCentralStorage = new CCentralStorageServerModelFactory(this);
    return m_pCentralStorage;
}

CStreamMediaServerModelFactory* CPhysicalModelFactory::CreatStreamMediaServerModelFactory()
{
    if (!m_pStreamMedia)
        m_pStreamMedia = new CStreamMediaServerModelFactory(this);
    return m_pStreamMedia;
}

CParkEventServerModelFactory* CPhysicalModelFactory::CreatParkEventServerModelFactory()
{
    if (!m_pParkEvent)
        m_pParkEvent = new CParkEventServerModelFactory(this);
    return m_pParkEvent;
}

} // namespace Datawick

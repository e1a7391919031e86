#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterConditionWidget.h"

#include "ui_RTAlarmFilterConditionWidget.h"

#include "logical/Common/InterfaceSet.h"
#include "logical/ParkingLot/ParkingLotDataModel.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/ResMgrLogicModelFactory.h"

#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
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

#include <QStandardItemModel>

#include <functional>
#include <string>
#include <vector>

namespace ParkingLot {

namespace {

enum SourceType { kAll = -1, kParkingLot = 0, kCamera = 1, kServer = 2, kAlarmInput = 3, kDevice = 4, kLinkage = 5 };

struct SourceTypeItem {
    int code;
    const char* item;
    const char* field; // caption of the source field
};

constexpr SourceTypeItem kSourceTypes[] = {
    {kAll, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "All"), QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "All")},
    {kParkingLot, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "ParkingLot"), QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Parking Lot")},
    {kCamera, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Camera"), QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Camera")},
    {kServer, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Server"), QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Server")},
    {kAlarmInput, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Alarm Input"), QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Alarm Input")},
    {kDevice, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Device"), QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Device")},
    {kLinkage, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Linkage Alarm"), QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Module Alarm")},
};

struct AlarmTypeItem {
    int code;
    const char* caption;
    int sourceType; // offered under this source type and under All
};

constexpr AlarmTypeItem kAlarmTypes[] = {
    {60106, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Vehicle List Expired Alarm"), kParkingLot},
    {60107, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Vehicle List Alarm"), kParkingLot},
    {60108, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Insufficient Free Spaces Alarm"), kParkingLot},
    {60103, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Forbidden Period"), kParkingLot},
    {60105, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Parking Overstaying Alarm"), kParkingLot},
    {60104, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Parking After Closing Time Alarm"), kParkingLot},
    {10110, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Device Whitelist Alarm"), kCamera},
    {10111, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Device Blacklist Alarm"), kCamera},
    {10114, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "System Vehicle List Alarm"), kCamera},
    {10000, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Video Loss Alarm"), kCamera},
    {20000, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Alarm Input"), kAlarmInput},
    {50001, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Server Exception Alarm"), kServer},
    {50101, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Device Offline Alarm"), kDevice},
    {9100, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Function Module Alarm"), kLinkage},
};

const SourceTypeItem* FindSourceType(int code)
{
    for (const SourceTypeItem& item : kSourceTypes)
        if (item.code == code)
            return &item;
    return nullptr;
}

// Appends the decimal id of every resource the getter hands out, through
// the resource's id operation; false, nothing appended, when the getter fails.
template <class T, class Get, class Id>
bool AppendIds(Get get, Id id, QVector<std::string>& ids)
{
    std::vector<T*> resources;
    if (!get(resources))
        return false;
    for (T* resource : resources)
        if (resource)
            ids.append(std::to_string(std::invoke(id, resource)));
    return true;
}

} // namespace

CRTAlarmFilterConditionWidget::CRTAlarmFilterConditionWidget(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::RTAlarmFilterConditionWidgetUI)
{
    m_pUi->setupUi(this);
    SetCaption(m_pUi->label_AlarmSourceType, tr("Alarm Source"));
    SetCaption(m_pUi->label_AlarmSource, tr("All"));
    SetCaption(m_pUi->label_AlarmName, tr("Alarm Name"));
    SetCaption(m_pUi->label_AlarmType, tr("Alarm Type"));
    SetCaption(m_pUi->label_AlarmStatus, tr("Confirm Status"));
    SetCaption(m_pUi->label_AlarmLevel, tr("Alarm Level"));

    InitFilterItems();

    setAttribute(Qt::WA_StyledBackground, true);
    connect(m_pUi->m_pSearchBtn, &QPushButton::clicked, this, &CRTAlarmFilterConditionWidget::SignalSearchClicked);
    // The form resets itself before the page hears of the reset.
    connect(m_pUi->m_pResetBtn, &QPushButton::clicked, this, &CRTAlarmFilterConditionWidget::OnResetSearchConditions);
    connect(m_pUi->m_pResetBtn, &QPushButton::clicked, this, &CRTAlarmFilterConditionWidget::SignalResetClicked);
    disconnect(m_pUi->m_pAlarmSourceType, QOverload<int>::of(&QComboBox::currentIndexChanged), nullptr, nullptr);
    connect(m_pUi->m_pAlarmSourceType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CRTAlarmFilterConditionWidget::OnChangeSourceTypeItem);

    m_pUi->m_pAlarmName->setPlaceholderText(tr(""));
    m_pUi->m_pAlarmName->setValidator(new CorvelGUIToolkit::CRegExpValidator(CorvelGUIToolkit::CRegExpValidator::NameKind, this));
    m_pUi->m_pAlarmName->SetDefaultRegExp(true);
    m_pUi->m_pAlarmName->SetButtonVisible(1, false);
}

CRTAlarmFilterConditionWidget::~CRTAlarmFilterConditionWidget()
{
    // The combo box lets go of its model before the models go.
    m_pUi->m_pAlarmSource->SetModel(nullptr);
    DeleteModels();
    delete m_pUi;
}

void CRTAlarmFilterConditionWidget::DeleteModels()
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
    delete m_pAllModel;
    m_pAllModel = nullptr;
    delete m_pDeviceModel;
    m_pDeviceModel = nullptr;
    delete m_pServerModel;
    m_pServerModel = nullptr;
}

void CRTAlarmFilterConditionWidget::InitFilterItems()
{
    m_pUi->m_pAlarmSourceType->clear();
    for (const SourceTypeItem& item : kSourceTypes)
        m_pUi->m_pAlarmSourceType->addItem(tr(item.item), item.code);
    m_pUi->m_pAlarmType->clear();
    m_pUi->m_pAlarmStatus->clear();
    m_pUi->m_pAlarmStatus->addItem(tr("All"), 0);
    m_pUi->m_pAlarmStatus->addItem(tr("Confirmed"), 1);
    m_pUi->m_pAlarmStatus->addItem(tr("UnConfirmed"), 2);
    m_pUi->m_pAlarmLevel->clear();
    m_pUi->m_pAlarmLevel->addItem(tr("All"), 0);
    m_pUi->m_pAlarmLevel->addItem(tr("High"), 1);
    m_pUi->m_pAlarmLevel->addItem(tr("Medium"), 2);
    m_pUi->m_pAlarmLevel->addItem(tr("Low"), 3);
    m_pUi->m_pAlarmName->clear();
    OnChangeSourceTypeItem(0);
}

void CRTAlarmFilterConditionWidget::OnResetSearchConditions()
{
    InitFilterItems();
}

void CRTAlarmFilterConditionWidget::SetCaption(QLabel* label, const QString& caption)
{
    // The captions have a fixed width: a longer translation shows elided.
    CorvelGUIToolkit::SetElidedText(label, caption + QStringLiteral(":"));
}

void CRTAlarmFilterConditionWidget::ShowSourceTree(QAbstractItemModel* model)
{
    m_pUi->m_pAlarmSource->SetModel(model);
    m_pUi->m_pAlarmSource->setEnabled(true);
    m_pUi->label_AlarmSource->show();
    m_pUi->m_pAlarmSource->SetCurrentIndex(model->index(0, 0));
}

void CRTAlarmFilterConditionWidget::FillAlarmTypes(int sourceType)
{
    QComboBox* types = m_pUi->m_pAlarmType;
    types->clear();
    const bool withAll = sourceType == kAll || sourceType == kParkingLot || sourceType == kCamera;
    if (withAll)
        types->addItem(tr("All"), -1);
    for (const AlarmTypeItem& item : kAlarmTypes)
        if (sourceType == kAll || item.sourceType == sourceType)
            types->addItem(tr(item.caption), item.code);
    types->setCurrentIndex(0);
    types->setEnabled(withAll);
    m_pUi->label_AlarmType->show();
}

void CRTAlarmFilterConditionWidget::OnChangeSourceTypeItem(int index)
{
    int code = m_pUi->m_pAlarmSourceType->itemData(index).toInt();
    if (!FindSourceType(code))
        code = kAll;
    CInterfaceSet& interfaces = CInterfaceSet::Instance();
    m_pUi->m_pAlarmSource->setEnabled(true);
    switch (code) {
    case kParkingLot:
        if (!m_pParkingLotModel)
            m_pParkingLotModel =
                new CParkingLotDataModel(true, true, false, QCoreApplication::translate("QObject", "All"), this);
        ShowSourceTree(m_pParkingLotModel);
        break;
    case kCamera:
        if (!m_pCameraModelFactory)
            m_pCameraModelFactory = new CResMgrLogicModelFactory(this);
        if (!m_pCameraModel) {
            Datawick::LogicNodeParam param;
            param.leading = {true, true, true};
            param.further[1] = true;
            m_pCameraModel = new Datawick::CLogicModel(param, interfaces.GetCmsManager(), m_pCameraModelFactory, this);
        }
        ShowSourceTree(m_pCameraModel);
        break;
    case kServer:
        if (!m_pServerModel) {
            Datawick::PhysicalModelParam param;
            param.bShowSite = true;
            param.streamMediaServer = {interfaces.GetSMSManager(), tr("Stream Media Servers"), true};
            param.centralStorage.storageServer = {interfaces.GetStorageServerManager(), tr("Storage Server"), true};
            param.centralStorage.nvr = {interfaces.GetNVRServerManager(), tr("NVR Server"), true};
            m_pServerModel = new Datawick::CPhysicalModel(param, interfaces.GetCmsManager(), nullptr, this);
        }
        ShowSourceTree(m_pServerModel);
        break;
    case kAlarmInput:
        if (!m_pAlarmInputModel) {
            Datawick::PhysicalModelParam param;
            param.bShowSite = true;
            param.alarmInput = {interfaces.GetEncDeviceManager(), tr("Alarm Input"), true};
            m_pAlarmInputModel = new Datawick::CPhysicalModel(param, interfaces.GetCmsManager(), nullptr, this);
        }
        ShowSourceTree(m_pAlarmInputModel);
        break;
    case kDevice:
        if (!m_pDeviceModel) {
            Datawick::PhysicalModelParam param;
            param.bShowSite = false;
            param.encDevice = {interfaces.GetEncDeviceManager(), QStringLiteral("Encoding Device"), true};
            m_pDeviceModel = new Datawick::CPhysicalModel(param, interfaces.GetCmsManager(), nullptr, this);
        }
        ShowSourceTree(m_pDeviceModel);
        break;
    case kLinkage:
        // The source field keeps its tree and node, out of use.
        m_pUi->m_pAlarmSource->setEnabled(false);
        break;
    default: // All
        if (!m_pAllModel)
            m_pAllModel = new QStandardItemModel;
        m_pAllModel->clear();
        {
            auto* all = new QStandardItem(QStringLiteral("All"));
            all->setData(QStringLiteral("RootItem"), Qt::UserRole);
            m_pAllModel->appendRow(all);
        }
        m_pUi->m_pAlarmSource->SetModel(m_pAllModel);
        m_pUi->m_pAlarmSource->SetCurrentIndex(m_pAllModel->index(0, 0));
        m_pUi->m_pAlarmSource->setEnabled(false);
        break;
    }
    SetCaption(m_pUi->label_AlarmSource, tr(FindSourceType(code)->field));
    FillAlarmTypes(code);
    if (code != kAll) {
        m_pUi->m_pAlarmName->clear();
        m_pUi->m_pAlarmStatus->setCurrentIndex(0);
        m_pUi->m_pAlarmLevel->setCurrentIndex(0);
    }
}

bool CRTAlarmFilterConditionWidget::GetFilterCondition(RTAlarmFilterCondition& condition)
{
    condition.sourceType = m_pUi->m_pAlarmSourceType->currentData().toInt();
    CollectSourceIds(condition.sourceType, condition.sourceIds);
    condition.alarmType = m_pUi->m_pAlarmType->currentData().toInt();
    condition.nameFragment = m_pUi->m_pAlarmName->text().trimmed().toUtf8().toStdString();
    condition.confirmState = m_pUi->m_pAlarmStatus->currentData().toInt();
    condition.alarmLevel = m_pUi->m_pAlarmLevel->currentData().toInt();
    return true;
}

void CRTAlarmFilterConditionWidget::CollectSourceIds(int sourceType, QVector<std::string>& ids) const
{
    ids.clear();
    const QModelIndex node = m_pUi->m_pAlarmSource->GetCurrentIndex();
    if (!node.isValid())
        return;
    const unsigned nodeType = node.data(Datawick::RoleNodeType).toUInt();
    const auto nodeId = [&node, &ids](int role) { ids.append(std::to_string(node.data(role).toUInt())); };
    using namespace Datawick;

    switch (sourceType) {
    case kParkingLot:
        if (nodeType == NodeSite) {
            CParkingMgr::ItemMap parkingLots;
            CParkingMgr::Instance().GetAll(parkingLots);
            for (const auto& entry : parkingLots)
                ids.append(entry.first);
        } else if (nodeType == NodeParkingLot) {
            ids.append(CorvelGUIToolkit::ConvertFromUnicode(node.data(Qt::UserRole).toString()));
        }
        break;
    case kCamera: {
        const CLogicModel* tree = m_pCameraModel;
        const auto cameraId = &tessel::ICamera::GetCameraId;
        if (!tree)
            break;
        if (nodeType == NodeSite)
            AppendIds<tessel::ICamera>([tree](auto& v) { return tree->GetAllCameras(v); }, cameraId, ids);
        else if (nodeType == NodeArea)
            AppendIds<tessel::ICamera>(
                [tree, &node](auto& v) { return tree->GetAllCamerasByAreaID(v, node.data(RoleAreaId).toUInt()); },
                cameraId, ids);
        else if (nodeType == NodeCamera)
            nodeId(RoleCameraId);
        break;
    }
    case kServer: {
        const CPhysicalModel* tree = m_pServerModel;
        if (!tree)
            break;
        const auto streamMediaServers = [tree, &ids] {
            return AppendIds<tessel::IStreamMediaServer>([tree](auto& v) { return tree->GetAllStreamMediaServers(v); },
                                                         &tessel::IStreamMediaServer::GetID, ids);
        };
        const auto storageServers = [tree, &ids] {
            return AppendIds<tessel::IStorageServer>([tree](auto& v) { return tree->GetAllStorageServers(v); },
                                                     &tessel::IStorageServer::GetID, ids);
        };
        // A group the tree does not carry (the CVRs) gives none and lets the
        // collection go on.
        const auto cvrs = [tree, &ids] {
            return AppendIds<CAbstractCVRItem>([tree](auto& v) { return tree->GetAllCVRItems(v); },
                                               &CAbstractCVRItem::GetCVRID, ids);
        };
        const auto nvrs = [tree, &ids] {
            return AppendIds<CAbstractNVRItem>([tree](auto& v) { return tree->GetAllNVRItems(v); },
                                               &CAbstractNVRItem::GetNVRID, ids);
        };
        switch (nodeType) {
        case NodeSite:
            // A getter that fails ends the collection.
            (void)(streamMediaServers() && cvrs() && nvrs() && storageServers());
            break;
        case NodeStreamMediaServerGroup:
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
            nodeId(RoleStreamMediaServerId);
            break;
        case NodeStorageServer:
            nodeId(RoleStorageServerId);
            break;
        case NodeCVR:
            nodeId(RoleCVRId);
            break;
        case NodeNVR:
            nodeId(RoleNVRId);
            break;
        default:
            break;
        }
        break;
    }
    case kAlarmInput: {
        const CPhysicalModel* tree = m_pAlarmInputModel;
        const auto inputId = &tessel::IAlarmInput::GetAlarmInputId;
        if (!tree)
            break;
        if (nodeType == NodeSite)
            AppendIds<tessel::IAlarmInput>(
                [tree, &node](auto& v) { return tree->GetAllAlarmInputs(v, node.data(RoleSiteId).toUInt()); }, inputId,
                ids);
        else if (nodeType == NodeAlarmInputDevice)
            AppendIds<tessel::IAlarmInput>(
                [tree, &node](auto& v) {
                    return tree->GetEncodeAlarmInputListModelByDeviceID(v, node.data(RoleEncDeviceId).toUInt());
                },
                inputId, ids);
        else if (nodeType == NodeAlarmInput)
            nodeId(RoleAlarmInputId);
        break;
    }
    case kDevice: {
        const CPhysicalModel* tree = m_pDeviceModel;
        if (!tree)
            break;
        if (nodeType == NodeSite || nodeType == NodeEncDeviceGroup)
            AppendIds<tessel::IEncDevice>([tree](auto& v) { return tree->GetAllEncodeDevices(v); },
                                          &tessel::IEncDevice::GetDeviceId, ids);
        else if (nodeType == NodeEncDevice)
            nodeId(RoleEncDeviceId);
        break;
    }
    default: // All and linkage alarms name no resource
        break;
    }
}

void CRTAlarmFilterConditionWidget::OnClearData()
{
    m_pUi->m_pAlarmSource->SetModel(nullptr);
    DeleteModels();
    OnChangeSourceTypeItem(0);
}

} // namespace ParkingLot

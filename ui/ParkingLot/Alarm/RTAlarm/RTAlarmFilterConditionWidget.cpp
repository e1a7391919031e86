/*
 * The real-time alarm filter form. Picking a source type swaps the source field's tree, the alarm
 * types offered and the caption beside the field. GetFilterCondition then reads every field into a
 * condition, together with the ids below the picked node. The trees come from the shared
 * source-tree holder, which builds each one on first use; the All choice uses a one-row model of
 * its own. Before any tree or that model is deleted, the source field is made to let go of its
 * model.
 */
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterConditionWidget.h"

#include "ui_RTAlarmFilterConditionWidget.h"

#include "logical/ParkingLot/ParkingLotDataModel.h"
#include "ui/ParkingLot/Alarm/AlarmSourceTrees.h"

#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <Datawick/LogicModel.h>
#include <Datawick/PhysicalModel.h>

#include <QStandardItemModel>

#include <string>
#include <vector>

namespace ParkingLot {

namespace {

using namespace AlarmSourceKind;
// -1 doubles as the condition's "all" value, so the combo's item data passes straight into
// sourceType.
constexpr int kAll = -1;

// The source field's captions are words of their own (a disambiguation): the
// caption beside the field under "All" is not the list entry "All".
struct FieldCaption {
    const char* source;
    const char* disambiguation;
};

struct SourceTypeItem {
    int code;
    const char* item;
    FieldCaption field; // caption of the source field
};

// Table order is the list order. All must stay first, since InitFilterItems and OnClearData select
// entry 0. Every code the source type handler may fall back to must be present here.
constexpr SourceTypeItem kSourceTypes[] = {
    {kAll, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "All"), QT_TRANSLATE_NOOP3("ParkingLot::CRTAlarmFilterConditionWidget", "All", "source field")},
    {kParkingLot, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "ParkingLot"), QT_TRANSLATE_NOOP3("ParkingLot::CRTAlarmFilterConditionWidget", "Parking Lot", "source field")},
    {kCamera, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Camera"), QT_TRANSLATE_NOOP3("ParkingLot::CRTAlarmFilterConditionWidget", "Camera", "source field")},
    {kServer, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Server"), QT_TRANSLATE_NOOP3("ParkingLot::CRTAlarmFilterConditionWidget", "Server", "source field")},
    {kAlarmInput, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Alarm Input"), QT_TRANSLATE_NOOP3("ParkingLot::CRTAlarmFilterConditionWidget", "Alarm Input", "source field")},
    {kDevice, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Device"), QT_TRANSLATE_NOOP3("ParkingLot::CRTAlarmFilterConditionWidget", "Device", "source field")},
    {kLinkage, QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmFilterConditionWidget", "Linkage Alarm"), QT_TRANSLATE_NOOP3("ParkingLot::CRTAlarmFilterConditionWidget", "Module Alarm", "source field")},
};

struct AlarmTypeItem {
    int code;
    const char* caption;
    int sourceType; // offered under this source type and under All
};

// List order is the order in the alarm type box. Server, alarm input, device and linkage sources
// each have exactly one type here, so FillAlarmTypes leaves that box fixed. Car park (six types)
// and camera (four types) get All first.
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

// Null for a code missing from the table; the source type handler treats such a code as All.
const SourceTypeItem* FindSourceType(int code)
{
    for (const SourceTypeItem& item : kSourceTypes)
        if (item.code == code)
            return &item;
    return nullptr;
}

} // namespace

CRTAlarmFilterConditionWidget::CRTAlarmFilterConditionWidget(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::RTAlarmFilterConditionWidgetUI),
      m_trees(this, "ParkingLot::CRTAlarmFilterConditionWidget")
{
    m_pUi->setupUi(this);
    SetCaption(m_pUi->label_AlarmSourceType, tr("Alarm Source"));
    // The source caption starts in its All form, matching the first source type.
    SetCaption(m_pUi->label_AlarmSource, tr("All", "source field"));
    SetCaption(m_pUi->label_AlarmName, tr("Alarm Name"));
    SetCaption(m_pUi->label_AlarmType, tr("Alarm Type"));
    SetCaption(m_pUi->label_AlarmStatus, tr("Confirm Status"));
    SetCaption(m_pUi->label_AlarmLevel, tr("Alarm Level"));

    // Filled before the handler below is connected; the handler still runs once, called directly
    // from InitFilterItems.
    InitFilterItems();

    setAttribute(Qt::WA_StyledBackground, true);
    connect(m_pUi->m_pSearchBtn, &QPushButton::clicked, this, &CRTAlarmFilterConditionWidget::SignalSearchClicked);
    // The form resets itself before the page hears of the reset.
    connect(m_pUi->m_pResetBtn, &QPushButton::clicked, this, &CRTAlarmFilterConditionWidget::OnResetSearchConditions);
    connect(m_pUi->m_pResetBtn, &QPushButton::clicked, this, &CRTAlarmFilterConditionWidget::SignalResetClicked);
    // Drops every connection already on this signal, so only the handler connected below reacts to
    // a change of source type.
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

// Used by the destructor and OnClearData, each after the source field was given a null model.
void CRTAlarmFilterConditionWidget::DeleteModels()
{
    m_trees.Clear();
    delete m_pAllModel;
    m_pAllModel = nullptr;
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
    // Index 0 is All: the source field, its caption and the alarm types are set to match.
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
    // The tree's first top row is selected, so a fresh pick collects the ids below that whole
    // entry until the user chooses another node.
    m_pUi->m_pAlarmSource->SetModel(model);
    m_pUi->m_pAlarmSource->setEnabled(true);
    m_pUi->label_AlarmSource->show();
    m_pUi->m_pAlarmSource->SetCurrentIndex(model->index(0, 0));
}

void CRTAlarmFilterConditionWidget::FillAlarmTypes(int sourceType)
{
    QComboBox* types = m_pUi->m_pAlarmType;
    types->clear();
    // Only All, car park and camera offer a leading All type; for example Camera yields All plus
    // its four types, while Server yields just Server Exception Alarm.
    const bool withAll = sourceType == kAll || sourceType == kParkingLot || sourceType == kCamera;
    if (withAll)
        types->addItem(tr("All"), -1);
    for (const AlarmTypeItem& item : kAlarmTypes)
        if (sourceType == kAll || item.sourceType == sourceType)
            types->addItem(tr(item.caption), item.code);
    types->setCurrentIndex(0);
    // Without All the box holds a single type, so it is shown but cannot be changed.
    types->setEnabled(withAll);
    m_pUi->label_AlarmType->show();
}

void CRTAlarmFilterConditionWidget::OnChangeSourceTypeItem(int index)
{
    int code = m_pUi->m_pAlarmSourceType->itemData(index).toInt();
    // Codes absent from the table are treated as All, which keeps FindSourceType non-null below.
    if (!FindSourceType(code))
        code = kAll;
    // Enabled first; the linkage and All cases disable it again.
    m_pUi->m_pAlarmSource->setEnabled(true);
    switch (code) {
    case kParkingLot:
        ShowSourceTree(m_trees.ParkingLots());
        break;
    case kCamera:
        ShowSourceTree(m_trees.Cameras());
        break;
    case kServer:
        ShowSourceTree(m_trees.Servers());
        break;
    case kAlarmInput:
        ShowSourceTree(m_trees.AlarmInputs());
        break;
    case kDevice:
        ShowSourceTree(m_trees.EncodingDevices());
        break;
    case kLinkage:
        // The source field keeps its tree and node, out of use.
        m_pUi->m_pAlarmSource->setEnabled(false);
        break;
    default: // All
        // Made once and emptied on every return to All, so it always holds a single All row.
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
    // Cannot be null: code was mapped to a table entry above.
    const FieldCaption& caption = FindSourceType(code)->field;
    SetCaption(m_pUi->label_AlarmSource, tr(caption.source, caption.disambiguation));
    FillAlarmTypes(code);
    // Any specific source type resets name, confirm and level; switching to All leaves them as
    // they are.
    if (code != kAll) {
        m_pUi->m_pAlarmName->clear();
        m_pUi->m_pAlarmStatus->setCurrentIndex(0);
        m_pUi->m_pAlarmLevel->setCurrentIndex(0);
    }
}

bool CRTAlarmFilterConditionWidget::GetFilterCondition(RTAlarmFilterCondition& condition)
{
    // Each field's item data is read back. Source All, type All, confirm 0, level 0 and an empty
    // name give a condition that lets every arriving alarm through.
    condition.sourceType = m_pUi->m_pAlarmSourceType->currentData().toInt();
    CollectSourceIds(condition.sourceType, condition.sourceIds);
    condition.alarmType = m_pUi->m_pAlarmType->currentData().toInt();
    // Trimmed and sent as UTF-8; the matcher treats it as a pattern.
    condition.nameFragment = m_pUi->m_pAlarmName->text().trimmed().toUtf8().toStdString();
    condition.confirmState = m_pUi->m_pAlarmStatus->currentData().toInt();
    condition.alarmLevel = m_pUi->m_pAlarmLevel->currentData().toInt();
    // Never fails; the result is always true.
    return true;
}

void CRTAlarmFilterConditionWidget::CollectSourceIds(int sourceType, QVector<std::string>& ids) const
{
    // Starts empty, so a missing node or the All type yields no ids.
    ids.clear();
    const QModelIndex node = m_pUi->m_pAlarmSource->GetCurrentIndex();
    if (!node.isValid())
        return;
    // All names no resource, like linkage alarms.
    std::vector<std::string> collected;
    if (sourceType != kAll)
        m_trees.CollectIds(sourceType, node, AlarmSourceIds::Filter, collected);
    ids = QVector<std::string>(collected.begin(), collected.end());
}

void CRTAlarmFilterConditionWidget::OnClearData()
{
    // Detached before the models go, as in the destructor.
    m_pUi->m_pAlarmSource->SetModel(nullptr);
    DeleteModels();
    // Puts the source field back on the All model; each tree is built again the next time a source
    // type asks for it.
    OnChangeSourceTypeItem(0);
}

} // namespace ParkingLot

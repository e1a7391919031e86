/*
 * Runs the alarm and event search form: two pages on a stacked widget, chosen by the alarm check
 * box, each with a source-kind list, a source tree list and a type list. Picking a kind refills
 * that page's source tree from m_trees and refills its type list. GetSearchCondition reads the
 * shown page into a search record, turning the kind and type choice into type codes and the chosen
 * tree entry into source ids. A real-time alarm can preset the alarm page through
 * OnShowStopingOverResult, and the record built then is kept so CheckLinkedCondition can drop the
 * alarm's event id once the operator searches for something else.
 */
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchConditionWidget.h"

#include "ui_AlarmSearchConditionWidget.h"

#include "logical/ParkingLot/ParkingLotDataModel.h"
#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchConditionRules.h"
#include "ui/ParkingLot/Public/SearchWidget/SearchTimeSpan.h"

#include <CorvelGUIToolkit/ElidedText.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/LogicModel.h>
#include <Datawick/PhysicalModel.h>

#include <QCoreApplication>
#include <QSignalBlocker>

namespace ParkingLot {

namespace {

using namespace AlarmSearchRules;

// The translation context of every table below. It equals the class's tr() context, so Fill and tr
// find the same texts.
const char kContext[] = "ParkingLot::CAlarmSearchConditionWidget";
const char kUtf8[] = "UTF-8";

// A list entry: its untranslated text and the code stored as the item's data.
struct Entry {
    const char* text;
    int code;
};

// The source kinds: their entries, and the word captioning the source list.
constexpr Entry kSourceKinds[] = {
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "ParkingLot"), kParkingLot},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Camera"), kCamera},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Server"), kServer},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Alarm Input"), kAlarmInput},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Device"), kDevice},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Linkage Alarm"), kLinkage},
};
// Fill stops at this count, so the event page gets the first five kinds, and Linkage Alarm, which
// is last, never appears there.
constexpr int kEventSourceKinds = 5; // no linkage alarms among the events
const char kParkingLotCaption[] = QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Parking Lot");
const char kCameraCaption[] = QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Camera");
const char kServerCaption[] = QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Server");
const char kAlarmInputCaption[] = QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Alarm Input");
const char kDeviceCaption[] = QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Device");
// The linkage caption uses a different word from its kind entry.
const char kLinkageCaption[] = QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Module Alarm");

// These codes go into the record unchanged, as confirmStatus here and alarmLevel below, with 0 for
// All.
constexpr Entry kConfirmStates[] = {
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "All"), 0},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Confirmed"), 1},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "UnConfirmed"), 2},
};
constexpr Entry kLevels[] = {
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "All"), 0},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "High"), 1},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Medium"), 2},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Low"), 3},
};
// The entry order differs from the rules' code order. The preset alarm's entries are picked by
// index, so reordering this table means updating kAfterClosingTimeEntry and kListExpiredEntry.
constexpr Entry kParkingLotAlarmTypes[] = {
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "All"), kAllTypes},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Vehicle List Expired Alarm"), 60106},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Vehicle List Alarm"), 60107},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Insufficient Free Spaces Alarm"), 60108},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Forbidden Period"), 60103},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Parking Overstaying Alarm"), 60105},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Parking After Closing Time Alarm"), 60104},
};
constexpr Entry kParkingLotEventTypes[] = {
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "All"), kAllTypes},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Vehicle List Expired Event"), 60106},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Vehicle List Event"), 60107},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Insufficient Free Spaces Event"), 60108},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Forbidden Period"), 60103},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Parking Overstaying Event"), 60105},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Parking After Closing Time Event"), 60104},
};
constexpr Entry kCameraAlarmTypes[] = {
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "All"), kAllTypes},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Device Whitelist Alarm"), 10110},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Device Blacklist Alarm"), 10111},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "System Vehicle List Alarm"), 10114},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Video Loss Alarm"), 10000},
};
constexpr Entry kCameraEventTypes[] = {
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "All"), kAllTypes},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Device Whitelist Event"), 10110},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Device Blacklist Event"), 10111},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "System Vehicle List Event"), 10114},
    {QT_TRANSLATE_NOOP("ParkingLot::CAlarmSearchConditionWidget", "Video Loss Event"), 10000},
};

// The entry of the preset alarm's type in the car-park alarm types.
constexpr int kAfterClosingTimeEntry = 6;
// Counting All as entry 0, entry 1 holds 60106 and entry 6 holds 60104 in kParkingLotAlarmTypes.
constexpr int kListExpiredEntry = 1;

// Adds the first count entries, never past N, translating each text in kContext and storing its
// code as item data. Example: kSourceKinds with count 5 yields five items out of six.
template <std::size_t N>
void Fill(QComboBox* box, const Entry (&entries)[N], std::size_t count = N)
{
    for (std::size_t i = 0; i < count && i < N; ++i)
        box->addItem(QCoreApplication::translate(kContext, entries[i].text), entries[i].code);
}

// A local time on the current date. The resets span 00:00:00 to 23:59:59 of today.
QDateTime Today(int hour, int minute, int second)
{
    return QDateTime(QDate::currentDate(), QTime(hour, minute, second));
}

std::string Utf8(const QString& text)
{
    return CorvelGUIToolkit::ConvertFromUnicode(text, kUtf8);
}

} // namespace

CAlarmSearchConditionWidget::CAlarmSearchConditionWidget(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::AlarmSearchConditionWidgetUI),
      m_trees(this, kContext)
{
    m_pUi->setupUi(this);
    SetCaption(m_pUi->label_AlarmSourceType, tr("Alarm Source"));
    SetCaption(m_pUi->label_AlarmName, tr("Alarm Name"));
    SetCaption(m_pUi->label_AlarmLevel, tr("Alarm Level"));
    SetCaption(m_pUi->label_AlarmType, tr("Alarm Type"));
    SetCaption(m_pUi->label_AlarmStatus, tr("Confirm Status"));
    SetCaption(m_pUi->label_AlarmStartTime, tr("Start Time"));
    SetCaption(m_pUi->label_AlarmEndTime, tr("End Time"));
    SetCaption(m_pUi->label_EventSourceType, tr("Event Source"));
    SetCaption(m_pUi->label_EventName, tr("Event Name"));
    SetCaption(m_pUi->label_EventType, tr("Event Type"));
    SetCaption(m_pUi->label_EventStartTime, tr("Start Time"));
    SetCaption(m_pUi->label_AlarmEndTime_2, tr("End Time"));
    // The From label takes no colon.
    CorvelGUIToolkit::SetElidedText(m_pUi->label_From, tr("From:"));

    setAttribute(Qt::WA_StyledBackground, true);
    // Checked before the toggled connection exists, so building the form emits no mode change and
    // no search.
    m_pUi->m_pAlarmCheckBox->setChecked(true);
    m_pUi->stackedWidget->setCurrentWidget(m_pUi->pageAlarmSearch);

    connect(m_pUi->m_pSearchBtn, &QPushButton::clicked, this, &CAlarmSearchConditionWidget::SignalSearchClicked);
    connect(m_pUi->m_pResetBtn, &QPushButton::clicked, this, &CAlarmSearchConditionWidget::OnResetSearchConditions);
    connect(m_pUi->m_pAlarmCheckBox, &QAbstractButton::toggled, this, &CAlarmSearchConditionWidget::OnBtnToggled);

    // Both pages are filled before the kind handlers below are connected.
    ResetAlarmConditions();
    ResetEventConditions();

    // Each kind list applies its kind to its own page, whichever is shown.
    for (const Page& page : {AlarmPage(), EventPage()}) {
        // Drops everything connected to the kind list so far, so each change runs only the handler
        // below.
        disconnect(page.kinds, qOverload<int>(&QComboBox::currentIndexChanged), nullptr, nullptr);
        const bool alarm = page.alarm;
        connect(page.kinds, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, alarm](int index) { ApplySourceKind(alarm ? AlarmPage() : EventPage(), index); });
        connect(page.sources, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &CAlarmSearchConditionWidget::OnSelectSourceNameItem);
    }
    // Editing the alarm name drops the linked event id, so a preset search with a retyped name no
    // longer narrows to that event.
    connect(m_pUi->m_pEditAlarmName, &QLineEdit::textChanged, this, &CAlarmSearchConditionWidget::OnAlarmNameChanged);
}

CAlarmSearchConditionWidget::~CAlarmSearchConditionWidget()
{
    // The lists let go of the trees before the trees go.
    m_pUi->m_pCmbAlarmSource->SetModel(nullptr);
    m_pUi->m_pCmbEventSource->SetModel(nullptr);
    m_trees.Clear();
    delete m_pUi;
}

CAlarmSearchConditionWidget::Page CAlarmSearchConditionWidget::AlarmPage() const
{
    // A Page bundles the four widgets of one search page and whether it is the alarm page. It is
    // rebuilt on each use and holds no state.
    return {m_pUi->m_pCmbAlarmSourceType, m_pUi->label_AlarmSourceName, m_pUi->m_pCmbAlarmSource,
            m_pUi->m_pCmbAlarmType, true};
}

CAlarmSearchConditionWidget::Page CAlarmSearchConditionWidget::EventPage() const
{
    return {m_pUi->m_pCmbEventSourceType, m_pUi->label_EventSourceName, m_pUi->m_pCmbEventSource,
            m_pUi->m_pCmbEventType, false};
}

CAlarmSearchConditionWidget::Page CAlarmSearchConditionWidget::CurrentPage() const
{
    return IsAlarmMode() ? AlarmPage() : EventPage();
}

bool CAlarmSearchConditionWidget::IsAlarmMode() const
{
    // The alarm check box alone decides the mode. The preset is the only place that sets the event
    // box along with it.
    return m_pUi->m_pAlarmCheckBox->isChecked();
}

void CAlarmSearchConditionWidget::SetCaption(QLabel* label, const QString& word)
{
    // The captions have a fixed width: a longer translation shows elided.
    CorvelGUIToolkit::SetElidedText(label, word + QLatin1Char(':'));
}

// ---- Resets and modes ----

void CAlarmSearchConditionWidget::ResetAlarmConditions()
{
    {
        // Refilled below: its first entry applies the kind once.
        const QSignalBlocker blocker(m_pUi->m_pCmbAlarmSourceType);
        m_pUi->m_pCmbAlarmSourceType->clear();
    }
    m_pUi->m_pCmbAlarmType->clear();
    m_pUi->m_pCmbAlarmStatus->clear();
    m_pUi->m_pCmbAlarmLevel->clear();
    m_pUi->m_pCmbAlarmSource->clear();
    // Once the handlers exist, adding the first kind moves the index from -1 to 0 and fires the
    // kind handler, which shows the parking-lot tree and types.
    Fill(m_pUi->m_pCmbAlarmSourceType, kSourceKinds);
    m_pUi->m_pCmbAlarmSourceType->setCurrentIndex(0);
    Fill(m_pUi->m_pCmbAlarmStatus, kConfirmStates);
    m_pUi->m_pCmbAlarmStatus->setCurrentIndex(0);
    Fill(m_pUi->m_pCmbAlarmLevel, kLevels);
    m_pUi->m_pCmbAlarmLevel->setCurrentIndex(0);
    m_pUi->m_pEditAlarmName->clear();
    // The types are filled here directly, because during construction no kind handler is connected
    // yet to do it.
    FillParkingLotTypes(AlarmPage());
    m_pUi->m_pAlarmStartTime->setDateTime(Today(0, 0, 0));
    m_pUi->m_pAlarmEndTime->setDateTime(Today(23, 59, 59));
}

void CAlarmSearchConditionWidget::ResetEventConditions()
{
    {
        const QSignalBlocker blocker(m_pUi->m_pCmbEventSourceType);
        m_pUi->m_pCmbEventSourceType->clear();
    }
    m_pUi->m_pCmbEventType->clear();
    m_pUi->m_pCmbEventSource->clear();
    Fill(m_pUi->m_pCmbEventSourceType, kSourceKinds, kEventSourceKinds);
    m_pUi->m_pCmbEventSourceType->setCurrentIndex(0);
    m_pUi->m_pEditEventName->clear();
    FillParkingLotTypes(EventPage());
    m_pUi->m_pEventStartTime->setDateTime(Today(0, 0, 0));
    m_pUi->m_pEventEndTime->setDateTime(Today(23, 59, 59));
}

void CAlarmSearchConditionWidget::OnResetSearchConditions()
{
    // Only the shown page is reset, and the hidden page keeps its conditions.
    if (IsAlarmMode())
        ResetAlarmConditions();
    else
        ResetEventConditions();
}

void CAlarmSearchConditionWidget::OnBtnToggled(bool checked)
{
    // True means alarm mode, false means event mode.
    emit SignalChangeModel(checked);
    m_pUi->stackedWidget->setCurrentWidget(checked ? m_pUi->pageAlarmSearch : m_pUi->pageEventSearch);
    // Reapplies the shown page's current kind. This refills its source tree and, for car parks and
    // cameras, resets its type choice to All.
    OnChangeSourceTypeItem(CurrentPage().kinds->currentIndex());
    // During a preset, the search is asked for once, after all conditions are set, instead of
    // here.
    if (!m_bPresetting)
        emit SignalSearchClicked();
}

void CAlarmSearchConditionWidget::OnChangeSourceTypeItem(int iCurrentIndex)
{
    ApplySourceKind(CurrentPage(), iCurrentIndex);
}

void CAlarmSearchConditionWidget::OnSelectSourceNameItem(int) {}

void CAlarmSearchConditionWidget::ApplySourceKind(const Page& page, int index)
{
    // A cleared list reports -1, which becomes an empty QVariant. Its toInt gives 0, and
    // NormalizeKind turns that into kParkingLot.
    const QVariant data = index >= 0 ? page.kinds->itemData(index) : QVariant();
    int kind = NormalizeKind(data.toInt());
    // The event page never lists linkage, but any such value is still treated as a car park there.
    if (!page.alarm && kind == kLinkage)
        kind = kParkingLot;
    // Confirm status exists only on the alarm page, and it is enabled again for every kind.
    if (page.alarm)
        m_pUi->m_pCmbAlarmStatus->setEnabled(true);
    switch (kind) {
    case kCamera:
        FillCameraSources(page);
        break;
    case kServer:
        FillServerSources(page);
        break;
    case kAlarmInput:
        FillAlarmInputSources(page);
        break;
    case kDevice:
        FillEncodingDeviceSources(page);
        break;
    case kLinkage:
        // The source list keeps what it showed, out of use; the type is fixed.
        SetCaption(page.sourceLabel, tr(kLinkageCaption));
        page.sources->setEnabled(false);
        page.types->setEnabled(false);
        // These reset to All and empty but stay editable. Clearing a set name also drops any
        // linked event id through OnAlarmNameChanged.
        m_pUi->m_pCmbAlarmStatus->setCurrentIndex(0);
        m_pUi->m_pCmbAlarmLevel->setCurrentIndex(0);
        m_pUi->m_pEditAlarmName->clear();
        break;
    default:
        FillParkingLotSources(page);
        break;
    }
}

void CAlarmSearchConditionWidget::FillParkingLotTypes(const Page& page)
{
    page.types->clear();
    if (page.alarm)
        Fill(page.types, kParkingLotAlarmTypes);
    else
        Fill(page.types, kParkingLotEventTypes);
    page.types->setCurrentIndex(0);
}

void CAlarmSearchConditionWidget::FillCameraTypes(const Page& page)
{
    page.types->clear();
    // No explicit setCurrentIndex is needed: after the clear, the first added entry, All, becomes
    // current.
    if (page.alarm)
        Fill(page.types, kCameraAlarmTypes);
    else
        Fill(page.types, kCameraEventTypes);
}

// ---- Source trees ----

void CAlarmSearchConditionWidget::ShowSourceTree(const Page& page, QAbstractItemModel* model, const char* caption)
{
    // Runs for every kind except linkage, which keeps the previous tree shown but disabled.
    SetCaption(page.sourceLabel, tr(caption));
    page.sources->setEnabled(true);
    page.sources->SetModel(model);
    // Selects the tree's first top-level entry, or nothing for a null model. With nothing
    // selected, CollectPageSourceIds finds no valid index and sends no ids.
    page.sources->SetCurrentIndex(model ? model->index(0, 0) : QModelIndex());
}

void CAlarmSearchConditionWidget::FillParkingLotSources(const Page& page)
{
    ShowSourceTree(page, m_trees.ParkingLots(), kParkingLotCaption);
    // Car parks and cameras enable the type list again. Server, alarm-input and device kinds
    // disable it because TypeCodes gives each of them one fixed code.
    page.types->setEnabled(true);
    FillParkingLotTypes(page);
}

void CAlarmSearchConditionWidget::FillCameraSources(const Page& page)
{
    ShowSourceTree(page, m_trees.Cameras(), kCameraCaption);
    page.types->setEnabled(true);
    FillCameraTypes(page);
}

void CAlarmSearchConditionWidget::FillServerSources(const Page& page)
{
    ShowSourceTree(page, m_trees.Servers(), kServerCaption);
    page.types->setEnabled(false);
}

void CAlarmSearchConditionWidget::FillAlarmInputSources(const Page& page)
{
    ShowSourceTree(page, m_trees.AlarmInputs(), kAlarmInputCaption);
    page.types->setEnabled(false);
}

void CAlarmSearchConditionWidget::FillEncodingDeviceSources(const Page& page)
{
    ShowSourceTree(page, m_trees.EncodingDevices(), kDeviceCaption);
    page.types->setEnabled(false);
}

void CAlarmSearchConditionWidget::OnClearData()
{
    // As in the destructor, the lists drop their models before m_trees clears the trees. A tree
    // shows again only when a kind is applied.
    m_pUi->m_pCmbAlarmSource->SetModel(nullptr);
    m_pUi->m_pCmbEventSource->SetModel(nullptr);
    m_trees.Clear();
}

// ---- Source ids ----

void CAlarmSearchConditionWidget::CollectAlarmSourceIds(ParkingLotAlarmLogSearchParamStruct& param) const
{
    CollectPageSourceIds(AlarmPage(), param.sourceIds);
}

void CAlarmSearchConditionWidget::CollectEventSourceIds(ParkingLotAlarmLogSearchParamStruct& param) const
{
    CollectPageSourceIds(EventPage(), param.sourceIds);
}

void CAlarmSearchConditionWidget::CollectPageSourceIds(const Page& page, std::vector<std::string>& ids) const
{
    // The kind is read as stored on the kind entry, without normalising it.
    const int kind = page.kinds->currentData().toInt();
    ids.clear();
    const QModelIndex entry = page.sources->GetCurrentIndex();
    // With no selected entry, the ids stay empty.
    if (!entry.isValid())
        return;
    m_trees.CollectIds(kind, entry, AlarmSourceIds::Search, ids);
}

// ---- The condition record ----

bool CAlarmSearchConditionWidget::GetSearchCondition(ParkingLotAlarmLogSearchParamStruct& param)
{
    const bool alarm = IsAlarmMode();
    const QDateTime start = (alarm ? m_pUi->m_pAlarmStartTime : m_pUi->m_pEventStartTime)->dateTime();
    const QDateTime end = (alarm ? m_pUi->m_pAlarmEndTime : m_pUi->m_pEventEndTime)->dateTime();
    // When the span is refused, the search stops and nothing in param changes.
    if (!SearchTimeSpan::Accept(start, end, kContext, this))
        return false;

    const Page page = alarm ? AlarmPage() : EventPage();
    // 0 marks an alarm search and 1 an event search. CheckLinkedCondition acts only on 0.
    param.eventFlag = alarm ? 0 : 1;
    param.startTime = SearchTimeSpan::ToUtcSeconds(start);
    param.endTime = SearchTimeSpan::ToUtcSeconds(end);
    param.sourceKind = page.kinds->currentData().toInt();
    // An empty type list counts as All.
    const int chosenType = page.types->currentIndex() < 0 ? kAllTypes : page.types->currentData().toInt();
    if (alarm) {
        CollectAlarmSourceIds(param);
        // For server, alarm-input, device and linkage kinds, the chosen type is ignored and their
        // one fixed code is sent.
        param.minorTypes = TypeCodes(param.sourceKind, chosenType);
        param.confirmStatus = m_pUi->m_pCmbAlarmStatus->currentData().toInt();
        param.alarmLevel = m_pUi->m_pCmbAlarmLevel->currentData().toInt();
    } else {
        // Events carry no confirm status, and alarmLevel keeps whatever the caller passed in.
        param.confirmStatus = 0;
        CollectEventSourceIds(param);
        param.minorTypes = TypeCodes(param.sourceKind, chosenType);
    }
    // Trimmed before conversion, so a name of only blanks is sent as empty.
    param.alarmName = Utf8((alarm ? m_pUi->m_pEditAlarmName : m_pUi->m_pEditEventName)->text().trimmed());
    if (alarm)
        param.eventId = Utf8(m_strLinkedEventId);
    return true;
}

void CAlarmSearchConditionWidget::CheckLinkedCondition(ParkingLotAlarmLogSearchParamStruct& param)
{
    // Only an alarm search with a stored preset record is checked.
    if (!m_pLinkedCondition || param.eventFlag != 0)
        return;
    // Unchanged conditions keep the event id, so repeating the preset search still narrows to that
    // alarm's event.
    if (SameLinkedCondition(param, *m_pLinkedCondition))
        return;
    // A changed search is not narrowed by the event it no longer asks for.
    m_strLinkedEventId.clear();
    m_pLinkedCondition.reset();
    param.eventId.clear();
}

void CAlarmSearchConditionWidget::OnAlarmNameChanged(const QString&)
{
    // Any name edit clears the id, including the preset's own setText. The preset therefore sets
    // the id only after writing the name.
    m_strLinkedEventId.clear();
}

void CAlarmSearchConditionWidget::OnShowStopingOverResult(QString strParkingLotGuid, QString strAlarmTime,
                                                          int iAlarmType, QString strEventGuid, QString strAlarmName)
{
    // After clearing, the car parks are read again before the look-up.
    const QPersistentModelIndex lot = m_trees.ParkingLots()->FindIndex(strParkingLotGuid);
    // An unknown car park leaves the form untouched, and no search is asked for.
    if (!lot.isValid())
        return;

    // From event mode the switch to alarms shows the alarm results; the one
    // search is asked for below, with the preset conditions.
    m_bPresetting = true;
    m_pUi->m_pAlarmCheckBox->setChecked(true);
    m_pUi->m_pEventCheckBox->setChecked(false);
    // The toggle handler runs inside setChecked, so the flag can be lowered right away. If the box
    // was already checked, no toggle fires.
    m_bPresetting = false;

    // The alarm time must be in yyyy-MM-dd hh:mm:ss form. The span then runs from that time to the
    // end of the same day.
    const QDateTime start = QDateTime::fromString(strAlarmTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    m_pUi->m_pAlarmStartTime->setDateTime(start);
    m_pUi->m_pAlarmEndTime->setDateTime(QDateTime(start.date(), QTime(23, 59, 59)));

    // setCurrentIndex fires the kind handler only when the index changes, so the kind is also
    // applied explicitly. This reinstalls the parking-lot tree before the car park is chosen in
    // it.
    m_pUi->m_pCmbAlarmSourceType->setCurrentIndex(0);
    OnChangeSourceTypeItem(0);
    m_pUi->m_pCmbAlarmSource->SetCurrentIndex(lot);

    // Only these two alarm types get their own entry. Any other type searches All.
    int typeEntry = 0;
    if (iAlarmType == kParkingAfterClosingTime)
        typeEntry = kAfterClosingTimeEntry;
    else if (iAlarmType == kVehicleListExpired)
        typeEntry = kListExpiredEntry;
    m_pUi->m_pCmbAlarmType->setCurrentIndex(typeEntry);
    m_pUi->m_pCmbAlarmStatus->setCurrentIndex(0);
    m_pUi->m_pCmbAlarmLevel->setCurrentIndex(0);

    m_pUi->m_pEditAlarmName->setText(strAlarmName);
    // Set after the name, whose textChanged clears the id.
    m_strLinkedEventId = strEventGuid;
    // Forgetting the old record lets the block after the emit store a new one.
    m_pLinkedCondition.reset();

    // The search is asked for before a record is stored. If CheckLinkedCondition runs during it,
    // it finds no record and leaves the event id in place.
    emit SignalSearchClicked();

    // Stored only if nothing set a record during the search and the span is accepted. Later
    // searches are compared against this record.
    if (!m_pLinkedCondition) {
        auto condition = std::make_unique<ParkingLotAlarmLogSearchParamStruct>();
        if (GetSearchCondition(*condition))
            m_pLinkedCondition = std::move(condition);
    }
}

void CAlarmSearchConditionWidget::resizeEvent(QResizeEvent* event)
{
    // The second row's lists line up under the first row's. The grid gives
    // them one column already; a width is fixed only where a shown pair
    // differs, so the form can still narrow.
    const auto align = [](QWidget* target, const QWidget* source) {
        if (source->isVisible() && target->width() != source->width())
            target->setFixedWidth(source->width());
    };
    // On the alarm page, the level list sits under the kind list and the type list under the
    // source list. On the event page, only the type list is aligned, under the kind list.
    align(m_pUi->m_pCmbAlarmLevel, m_pUi->m_pCmbAlarmSourceType);
    align(m_pUi->m_pCmbAlarmType, m_pUi->m_pCmbAlarmSource);
    align(m_pUi->m_pCmbEventType, m_pUi->m_pCmbEventSourceType);
    QWidget::resizeEvent(event);
}

} // namespace ParkingLot

/*
 * A search form for plate passage records, with two modes that each own a full set of field
 * widgets; the PL check box decides which set is active. Widgets(mode) bundles one mode's widgets,
 * and every per-mode method goes through it. Resetting a mode fills its combo boxes, and their
 * index-change signals then refill the entrance and vehicle-list boxes. m_pDataModel is created on
 * the first reset and freed by OnClearData. The vehicle lists of all car parks are collected
 * lazily and shared by both modes' boxes. GetSearchCondition turns the active mode's fields into a
 * PLLogQueryStruct.
 */
#include "ui/ParkingLot/PLSearch/PlateSearchConditionWidget.h"

#include "ui_PlateSearchConditionWidget.h"

#include "logical/ParkingLot/LPRDataCenter/PLLogQueryStruct.h"
#include "logical/ParkingLot/ParkingLotDataModel.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/SPM/SPMManager.h"
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"
#include "ui/ParkingLot/PLSearch/SearchConditionLayout.h"
#include "ui/ParkingLot/Public/SearchWidget/SearchTimeSpan.h"

#include <CorvelGUIToolkit/ElidedText.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <CorvelGUIToolkit/TextConvert.h>

#include <QPointer>
#include <QResizeEvent>

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace ParkingLot {

namespace {

using CorvelGUIToolkit::ConvertFromUnicode;
using CorvelGUIToolkit::ConvertToUnicode;
namespace Layout = SearchConditionLayout;

// Must equal the context literal used by the QT_TRANSLATE_NOOP field names, since the constructor
// translates those names with it. It is also passed to SearchTimeSpan::Accept.
const char kPlateSearchConditionWidgetContext[] = "ParkingLot::CPlateSearchConditionWidget";
// The encoding name for every string this form puts into a query.
const char kUtf8[] = "UTF-8";

// The fields' names.
const char kPlateNum[] = QT_TRANSLATE_NOOP("ParkingLot::CPlateSearchConditionWidget", "Plate Number");
// The field names are untranslated source texts; the constructor translates them and appends ':'.
const char kOwner[] = QT_TRANSLATE_NOOP("ParkingLot::CPlateSearchConditionWidget", "NameOwner");
const char kCountry[] = QT_TRANSLATE_NOOP("ParkingLot::CPlateSearchConditionWidget", "Country");
const char kParkType[] = QT_TRANSLATE_NOOP("ParkingLot::CPlateSearchConditionWidget", "StopType");
const char kParkingLots[] = QT_TRANSLATE_NOOP("ParkingLot::CPlateSearchConditionWidget", "Parking Lot(s)");
const char kVehicleList[] = QT_TRANSLATE_NOOP("ParkingLot::CPlateSearchConditionWidget", "Vehicle List");
const char kDirection[] = QT_TRANSLATE_NOOP("ParkingLot::CPlateSearchConditionWidget", "Direction");
const char kExtranceExit[] = QT_TRANSLATE_NOOP("ParkingLot::CPlateSearchConditionWidget", "Extrance/Exit");
const char kPassRule[] = QT_TRANSLATE_NOOP("ParkingLot::CPlateSearchConditionWidget", "Release Rules");
const char kEnterTime[] = QT_TRANSLATE_NOOP("ParkingLot::CPlateSearchConditionWidget", "Start Time");
const char kExitTime[] = QT_TRANSLATE_NOOP("ParkingLot::CPlateSearchConditionWidget", "End Time");

// The highest country code the converter may know.
constexpr int kLastCountryCode = 251;
// "Reserve" (1) is no stop type one searches for.
constexpr int kStopTypes[] = {-1, 0, 2, 3};
// Each code list starts with -1, and FillCodes selects that first item as the default. The codes
// are stored as item data, and GetSearchCondition sends that data.
constexpr int kDirections[] = {-1, 0, 1};
constexpr int kReleaseRules[] = {-1, 0, 1, 2};
// The stop type whose records carry vehicle lists.
constexpr int kVehicleListStop = 0;
// Parking durations are exit records.
constexpr int kExitDirection = 1;

// Replaces the box's items with one item per code in [first, last), labelled text(code) with the
// code as data, and selects the first item.
template <class Texts>
void FillCodes(QComboBox* box, const int* first, const int* last, Texts text)
{
    box->clear();
    for (const int* code = first; code != last; ++code)
        box->addItem(text(*code), *code);
    box->setCurrentIndex(0);
}

// Converts through the toolkit into a UTF-8 std::string; the plate, owner, car park, gateway and
// vehicle list ids all pass through here.
std::string Utf8(const QString& text)
{
    return ConvertFromUnicode(text, kUtf8);
}

} // namespace

CPlateSearchConditionWidget::CPlateSearchConditionWidget(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::PlateSearchConditionWidgetUI)
{
    // Must come first, because Widgets() reads the m_pUi members.
    m_pUi->setupUi(this);
    // Both modes are set up, so the hidden mode's labels and editors are ready when the check box
    // switches to it.
    for (int mode : {PL, PD}) {
        for (const Field& field : Widgets(mode).fields) {
            field.label->setFixedSize(Layout::kLabelSize);
            CorvelGUIToolkit::SetElidedText(field.label,
                                            QCoreApplication::translate(kPlateSearchConditionWidgetContext, field.name) + QLatin1Char(':'));
        }
        for (CorvelGUIToolkit::CFilterLineEdit* edit : {Widgets(mode).plate, Widgets(mode).owner}) {
            edit->setPlaceholderText(tr(""));
            edit->setValidator(new CorvelGUIToolkit::CRegExpValidator(32, this));
            edit->SetDefaultRegExp(true);
            edit->SetButtonVisible(1, false);
        }
    }
    // Matches the geometry that UpdateLayout gives this label.
    m_pUi->label_From->setFixedSize(90, 30);
    CorvelGUIToolkit::SetElidedText(m_pUi->label_From, m_pUi->label_From->text());
    // Lets a style sheet background paint on this plain QWidget subclass.
    setAttribute(Qt::WA_StyledBackground, true);

    connect(m_pUi->m_pSearchBtn, &QPushButton::clicked, this, &CPlateSearchConditionWidget::SingalSearchClicked);
    // The end-time edits of both modes feed one signal; a programmatic setDateTime that changes a
    // value emits it too.
    connect(m_pUi->m_pExitTimePL, &QDateTimeEdit::dateTimeChanged, this,
            &CPlateSearchConditionWidget::SignalDateTimeChanged);
    connect(m_pUi->m_pExitTimePD, &QDateTimeEdit::dateTimeChanged, this,
            &CPlateSearchConditionWidget::SignalDateTimeChanged);
    connect(m_pUi->m_pResetBtn, &QPushButton::clicked, this, &CPlateSearchConditionWidget::OnResetSearchConditions);
    // The PL check box is the only record of the mode; toggling it switches between the two field
    // sets.
    connect(m_pUi->m_pParkingLotCheckBox, &QAbstractButton::toggled, this,
            &CPlateSearchConditionWidget::OnBtnToggled);
    // A car park choice refills that mode's vehicle list and entrance boxes.
    connect(m_pUi->m_pParkingLotBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CPlateSearchConditionWidget::OnPLParkingLotsChanged);
    connect(m_pUi->m_pParkingLotBoxPD, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CPlateSearchConditionWidget::OnPDParkingLotsChanged);
    // A stop type choice enables or disables that mode's vehicle list box.
    connect(m_pUi->m_pParkingTypeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CPlateSearchConditionWidget::OnPLParkingTypeChanged);
    connect(m_pUi->m_pParkingTypeBoxPD, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CPlateSearchConditionWidget::OnPDParkingTypeChanged);

    // This layout uses m_size before any resize event has happened; resizeEvent lays the form out
    // again with the real size.
    ShowPLConditions(true);
    ShowPDConditions(false);
    UpdateLayout(PL);
    // Both modes are reset. The PL reset creates m_pDataModel in ResetEntranceBox, and the combo
    // fills fire the index-change slots, so the dependent boxes start out consistent.
    ResetPLConditions();
    ResetPDConditions();
}

// OnClearData also deletes and nulls m_pDataModel, so this delete cannot free the same model
// twice.
CPlateSearchConditionWidget::~CPlateSearchConditionWidget()
{
    delete m_pDataModel;
    delete m_pUi;
}

// Built on each call, holding only pointers. The PD set has a null direction and no Direction
// field (ten fields against PL's eleven), so any code reading direction must check it or run only
// in PL.
CPlateSearchConditionWidget::ModeWidgets CPlateSearchConditionWidget::Widgets(int mode) const
{
    const Ui::PlateSearchConditionWidgetUI& ui = *m_pUi;
    if (mode == PL) {
        return ModeWidgets{ui.m_pVehicleNumber,
                           ui.m_pOwnerName,
                           ui.label_CountryPL,
                           ui.m_pCountryNameBox,
                           ui.m_pParkingTypeBox,
                           ui.m_pParkingLotBox,
                           ui.m_pParkingListBox,
                           ui.m_pInOutOritationBox,
                           ui.m_pEnterExitBox,
                           ui.m_pOpenRegulationBox,
                           ui.m_pEnterTimePL,
                           ui.m_pExitTimePL,
                           {{kPlateNum, ui.label_PlateNumPL, ui.m_pVehicleNumber},
                            {kOwner, ui.label_OwnerPL, ui.m_pOwnerName},
                            {kCountry, ui.label_CountryPL, ui.m_pCountryNameBox},
                            {kParkType, ui.label_ParkTypePL, ui.m_pParkingTypeBox},
                            {kParkingLots, ui.label_ParkingLotsPL, ui.m_pParkingLotBox},
                            {kVehicleList, ui.label_VehicleListPL, ui.m_pParkingListBox},
                            {kDirection, ui.label_DirectionPL, ui.m_pInOutOritationBox},
                            {kExtranceExit, ui.label_ExtranceExitPL, ui.m_pEnterExitBox},
                            {kPassRule, ui.label_PassRulePL, ui.m_pOpenRegulationBox},
                            {kEnterTime, ui.label_EnterTimePL, ui.m_pEnterTimePL},
                            {kExitTime, ui.label_ExitTimePL, ui.m_pExitTimePL}}};
    }
    return ModeWidgets{ui.m_pVehicleNumberPD,
                       ui.m_pOwnerNamePD,
                       ui.label_CountryPD,
                       ui.m_pCountryNameBoxPD,
                       ui.m_pParkingTypeBoxPD,
                       ui.m_pParkingLotBoxPD,
                       ui.m_pParkingListBoxPD,
                       nullptr,
                       ui.m_pEnterExitBoxPD,
                       ui.m_pOpenRegulationBoxPD,
                       ui.m_pEnterTimePD,
                       ui.m_pExitTimePD,
                       {{kPlateNum, ui.label_PlateNumPD, ui.m_pVehicleNumberPD},
                        {kOwner, ui.label_OwnerPD, ui.m_pOwnerNamePD},
                        {kCountry, ui.label_CountryPD, ui.m_pCountryNameBoxPD},
                        {kParkType, ui.label_ParkTypePD, ui.m_pParkingTypeBoxPD},
                        {kParkingLots, ui.label_ParkingLotsPD, ui.m_pParkingLotBoxPD},
                        {kVehicleList, ui.label_VehicleListPD, ui.m_pParkingListBoxPD},
                        {kExtranceExit, ui.label_ExtranceExitPD, ui.m_pEnterExitBoxPD},
                        {kPassRule, ui.label_PassRulePD, ui.m_pOpenRegulationBoxPD},
                        {kEnterTime, ui.label_EnterTimePD, ui.m_pEnterTimePD},
                        {kExitTime, ui.label_ExitTimePD, ui.m_pExitTimePD}}};
}

// True when the mode matches the check box: checked with PL is active, checked with PD is not.
bool CPlateSearchConditionWidget::IsActive(int mode) const
{
    return IsPLMode() == (mode == PL);
}

bool CPlateSearchConditionWidget::IsPLMode() const
{
    return m_pUi->m_pParkingLotCheckBox->isChecked();
}

// Reads the active mode's fields. If SearchTimeSpan::Accept rejects the span, it returns false
// before changing the condition. Members not set here keep the caller's values, and vehicle list
// ids are appended.
bool CPlateSearchConditionWidget::GetSearchCondition(PLLogQueryStruct& condition)
{
    const int mode = IsPLMode() ? PL : PD;
    const ModeWidgets w = Widgets(mode);
    const QDateTime start = w.start->dateTime();
    const QDateTime end = w.end->dateTime();
    if (!SearchTimeSpan::Accept(start, end, kPlateSearchConditionWidgetContext, this))
        return false;

    condition.nSearchType = 0;
    // Both edits are converted to UTC seconds by SearchTimeSpan.
    condition.tmStart = SearchTimeSpan::ToUtcSeconds(start);
    condition.tmEnd = SearchTimeSpan::ToUtcSeconds(end);
    condition.strPlateNo = Utf8(w.plate->text().trimmed());
    condition.strOwnerName = Utf8(w.owner->text().trimmed());
    // PD has no direction box and always sends kExitDirection (1); PL sends the chosen code, -1 by
    // default.
    condition.nQueryExtra = mode == PL ? w.direction->currentData().toInt() : kExitDirection;
    condition.nVehicleType = w.stopType->currentData().toInt();
    // -1 is sent when the current server does not display countries, whatever the hidden box
    // holds.
    condition.nCountry = IsDisplayCountry() ? w.country->currentData().toInt() : -1;
    condition.nReleaseRule = w.releaseRule->currentData().toInt();
    // The "All" items carry an empty QString, so choosing "All" sends empty ids.
    GetParkingLotAndGateway(condition.strParkingLotGUID, condition.strGatewayGUID, mode);
    // Ids are sent only for stop type kVehicleListStop (0) when not every list is checked. For
    // example, 3 of 5 checked sends 3 ids, while all checked sends none. Reading the box may run
    // its pending fill first.
    if (condition.nVehicleType == kVehicleListStop && !w.vehicleList->IsAllChecked()) {
        for (const QVariant& key : w.vehicleList->GetAllCheckedRoleValue())
            condition.vecVehicleListIds.push_back(Utf8(key.toString()));
    }
    return true;
}

// Only the active mode is reset; the other keeps its values.
void CPlateSearchConditionWidget::ResetCurrentConditions()
{
    if (IsPLMode())
        ResetPLConditions();
    else
        ResetPDConditions();
}

// Gives both modes the same end time, then moves each start through StartForEnd. The early return
// means a call with the value already shown emits no SignalDateTimeChanged.
void CPlateSearchConditionWidget::UpdateEndTime(const QDateTime& end)
{
    if (m_pUi->m_pExitTimePL->dateTime() == end && m_pUi->m_pExitTimePD->dateTime() == end)
        return;
    m_pUi->m_pExitTimePL->setDateTime(end);
    m_pUi->m_pExitTimePD->setDateTime(end);
    for (int mode : {PL, PD}) {
        const ModeWidgets w = Widgets(mode);
        w.start->setDateTime(SearchTimeSpan::StartForEnd(w.start->dateTime(), w.end->dateTime()));
    }
}

// The next reset recreates the model in ResetEntranceBox. Until then, car park boxes hold only
// "All" and no entrances are listed.
void CPlateSearchConditionWidget::OnClearData()
{
    delete m_pDataModel;
    m_pDataModel = nullptr;
}

void CPlateSearchConditionWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Kept for the layouts that run later on a mode switch or a reset.
    m_size = event->size();
    UpdateLayout(IsPLMode() ? PL : PD);
}

// A reset refills the combo boxes, so visibility is set again afterwards to show only the active
// mode's fields.
void CPlateSearchConditionWidget::OnResetSearchConditions()
{
    ResetCurrentConditions();
    ShowPLConditions(IsPLMode());
    ShowPDConditions(!IsPLMode());
}

void CPlateSearchConditionWidget::OnBtnToggled(bool on)
{
    // The page switches its table and searches at once, with the fields the
    // new mode had before this toggle.
    emit SignalChangeModel(on);
    // Only the newly active mode is reset and laid out; the other keeps its values while hidden.
    if (on) {
        ResetPLConditions();
        UpdateLayout(PL);
    } else {
        ResetPDConditions();
        UpdateLayout(PD);
    }
    ShowPLConditions(on);
    ShowPDConditions(!on);
}

void CPlateSearchConditionWidget::OnPLParkingLotsChanged(int)
{
    OnParkingLotsChanged(PL);
}

void CPlateSearchConditionWidget::OnPDParkingLotsChanged(int)
{
    OnParkingLotsChanged(PD);
}

void CPlateSearchConditionWidget::OnPLParkingTypeChanged(int)
{
    OnParkingTypeChanged(PL);
}

void CPlateSearchConditionWidget::OnPDParkingTypeChanged(int)
{
    OnParkingTypeChanged(PD);
}

// For "All" (empty data), it offers the lists of every car park; otherwise only those of the
// chosen one. The entrance box always goes back to a single "All" item.
void CPlateSearchConditionWidget::OnParkingLotsChanged(int mode)
{
    const ModeWidgets w = Widgets(mode);
    const QString lot = w.parkingLot->currentData().toString();
    if (lot.isEmpty())
        FillVehicleListBox(mode);
    else
        FillVehicleListBoxOfParkingLot(Utf8(lot), mode);

    w.entrance->clear();
    w.entrance->addItem(tr("All"), QString());
    w.entrance->setCurrentIndex(0);
    // Entrances are listed only for a chosen car park and only while the data model exists.
    if (lot.isEmpty() || !m_pDataModel)
        return;
    std::vector<EntranceItem> entrances;
    m_pDataModel->GetEntrancesOfParkingLot(lot, entrances);
    for (const EntranceItem& entrance : entrances)
        w.entrance->addItem(ConvertToUnicode(entrance.strName), ConvertToUnicode(entrance.strId));
}

void CPlateSearchConditionWidget::OnParkingTypeChanged(int mode)
{
    const ModeWidgets w = Widgets(mode);
    // The index is -1 while the box is being cleared. The vehicle list is enabled only for code 0;
    // for example, code 2 disables it.
    w.vehicleList->setEnabled(w.stopType->currentIndex() >= 0
                              && w.stopType->currentData().toInt() == kVehicleListStop);
}

// The top row has fixed positions, and the buttons move with the width. The mode's fields fill the
// slots from Layout::FieldSlots in field order, each input offset right of its label.
void CPlateSearchConditionWidget::UpdateLayout(int mode)
{
    setFixedHeight(Layout::kFormHeight);
    const int width = m_size.width();
    m_nColumnCount = Layout::ColumnCount(width);

    m_pUi->label_From->setGeometry(5, 10, 90, 30);
    m_pUi->m_pParkingLotCheckBox->setGeometry(106, 13, 150, 24);
    m_pUi->m_pDurationCheckBox->setGeometry(270, 13, 150, 24);
    m_pUi->m_pSearchBtn->setGeometry(QRect(Layout::SearchButtonPos(width), Layout::kButtonSize));
    m_pUi->m_pResetBtn->setGeometry(QRect(Layout::ResetButtonPos(width), Layout::kButtonSize));

    const ModeWidgets w = Widgets(mode);
    const bool country = IsDisplayCountry();
    std::vector<Field> placed;
    for (const Field& field : w.fields) {
        // The country field takes no slot when countries are not displayed. For example, PL then
        // places 10 fields and PD places 9.
        if (field.label != w.countryLabel || country)
            placed.push_back(field);
    }
    const std::vector<QPoint> places = Layout::FieldSlots(width, static_cast<int>(placed.size()));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i].label->setGeometry(QRect(places[i], Layout::kLabelSize));
        placed[i].input->setGeometry(QRect(places[i] + QPoint(Layout::kInputOffset, 0), Layout::kInputSize));
    }
}

void CPlateSearchConditionWidget::ResetPLConditions()
{
    ResetConditions(PL);
}

void CPlateSearchConditionWidget::ResetPDConditions()
{
    ResetConditions(PD);
}

// Sets the span to today from 00:00:00 to 23:59:59 local time, refills every combo box, and clears
// the text fields.
void CPlateSearchConditionWidget::ResetConditions(int mode)
{
    const ModeWidgets w = Widgets(mode);
    const QDate today = QDate::currentDate();
    w.start->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    w.end->setDateTime(QDateTime(today, QTime(23, 59, 59)));

    if (IsDisplayCountry()) {
        w.country->clear();
        w.country->addItem(CPLDataConverter::CountryToString(-1), -1);
        // Codes without a name are skipped, so a box index need not equal its code;
        // GetSearchCondition reads item data, not the index.
        for (int code = 0; code <= kLastCountryCode; ++code) {
            const QString name = CPLDataConverter::CountryToString(code);
            if (!name.isEmpty())
                w.country->addItem(name, code);
        }
        w.country->setCurrentIndex(0);
        // Only the active mode shows its country field; the other stays hidden until
        // ShowConditions runs.
        const bool active = IsActive(mode);
        w.countryLabel->setVisible(active);
        w.country->setVisible(active);
        if (active)
            w.country->ShowItemToolTip();
    } else {
        w.countryLabel->hide();
        w.country->hide();
    }

    // Only PL has a direction box.
    if (w.direction)
        FillCodes(w.direction, std::begin(kDirections), std::end(kDirections),
                  [](int code) { return CPLDataConverter::DirectionToString(code); });
    FillCodes(w.stopType, std::begin(kStopTypes), std::end(kStopTypes),
              [](int code) { return CPLDataConverter::VehicleListTypeToString(code); });
    FillCodes(w.releaseRule, std::begin(kReleaseRules), std::end(kReleaseRules),
              [](int code) { return CPLDataConverter::ReleaseTypeToString(code); });

    w.entrance->clear();
    w.plate->clear();
    w.owner->clear();
    // ResetEntranceBox creates the data model before FillParkingLotBox needs it. Filling the car
    // park box fires OnParkingLotsChanged, which also reads the model.
    ResetEntranceBox(mode);
    FillParkingLotBox(mode);
    FillVehicleListBox(mode);
}

void CPlateSearchConditionWidget::ShowPLConditions(bool show)
{
    ShowConditions(PL, show);
}

void CPlateSearchConditionWidget::ShowPDConditions(bool show)
{
    ShowConditions(PD, show);
}

// Shows or hides one mode's field pairs. The country pair is skipped when countries are not
// displayed, so it stays hidden.
void CPlateSearchConditionWidget::ShowConditions(int mode, bool show)
{
    const ModeWidgets w = Widgets(mode);
    const bool country = IsDisplayCountry();
    for (const Field& field : w.fields) {
        if (field.label == w.countryLabel && !country)
            continue; // hidden by the reset
        field.label->setVisible(show);
        field.input->setVisible(show);
    }
}

void CPlateSearchConditionWidget::ResetEntranceBox(int mode)
{
    // Created lazily here, on the first reset or the first reset after OnClearData.
    if (!m_pDataModel)
        m_pDataModel = new CParkingLotDataModel(true, true, true, tr("All"), this);
    QComboBox* entrance = Widgets(mode).entrance;
    entrance->clear();
    entrance->addItem(tr("All"), QString());
    entrance->setCurrentIndex(0);
}

void CPlateSearchConditionWidget::FillParkingLotBox(int mode)
{
    QComboBox* lots = Widgets(mode).parkingLot;
    lots->clear();
    lots->addItem(tr("All"), QString());
    lots->setCurrentIndex(0);
    ParkingLotTreeData data;
    // Without a data model, or if GetSelected fails, the box keeps only "All".
    if (!m_pDataModel || !m_pDataModel->GetSelected(data))
        return;
    for (const ParkingLotItem& lot : data.vecParkingLot)
        lots->addItem(lot.strName, ConvertToUnicode(lot.strId));
}

void CPlateSearchConditionWidget::FillVehicleListBox(int mode)
{
    // Marks the shared lists stale, so the next box fill collects them again from every car park.
    m_bVehicleListsStale = true; // collected anew when a box needs them
    SetVehicleListBox(mode, std::string());
}

void CPlateSearchConditionWidget::FillVehicleListBoxOfParkingLot(const std::string& parkingLotId, int mode)
{
    SetVehicleListBox(mode, parkingLotId);
}

// Resets the box to its "All" root at once; the list items are added by the pending fill.
void CPlateSearchConditionWidget::SetVehicleListBox(int mode, const std::string& parkingLotId)
{
    CorvelGUIToolkit::CCheckComboBox* box = Widgets(mode).vehicleList;
    box->Clear();
    box->AddRootItem(tr("All"));
    box->SetCurrentIndex(0);
    // A site's car parks may hold tens of thousands of lists: they are
    // collected and the box makes their items when it is first opened or
    // read, not at every reset or car park chosen.
    const QPointer<CPlateSearchConditionWidget> self(this);
    // self is a QPointer, so a fill that runs after this widget is gone does nothing. The lambda
    // lives in the box it captures, and parkingLotId is copied because the caller's string may not
    // outlive it.
    box->SetPendingFill([self, box, parkingLotId] {
        if (!self)
            return;
        // Collects once per stale mark; later fills in either mode reuse the result.
        if (self->m_bVehicleListsStale) {
            self->m_bVehicleListsStale = false;
            self->CollectVehicleLists();
        }
        const auto add = [box](const rpc_protobuf::SPMParkingLotVehicleList& list) {
            box->AddItem(ConvertToUnicode(list.m_strName), ConvertToUnicode(list.m_strIndexCode));
        };
        if (!parkingLotId.empty()) {
            std::vector<rpc_protobuf::SPMParkingLotVehicleList> ofParkingLot;
            // Field 4 in FilterVehicleLists' table is m_strParkingLotId2, so lists match on that
            // member.
            self->FilterVehicleLists(parkingLotId, ofParkingLot, 4);
            std::for_each(ofParkingLot.begin(), ofParkingLot.end(), add);
        } else if (const auto all = self->m_vehicleLists) {
            std::for_each(all->begin(), all->end(), add);
        }
    });
}

void CPlateSearchConditionWidget::GetParkingLotAndGateway(std::string& parkingLotId, std::string& gatewayId,
                                                          int mode) const
{
    // The entrance box's item data is used as the gateway id.
    const ModeWidgets w = Widgets(mode);
    parkingLotId = Utf8(w.parkingLot->currentData().toString());
    gatewayId = Utf8(w.entrance->currentData().toString());
}

bool CPlateSearchConditionWidget::IsDisplayCountry() const
{
    // False when no server is current; it is read on each call, so layout, reset and conditions
    // follow the server current at that moment.
    const std::shared_ptr<CSPM> current = CSPMManager::Instance().GetCurrentSPM();
    return current && current->IsDisplayCountry();
}

void CPlateSearchConditionWidget::CollectVehicleLists()
{
    if (!m_pDataModel)
        return;
    // The new vector replaces the old one before reading, so a failed GetSelected leaves an empty
    // list.
    auto collected = std::make_shared<std::vector<rpc_protobuf::SPMParkingLotVehicleList>>();
    m_vehicleLists = collected;
    ParkingLotTreeData data;
    if (!m_pDataModel->GetSelected(data))
        return;
    // Read where the car parks keep them: a site may hold tens of thousands.
    std::unordered_set<std::string> keys;
    for (const ParkingLotItem& lot : data.vecParkingLot) {
        std::shared_ptr<CParking> parking;
        // Car parks that are not found, or are found as null, are skipped.
        if (!CParkingMgr::Instance().Find(parking, lot.strId) || !parking)
            continue;
        const std::vector<rpc_protobuf::SPMParkingLotVehicleList>& lists = parking->GetParkingLotInfo()->vecVehicleList;
        keys.reserve(keys.size() + lists.size());
        for (const rpc_protobuf::SPMParkingLotVehicleList& list : lists) {
            if (keys.insert(list.m_strIndexCode).second)
                collected->push_back(list);
        }
    }
}

// Appends to lists, without clearing it, each collected list whose selected member equals value.
// field indexes kFields (0 to 4); an index out of range, or lists not yet collected, adds nothing.
void CPlateSearchConditionWidget::FilterVehicleLists(const std::string& value,
                                                     std::vector<rpc_protobuf::SPMParkingLotVehicleList>& lists,
                                                     int field) const
{
    using List = rpc_protobuf::SPMParkingLotVehicleList;
    // Pointers to members, so one loop can compare whichever string field is chosen.
    static const std::string List::*const kFields[] = {&List::m_strIndexCode, &List::m_strName, &List::m_strColor,
                                                       &List::m_strParkingLotId, &List::m_strParkingLotId2};
    if (field < 0 || field >= static_cast<int>(std::size(kFields)))
        return;
    if (!m_vehicleLists)
        return;
    for (const List& list : *m_vehicleLists) {
        if (list.*kFields[field] == value)
            lists.push_back(list);
    }
}

} // namespace ParkingLot

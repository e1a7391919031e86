/*
 * Builds and reads the plate-recognition search form. The constructor labels and validates the
 * fields and wires the buttons and the end-time signal, then resets and lays out the form.
 * ResetSearchConditions sets today's span and the type and colour lists and puts off the heavy
 * camera tree until the form first shows; the vehicle-list box fills only when first used.
 * GetSearchCondition checks the span and copies every field into the query, turning the camera
 * selection into ids. Resizes place labels and inputs through SearchConditionLayout, and
 * OnClearData and the destructor drop the camera model and its factory.
 */
#include "ui/ParkingLot/PLSearch/ANPRSearchConditionWidget.h"

#include "ui_ANPRSearchConditionWidget.h"

#include "logical/Common/InterfaceSet.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogQueryStruct.h"
#include "logical/SPM/SPMManager.h"
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"
#include "ui/ParkingLot/PLSearch/SearchConditionLayout.h"
#include "ui/ParkingLot/Public/SearchWidget/SearchTimeSpan.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/ResMgrLogicModelFactory.h"

#include <CorvelGUIToolkit/ElidedText.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModel.h>
#include <tessel/ICamera.h>
#include <tessel/Types.h>

#include <QResizeEvent>

#include <vector>

namespace ParkingLot {

namespace {

namespace Layout = SearchConditionLayout;

// Must equal the QT_TRANSLATE_NOOP context below, so the marked captions are found when translated
// in the loop.
const char kAnprContext[] = "ParkingLot::CANPRSearchConditionWidget";

// Inclusive code ranges filled into the boxes, each starting with its "All" code; colour 255 is
// added after the range.
constexpr int kFirstVehicleType = -2; // "All"
constexpr int kLastVehicleType = 10;
constexpr int kFirstVehicleColor = -1; // "All"
constexpr int kLastVehicleColor = 12;
constexpr int kUnrecognizedColor = 255;

} // namespace

CANPRSearchConditionWidget::CANPRSearchConditionWidget(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::VUZISearchConditionWidgetUI)
{
    m_pUi->setupUi(this);
    // Captions are only marked here; the loop translates each one, fixes the label size and sets
    // the elided text with a trailing colon.
    const std::pair<QLabel*, const char*> captions[] = {
        {m_pUi->label_PlateNumLPR, QT_TRANSLATE_NOOP("ParkingLot::CANPRSearchConditionWidget", "Plate Number")},
        {m_pUi->label_VehicleColor, QT_TRANSLATE_NOOP("ParkingLot::CANPRSearchConditionWidget", "Vehicle Color")},
        {m_pUi->label_VehicleType, QT_TRANSLATE_NOOP("ParkingLot::CANPRSearchConditionWidget", "Vehicle Type")},
        {m_pUi->label_Camera, QT_TRANSLATE_NOOP("ParkingLot::CANPRSearchConditionWidget", "Camera")},
        {m_pUi->label_ListLPR, QT_TRANSLATE_NOOP("ParkingLot::CANPRSearchConditionWidget", "Vehicle List")},
        {m_pUi->label_LPRStartTime, QT_TRANSLATE_NOOP("ParkingLot::CANPRSearchConditionWidget", "Start Time")},
        {m_pUi->label_LPREndTime, QT_TRANSLATE_NOOP("ParkingLot::CANPRSearchConditionWidget", "End Time")},
    };
    for (const auto& caption : captions) {
        caption.first->setFixedSize(Layout::kLabelSize);
        CorvelGUIToolkit::SetElidedText(caption.first,
                                        QCoreApplication::translate(kAnprContext, caption.second) + QLatin1Char(':'));
    }
    m_pUi->m_pVehicleNumberLPR->setPlaceholderText(tr(""));
    m_pUi->m_pVehicleNumberLPR->setValidator(new CorvelGUIToolkit::CRegExpValidator(32, this));
    m_pUi->m_pVehicleNumberLPR->SetDefaultRegExp(true);
    m_pUi->m_pVehicleNumberLPR->SetButtonVisible(1, false);
    setAttribute(Qt::WA_StyledBackground, true);

    connect(m_pUi->m_pSearchBtn, &QPushButton::clicked, this, &CANPRSearchConditionWidget::SingalSearchClicked);
    connect(m_pUi->m_pResetBtn, &QPushButton::clicked, this, &CANPRSearchConditionWidget::OnResetSearchConditions);
    connect(m_pUi->m_pEndTimeLPR, &QDateTimeEdit::dateTimeChanged, this,
            &CANPRSearchConditionWidget::SignalDateTimeChanged);

    // Reset before layout so the boxes hold their items; m_size is still 0x0 here, so the real
    // placement comes with the first resize.
    ResetSearchConditions();
    UpdateLayout();
}

CANPRSearchConditionWidget::~CANPRSearchConditionWidget()
{
    // The camera box is detached from the model before the model and m_pUi are deleted.
    OnClearData();
    delete m_pUi;
}

bool CANPRSearchConditionWidget::GetSearchCondition(PLLogQueryStruct& condition)
{
    condition.nSearchType = 1;
    const QDateTime start = m_pUi->m_pStartTimeLPR->dateTime();
    const QDateTime end = m_pUi->m_pEndTimeLPR->dateTime();
    // A refused span returns false and leaves the other fields of condition untouched.
    if (!SearchTimeSpan::Accept(start, end, kAnprContext, this))
        return false;

    condition.tmStart = SearchTimeSpan::ToUtcSeconds(start);
    condition.tmEnd = SearchTimeSpan::ToUtcSeconds(end);
    // Plate is trimmed and sent as UTF-8 bytes.
    condition.strPlateNo = CorvelGUIToolkit::ConvertFromUnicode(m_pUi->m_pVehicleNumberLPR->text().trimmed(), "UTF-8");
    GetSelectedCameraIds(condition.vecCameraIds);
    condition.nRecogVehicleType = m_pUi->m_pVehicleTypeBox->currentData().toInt();
    condition.nVehicleColor = m_pUi->m_pVehicleColorBox->currentData().toInt();
    // With every list checked no ids are added; otherwise each checked list's index code goes in
    // as UTF-8.
    if (!m_pUi->m_pListBoxLPR->IsAllChecked()) {
        for (const QVariant& code : m_pUi->m_pListBoxLPR->GetAllCheckedRoleValue())
            condition.vecVehicleListIds.push_back(CorvelGUIToolkit::ConvertFromUnicode(code.toString(), "UTF-8"));
    }
    return true;
}

void CANPRSearchConditionWidget::ResetSearchConditions()
{
    const QDate today = QDate::currentDate();
    // The default span runs from 00:00:00 to 23:59:59 today.
    m_pUi->m_pStartTimeLPR->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    m_pUi->m_pEndTimeLPR->setDateTime(QDateTime(today, QTime(23, 59, 59)));

    QComboBox* types = m_pUi->m_pVehicleTypeBox;
    types->clear();
    // Types -2 to 10 give 13 entries; colours -1 to 12 plus 255 give 15; index 0 is "All" in each
    // box.
    for (int code = kFirstVehicleType; code <= kLastVehicleType; ++code)
        types->addItem(CPLDataConverter::VehicleTypeToString(code), code);
    types->setCurrentIndex(0);

    QComboBox* colors = m_pUi->m_pVehicleColorBox;
    colors->clear();
    for (int code = kFirstVehicleColor; code <= kLastVehicleColor; ++code)
        colors->addItem(CPLDataConverter::VehicleColorToString(code), code);
    colors->addItem(CPLDataConverter::VehicleColorToString(kUnrecognizedColor), kUnrecognizedColor);
    colors->setCurrentIndex(0);

    m_pUi->m_pVehicleNumberLPR->clear();

    // Put off only while no tree exists and the form is hidden; showEvent then builds it. An
    // existing tree or a visible form resets the box now.
    m_bCameraTreePending = !m_pCameraModel && !isVisible();
    if (!m_bCameraTreePending)
        ResetCameraBox();

    // Refilled on every reset, so the deferred fill binds to the central server current at this
    // time.
    FillVehicleListBox();
}

void CANPRSearchConditionWidget::ResetCameraBox()
{
    // The site, its areas and their cameras.
    Datawick::LogicNodeParam param;
    param.leading = {true, true, true};
    param.further[1] = true;
    // Factory and model are made once and kept until OnClearData; later resets reuse them.
    if (!m_pModelFactory)
        m_pModelFactory = new CResMgrLogicModelFactory(this);
    if (!m_pCameraModel)
        m_pCameraModel = new Datawick::CLogicModel(param, CInterfaceSet::Instance().GetCmsManager(),
                                                   m_pModelFactory, this);
    CorvelGUIToolkit::CMultilevelComboBox* cameras = m_pUi->m_pCameraBox;
    cameras->SetModel(m_pCameraModel);
    // Selects the root node, then clears the shown text, so the whole site appears as an empty
    // box.
    cameras->SetCurrentIndex(m_pCameraModel->index(0, 0));
    cameras->clear();
    // UniqueConnection stops repeated resets from connecting the handler twice.
    connect(cameras, &CorvelGUIToolkit::CMultilevelComboBox::SignalCurrentIndexChanged, this,
            &CANPRSearchConditionWidget::OnCameraBoxChanged, Qt::UniqueConnection);
    connect(cameras, &CorvelGUIToolkit::CMultilevelComboBox::SignalPressed, this,
            &CANPRSearchConditionWidget::OnCameraBoxChanged, Qt::UniqueConnection);
}

void CANPRSearchConditionWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_bCameraTreePending) {
        // Cleared before building, so a later show does not build again.
        m_bCameraTreePending = false;
        ResetCameraBox();
    }
}

void CANPRSearchConditionWidget::UpdateEndTime(const QDateTime& end)
{
    // An equal end changes nothing, the start included.
    if (m_pUi->m_pEndTimeLPR->dateTime() == end)
        return;
    m_pUi->m_pEndTimeLPR->setDateTime(end);
    QDateTimeEdit* start = m_pUi->m_pStartTimeLPR;
    // The start is recomputed from the new end by SearchTimeSpan::StartForEnd.
    start->setDateTime(SearchTimeSpan::StartForEnd(start->dateTime(), m_pUi->m_pEndTimeLPR->dateTime()));
}

void CANPRSearchConditionWidget::OnClearData()
{
    // Clearing the flag stops showEvent from rebuilding; the next reset builds again, or puts the
    // build off while the form is hidden.
    m_bCameraTreePending = false;
    // Detached first so the box keeps no pointer to the deleted model.
    if (m_pUi->m_pCameraBox->model() == m_pCameraModel)
        m_pUi->m_pCameraBox->SetModel(nullptr);
    delete m_pCameraModel;
    m_pCameraModel = nullptr;
    delete m_pModelFactory;
    m_pModelFactory = nullptr;
}

void CANPRSearchConditionWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Width kept for UpdateLayout, which also runs from the constructor.
    m_size = event->size();
    UpdateLayout();
}

void CANPRSearchConditionWidget::OnResetSearchConditions()
{
    ResetSearchConditions();
}

void CANPRSearchConditionWidget::OnCameraBoxChanged(const QModelIndex& index)
{
    // The whole site shows as an empty box.
    if (index.isValid() && index.data(Datawick::RoleNodeType).toUInt() == Datawick::NodeSite)
        m_pUi->m_pCameraBox->clear();
}

void CANPRSearchConditionWidget::UpdateLayout()
{
    // Height stays fixed whatever the width.
    setFixedHeight(Layout::kFormHeight);
    const int width = m_size.width();
    m_nColumnCount = Layout::ColumnCount(width);
    const std::pair<QLabel*, QWidget*> fields[] = {
        {m_pUi->label_PlateNumLPR, m_pUi->m_pVehicleNumberLPR}, {m_pUi->label_VehicleColor, m_pUi->m_pVehicleColorBox},
        {m_pUi->label_VehicleType, m_pUi->m_pVehicleTypeBox},   {m_pUi->label_Camera, m_pUi->m_pCameraBox},
        {m_pUi->label_ListLPR, m_pUi->m_pListBoxLPR},           {m_pUi->label_LPRStartTime, m_pUi->m_pStartTimeLPR},
        {m_pUi->label_LPREndTime, m_pUi->m_pEndTimeLPR},
    };
    // FieldSlots gives each label's top-left in field order; the input sits kInputOffset to its
    // right on the same row. The loop follows the returned points, so fields without a point keep
    // their old place.
    const std::vector<QPoint> places = Layout::FieldSlots(width, static_cast<int>(std::size(fields)));
    for (std::size_t i = 0; i < places.size(); ++i) {
        fields[i].first->setGeometry(QRect(places[i], Layout::kLabelSize));
        fields[i].second->setGeometry(QRect(places[i] + QPoint(Layout::kInputOffset, 0), Layout::kInputSize));
    }
    m_pUi->m_pSearchBtn->setGeometry(QRect(Layout::SearchButtonPos(width), Layout::kButtonSize));
    m_pUi->m_pResetBtn->setGeometry(QRect(Layout::ResetButtonPos(width), Layout::kButtonSize));
}

void CANPRSearchConditionWidget::FillVehicleListBox()
{
    CorvelGUIToolkit::CCheckComboBox* lists = m_pUi->m_pListBoxLPR;
    lists->Clear();
    lists->AddRootItem(tr("All"));
    lists->SetCurrentIndex(0);
    // A site may hold tens of thousands of lists: the box gets them when it
    // is first opened or read, from the central server of this reset.
    std::weak_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    // The lambda holds a weak pointer, so a central server released before the box opens gives an
    // empty list instead of being kept alive.
    lists->SetPendingFill([lists, spm] {
        std::vector<tessel::SPMLprVehicleList> records;
        if (const std::shared_ptr<CSPM> current = spm.lock())
            current->GetLprVehicleList(records);
        for (const tessel::SPMLprVehicleList& record : records)
            lists->AddItem(CorvelGUIToolkit::ConvertToUnicode(record.name),
                           QVariant(CorvelGUIToolkit::ConvertToUnicode(record.indexCode)));
    });
}

void CANPRSearchConditionWidget::GetSelectedCameraIds(QVector<int>& cameraIds) const
{
    const QModelIndex index = m_pUi->m_pCameraBox->GetCurrentIndex();
    // No valid selection or no model adds nothing, the same as the whole site.
    if (!index.isValid() || !m_pCameraModel)
        return;
    switch (index.data(Datawick::RoleNodeType).toUInt()) {
    case Datawick::NodeSite: cameraIds.clear(); break;
    case Datawick::NodeArea: {
        std::vector<tessel::ICamera*> cameras;
        // If the area's cameras can't be read, the ids stay as they were.
        if (!m_pCameraModel->GetAllCamerasByAreaID(cameras, index.data(Datawick::RoleAreaId).toUInt()))
            return;
        for (tessel::ICamera* camera : cameras)
            cameraIds.append(camera->GetCameraId());
        if (cameras.empty())
            cameraIds.append(0);
        break;
    }
    case Datawick::NodeCamera: cameraIds.append(index.data(Datawick::RoleCameraId).toInt()); break;
    default: break;
    }
}

} // namespace ParkingLot

/*
 * Fills the alarm information dialog. ShowAlarmInfo picks one of three pages: an event, an alarm
 * of source kind 6 (the car-park page), or any other alarm. It clears the previous picture and
 * fills that page's fields, writing "--" for empty values. A picture comes with the record, from a
 * download of its address through the image download controller, or later through ShowAlarmPicture
 * once the owner has found it; pictures for an alarm that is no longer shown are dropped.
 * Previous, Next and Acknowledge only emit signals, so the owner walks its own list, calls
 * ShowAlarmInfo again and sets the buttons with PageButtons or PageButtonsByPage.
 */
#include "ui/ParkingLot/AlarmInfo/ALarmInfoWidget.h"

#include "ui_AlarmInfo.h"

#include "controller/ParkingLot/PLSearch/PLImageDownLoadControllor.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "ui/ParkingLot/Alarm/AlarmTypeName.h"

#include <CorvelGUIToolkit/ElidedText.h>
#include <CorvelGUIToolkit/TextConvert.h>

#include <QCloseEvent>
#include <QLineEdit>

#include <algorithm>

namespace ParkingLot {

namespace {

// Shown in place of any empty value, so an empty field never looks like a missing row.
const QString kMissing = QStringLiteral("--");

QString OrMissing(const QString& value)
{
    return value.isEmpty() ? kMissing : value;
}

bool IsVehicleListAlarm(int type)
{
    // The three alarm types that carry a plate and a vehicle list; the base page shows those rows
    // only for them, and the event page shows the plate for them or for a car-park source.
    return type == 10110 || type == 10111 || type == 10114;
}

// A line edit given a text shows its end; a remark reads from its start.
void ShowRemark(QLineEdit* field, const QString& remark)
{
    field->setText(remark);
    field->setCursorPosition(0);
}

} // namespace

// Builds the form and labels every field. It hides the base page's vehicle-list row until a record
// needs it and fixes the window's size once. Only then does it wire the buttons and remark fields.
// The download controller is a child of the dialog and is watched through a QPointer.
CALarmInfoWidget::CALarmInfoWidget(QWidget* parent)
    : CorvelGUIToolkit::CBaseDialog(parent), m_pUi(new Ui::AlarmInfo)
{
    m_pImageDownLoadControllor = new CPLImageDownLoadControllor(this);
    m_pUi->setupUi(GetSetUpUiWidget());
    SetTitle(tr("AlarmInfo"));
    SetCloseBtnVisible(true);

    const QColor text(QStringLiteral("#333333"));
    m_pUi->m_pAlarmName->SetText(QString(), true, true);
    m_pUi->m_pAlarmName->SetNormalPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/Alarm.png"));
    m_pUi->m_pAlarmName->SetNormalTextColor(text);
    m_pUi->m_pAlarmName->SetHoverTextColor(text);
    m_pUi->m_pAlarmName->SetSelectedTextColor(text);
    m_pUi->m_pAlarmName->SetBorderVisible(false);

    const QString colon = QStringLiteral(":");
    m_pUi->label_ParkingLot->setText(tr("Parking Lot") + colon);
    m_pUi->label_IOPlace->setText(tr("In Out Place") + colon);
    m_pUi->label_PlateNumber->setText(tr("Plate Number") + colon);
    m_pUi->label_VehicleList->setText(tr("Vehicle List") + colon);
    m_pUi->label_OwnerName->setText(tr("NameOwner") + colon);
    m_pUi->label_ParkingType->setText(tr("StopType") + colon);
    m_pUi->label_Country->setText(tr("Country") + colon);
    m_pUi->label_AlarmStatus->setText(tr("Alarm Status") + colon);
    m_pUi->label_AlarmLevel->setText(tr("Alarm Level") + colon);
    m_pUi->label_Remark->setText(tr("Remark") + colon);
    m_pUi->label_EventTime->setText(tr("Event Time") + colon);
    m_pUi->label_EventType->setText(tr("Event Type") + colon);
    m_pUi->label_SourceName->setText(tr("Source Name") + colon);
    m_pUi->label_EventPlateNumber->setText(tr("Plate Number") + colon);
    m_pUi->label_EventVehicleList->setText(tr("Vehicle List") + colon);
    m_pUi->label_RemarkEvent->setText(tr("Remark") + colon);
    m_pUi->label_BaseAlarmTime->setText(tr("Alarm Time") + colon);
    m_pUi->label_BaseAlarmType->setText(tr("Alarm Type") + colon);
    m_pUi->label_BaseAlarmName->setText(tr("Source Name") + colon);
    m_pUi->label_BaseAlarmLicense->setText(tr("Plate Number") + colon);
    m_pUi->label_BaseVehicleList->setText(tr("Vehicle List") + colon);
    m_pUi->label_BaseAlarmStatus->setText(tr("Alarm Status") + colon);
    m_pUi->label_BaseAlarmLevel->setText(tr("Alarm Level") + colon);
    m_pUi->label_RemarkBaseAlarm->setText(tr("Remark") + colon);

    m_pUi->label_BaseVehicleList->hide();
    m_pUi->m_pBaseVehicleList->hide();
    // The country row follows the current SPM's setting, read once here; later changes to the
    // setting do not show until a new dialog is built.
    const bool country = IsShowCountry();
    m_pUi->label_Country->setVisible(country);
    m_pUi->m_pNation->setVisible(country);
    m_pUi->m_pAlarmframe->SetMode(0);
    m_pUi->m_pAlarmframe->SetKeepAspectRatio(true);
    // The frame starts empty until a record brings a picture.
    SetPictureVisible(false);

    // The caption decides how wide the acknowledge button is, from the form's 90 up.
    m_pUi->m_pBtnConfAlarm->ensurePolished();
    m_pUi->m_pBtnConfAlarm->setMinimumWidth(std::max(90, m_pUi->m_pBtnConfAlarm->sizeHint().width()));

    // One size for every record, computed once with the skin's fonts: the
    // picture keeps its room whether or not an alarm has one, and the tallest
    // page with all its rows sets the height, so nothing is cut and the window
    // does not change from one alarm to the next.
    ensurePolished();
    // The form's own bounds (a fixed frame for the picture's side, a minimum
    // width for the details) would win over what the content needs.
    GetSetUpUiWidget()->setMinimumSize(0, 0);
    GetSetUpUiWidget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_pUi->m_pPictureWidget->setMaximumWidth(QWIDGETSIZE_MAX);
    QWidget* details = m_pUi->ShowInfoWidget;
    details->setMinimumWidth(std::max(details->minimumWidth(), details->layout()->minimumSize().width()));
    if (layout())
        layout()->activate();
    // Fixed at the larger of the preferred and minimum sizes, so paging through records of
    // different kinds never resizes the window.
    setFixedSize(sizeHint().expandedTo(minimumSizeHint()));

    connect(m_pUi->m_pBtnPreview, &QPushButton::clicked, this, &CALarmInfoWidget::SignalPreview);
    connect(m_pUi->m_pBtnNext, &QPushButton::clicked, this, &CALarmInfoWidget::SignalNext);
    connect(m_pUi->m_pBtnConfAlarm, &QPushButton::clicked, this, &CALarmInfoWidget::OnConfirmAlarm);
    connect(m_pImageDownLoadControllor.data(), &CPLImageDownLoadControllor::SignalDownLoadFinished, this,
            &CALarmInfoWidget::OnDownLoadImageFinish);
    // Each of the three remark fields reports focus-in as the start of editing and hands its
    // finished text to OnEidtRemarkFousOut.
    for (CorvelGUIToolkit::CLineEdit* remark :
         {m_pUi->m_pEventRemark, m_pUi->m_pBaseAlarmRemark, m_pUi->m_pAlarmConfInfo}) {
        connect(remark, &CorvelGUIToolkit::CLineEdit::SignalFocusIn, this, &CALarmInfoWidget::SignalEditingRemarkInfo);
        connect(remark, &CorvelGUIToolkit::CLineEdit::SignalEditingFinished, this,
                &CALarmInfoWidget::OnEidtRemarkFousOut);
    }
}

CALarmInfoWidget::~CALarmInfoWidget()
{
    // The form is held by a raw pointer and freed only here.
    delete m_pUi;
}

// Previous and Next for a position in a list. For example, count 5: index 0 gives (false, true),
// index 4 gives (true, false) and index 2 gives (true, true). A single record, an empty list or an
// index past the end disables both.
std::pair<bool, bool> CALarmInfoWidget::PageButtons(int count, int index)
{
    if (count < 1 || index >= count || count == 1)
        return {false, false};
    if (index == 0)
        return {false, true};
    if (index == count - 1)
        return {true, false};
    return {true, true};
}

// The page is zero-based and the row counts within the page. For example, total 25, 10 rows per
// page, page 2, row 4: 2*10+4 = 24, the last record, giving (true, false). A row at or past
// rowsPerPage, or an empty list, yields nothing, so the caller leaves the buttons as they were. A
// negative row disables both.
std::optional<std::pair<bool, bool>> CALarmInfoWidget::PageButtonsByPage(int total, int page, int rowsPerPage,
                                                                          int row)
{
    if (total < 1 || row >= rowsPerPage)
        return std::nullopt;
    if (row < 0 || total == 1)
        return std::make_pair(false, false);
    if (row == 0 && page == 0)
        return std::make_pair(false, true);
    // Widened so that page times rowsPerPage cannot overflow int before the comparison.
    if (static_cast<long long>(page) * rowsPerPage + row == static_cast<long long>(total) - 1)
        return std::make_pair(true, false);
    return std::make_pair(true, true);
}

// For example, status 1, not confirmed, capitalC false gives "End, Unconfirmed"; status 0,
// confirmed gives "Start, Confirmed". Any other status gives just the acknowledgement word.
QString CALarmInfoWidget::StatusLine(int status, bool confirmed, bool capitalC)
{
    QString state;
    if (status == 0)
        state = tr("Start");
    else if (status == 1)
        state = tr("End");
    // capitalC only picks between two translation keys that differ in case.
    const QString ack = confirmed ? tr("Confirmed") : (capitalC ? tr("UnConfirmed") : tr("Unconfirmed"));
    // No state known: the acknowledgement alone, without a dangling separator.
    return state.isEmpty() ? ack : state + QStringLiteral(", ") + ack;
}

// Levels 1 to 3 map to High, Medium and Low; anything else is empty. The base page turns that into
// "--", while the car-park page shows it blank.
QString CALarmInfoWidget::LevelText(int level)
{
    switch (level) {
    case 1:
        return tr("High");
    case 2:
        return tr("Medium");
    case 3:
        return tr("Low");
    default:
        return QString();
    }
}

// The page is chosen before it is filled, so GetRemark and ShowAlarmPicture, which test the
// current page, see this record's kind. The id is stored first so that later pictures can be
// matched against it.
void CALarmInfoWidget::ShowAlarmInfo(const AlarmInfoStruct& info)
{
    // An earlier record's picture never shows with this one.
    m_pUi->m_pAlarmframe->SetPicture(QPixmap());
    m_strAlarmGuid = info.alarmId;
    if (info.isEvent) {
        SetTitle(tr("Event Information"));
        m_pUi->stackedWidget->setCurrentWidget(m_pUi->pageEventInfo);
        ShowEventInfo(info);
    } else {
        SetTitle(tr("AlarmInfo"));
        // Source kind 6 gets the car-park page; every other alarm gets the base page.
        if (info.sourceKind == 6) {
            m_pUi->stackedWidget->setCurrentWidget(m_pUi->pageAlarmInfo);
            ShowParkingAlarmInfo(info);
        } else {
            m_pUi->stackedWidget->setCurrentWidget(m_pUi->pageBaseAlarmInfo);
            ShowBaseAlarmInfo(info);
        }
    }
    m_pUi->m_pBtnNext->setFocus();

    m_strPicUrl = info.pictureUrl;
    // The frame is kept whenever the record has an address or a file path; otherwise it is
    // emptied.
    SetPictureVisible(!m_strPicUrl.empty() || !info.picturePath.empty());
    // Only an address starts a download; its result is taken in OnDownLoadImageFinish.
    if (!m_strPicUrl.empty() && m_pImageDownLoadControllor)
        m_pImageDownLoadControllor->StartDownLoad({m_strPicUrl});
}

// Acknowledge stays enabled while the alarm is unconfirmed. The remark can be edited only when the
// alarm is confirmable and not yet confirmed. The entrance name is looked up by pair id.
void CALarmInfoWidget::ShowParkingAlarmInfo(const AlarmInfoStruct& info)
{
    m_pUi->m_pAlarmType->setText(OrMissing(GetAlarmTypeName(info.alarmType)));
    m_pUi->m_pBtnConfAlarm->setEnabled(!info.confirmed);
    m_pUi->m_pAlarmTime->setText(OrMissing(info.alarmTime));
    CorvelGUIToolkit::SetElidedText(m_pUi->m_pShowAlarmName, OrMissing(info.alarmName));
    m_pUi->label_ParkingLot->setText(tr("Parking Lot:"));
    m_pUi->m_pParkingLot->setText(OrMissing(info.parkingLotName));
    m_pUi->m_pAlarmLicense->setText(OrMissing(info.plateNumber));
    m_pUi->m_pVehicleList->setText(OrMissing(info.vehicleListName));
    m_pUi->m_pOwnerName->setText(OrMissing(info.ownerName));
    m_pUi->m_pParkingType->setText(OrMissing(info.vehicleListType));
    m_pUi->m_pNation->setText(OrMissing(info.country));
    // isEnd is passed in as the status, so 0 reads "Start" and 1 reads "End".
    m_pUi->m_pAlarmStatus->setText(StatusLine(info.isEnd, info.confirmed));
    ShowRemark(m_pUi->m_pAlarmConfInfo, info.remark);
    m_pUi->m_pAlarmConfInfo->setEnabled(info.confirmable && !info.confirmed);
    m_pUi->m_pExtrance->setText(EntranceName(info.entrancePairId));
    m_pUi->m_pAlarmLevel->setText(LevelText(info.alarmLevel));
}

// The label over the source name follows sourceKind for kinds 1, 2, 7 and 8. Any other kind keeps
// the label the previous record left there.
void CALarmInfoWidget::ShowBaseAlarmInfo(const AlarmInfoStruct& info)
{
    m_pUi->m_pBtnConfAlarm->setEnabled(!info.confirmed);
    m_pUi->m_pBaseAlarmTime->setText(OrMissing(info.alarmTime));
    m_pUi->m_pBaseAlarmType->setText(OrMissing(info.alarmTypeName));
    switch (info.sourceKind) {
    case 1:
        m_pUi->label_BaseAlarmName->setText(tr("Camera") + QStringLiteral(":"));
        break;
    case 2:
        m_pUi->label_BaseAlarmName->setText(tr("Alarm Input:"));
        break;
    case 7:
        m_pUi->label_BaseAlarmName->setText(tr("Device:"));
        break;
    case 8:
        m_pUi->label_BaseAlarmName->setText(tr("Server:"));
        break;
    default:
        break;
    }
    m_pUi->m_pBaseAlarmName->setText(OrMissing(info.sourceName));

    // For other types the plate and list texts are not rewritten, only hidden, so stale values
    // never show.
    const bool vehicleList = IsVehicleListAlarm(info.alarmType);
    if (vehicleList) {
        m_pUi->m_pBaseAlarmLicense->setText(OrMissing(info.plateNumber));
        m_pUi->m_pBaseVehicleList->setText(OrMissing(info.vehicleListName));
    }
    m_pUi->label_BaseAlarmLicense->setVisible(vehicleList);
    m_pUi->m_pBaseAlarmLicense->setVisible(vehicleList);
    m_pUi->label_BaseVehicleList->setVisible(vehicleList);
    m_pUi->m_pBaseVehicleList->setVisible(vehicleList);

    CorvelGUIToolkit::SetElidedText(m_pUi->m_pShowAlarmName, OrMissing(info.alarmName));
    m_pUi->m_pBaseAlarmStatus->setText(StatusLine(info.isEnd, info.confirmed));
    ShowRemark(m_pUi->m_pBaseAlarmRemark, info.remark);
    m_pUi->m_pBaseAlarmRemark->setEnabled(info.confirmable && !info.confirmed);
    m_pUi->m_pBaseAlarmLevel->setText(OrMissing(LevelText(info.alarmLevel)));
    // A picture carried in the record is shown only on this page.
    if (!info.picture.isNull())
        m_pUi->m_pAlarmframe->SetPicture(info.picture);
}

// Event page. The source name comes from parkingLotName for kind 6 and from sourceName for the
// other listed kinds. An unknown kind leaves both the label and the name as the previous record
// set them. The remark here depends only on confirmable, without a confirmed check.
void CALarmInfoWidget::ShowEventInfo(const AlarmInfoStruct& info)
{
    m_pUi->m_pEventTime->setText(OrMissing(info.alarmTime));
    m_pUi->m_pEventType->setText(OrMissing(info.alarmTypeName));
    switch (info.sourceKind) {
    case 1:
        m_pUi->label_SourceName->setText(tr("Camera:"));
        m_pUi->m_pSourceName->setText(info.sourceName);
        break;
    case 2:
        m_pUi->label_SourceName->setText(tr("Alarm Input:"));
        m_pUi->m_pSourceName->setText(info.sourceName);
        break;
    case 6:
        m_pUi->label_SourceName->setText(tr("Parking Lot:"));
        m_pUi->m_pSourceName->setText(info.parkingLotName);
        break;
    case 7:
        m_pUi->label_SourceName->setText(tr("Device:"));
        m_pUi->m_pSourceName->setText(info.sourceName);
        break;
    case 8:
        m_pUi->label_SourceName->setText(tr("Server:"));
        m_pUi->m_pSourceName->setText(info.sourceName);
        break;
    default:
        break;
    }
    const bool plate = IsVehicleListAlarm(info.alarmType) || info.sourceKind == 6;
    if (plate)
        m_pUi->m_EventPlateNumber->setText(OrMissing(info.plateNumber));
    m_pUi->label_EventPlateNumber->setVisible(plate);
    m_pUi->m_EventPlateNumber->setVisible(plate);
    // The vehicle list is always written here, even when the plate row is hidden.
    m_pUi->m_EventVehicleList->setText(OrMissing(info.vehicleListName));
    CorvelGUIToolkit::SetElidedText(m_pUi->m_pShowAlarmName, OrMissing(info.alarmName));
    ShowRemark(m_pUi->m_pEventRemark, info.remark);
    m_pUi->m_pEventRemark->setEnabled(info.confirmable);
}

// Writes only the car-park page's remark field, whatever page is shown.
void CALarmInfoWidget::SetRemark(const QString& remark)
{
    ShowRemark(m_pUi->m_pAlarmConfInfo, remark);
}

// Reads the remark of the page on display; the event page always gives an empty string.
QString CALarmInfoWidget::GetRemark() const
{
    QWidget* page = m_pUi->stackedWidget->currentWidget();
    if (page == m_pUi->pageAlarmInfo)
        return m_pUi->m_pAlarmConfInfo->text();
    if (page == m_pUi->pageBaseAlarmInfo)
        return m_pUi->m_pBaseAlarmRemark->text();
    return QString();
}

// Acts on the car-park page's remark and the acknowledge button together, so a read-only remark
// comes without a way to acknowledge.
void CALarmInfoWidget::SetEditable(bool editable)
{
    m_pUi->m_pAlarmConfInfo->setReadOnly(!editable);
    m_pUi->m_pBtnConfAlarm->setVisible(editable);
}

void CALarmInfoWidget::SetAlarmStatusVisible(bool visible)
{
    m_pUi->label_AlarmStatus->setVisible(visible);
    m_pUi->m_pAlarmStatus->setVisible(visible);
}

void CALarmInfoWidget::OnNoop(bool) {}

void CALarmInfoWidget::SetPageButtonsEnabled(bool previous, bool next)
{
    m_pUi->m_pBtnPreview->setEnabled(previous);
    m_pUi->m_pBtnNext->setEnabled(next);
}

void CALarmInfoWidget::SetPageButtonsState(int count, int index)
{
    const auto [previous, next] = PageButtons(count, index);
    SetPageButtonsEnabled(previous, next);
}

void CALarmInfoWidget::SetPageButtonsStateByPage(int total, int page, int rowsPerPage, int row)
{
    // Nothing returned means the buttons keep their current state.
    if (const auto state = PageButtonsByPage(total, page, rowsPerPage, row))
        SetPageButtonsEnabled(state->first, state->second);
}

// Uses the lower-case "Unconfirmed" key, unlike the detail pages, which use the default.
void CALarmInfoWidget::SetAlarmStatus(int status, bool confirmed)
{
    m_pUi->m_pAlarmStatus->setText(StatusLine(status, confirmed, false));
}

void CALarmInfoWidget::SetAlarmStatusText(const QString& text)
{
    m_pUi->m_pAlarmStatus->setText(text);
}

QPixmap CALarmInfoWidget::GetShownPicture() const
{
    return m_pUi->m_pAlarmframe->GetPicture();
}

// A picture found after the record was shown. It is dropped if the window has since moved to
// another alarm. An address is taken only when the record came without one, so a download already
// running is not restarted.
void CALarmInfoWidget::ShowAlarmPicture(const std::string& alarmId, const std::string& url, const QPixmap& picture)
{
    if (alarmId != m_strAlarmGuid)
        return;
    // As ShowAlarmInfo would have shown it with the alarm.
    if (!picture.isNull() && m_pUi->stackedWidget->currentWidget() == m_pUi->pageBaseAlarmInfo)
        m_pUi->m_pAlarmframe->SetPicture(picture);
    if (url.empty() || !m_strPicUrl.empty())
        return;
    m_strPicUrl = url;
    SetPictureVisible(true);
    if (m_pImageDownLoadControllor)
        m_pImageDownLoadControllor->StartDownLoad({m_strPicUrl});
}

void CALarmInfoWidget::SetPictureVisible(bool show)
{
    // The frame stays (the window keeps its size); without a picture it is empty.
    m_bShowPicture = show;
    if (!show)
        m_pUi->m_pAlarmframe->SetPicture(QPixmap());
}

// The image is looked up by the current address, not by whichever download finished. A failed
// lookup or empty data leaves the frame as it is.
void CALarmInfoWidget::OnDownLoadImageFinish()
{
    if (!m_pImageDownLoadControllor || m_strPicUrl.empty())
        return;
    ImageData image;
    if (!m_pImageDownLoadControllor->GetImage(image, m_strPicUrl) || image.nDataLen == 0 || !image.pData)
        return;
    QPixmap picture;
    if (picture.loadFromData(reinterpret_cast<const uchar*>(image.pData), image.nDataLen))
        m_pUi->m_pAlarmframe->SetPicture(picture);
}

// Only an emptied remark is reported as finished here; closing the dialog reports it in every
// case.
void CALarmInfoWidget::OnEidtRemarkFousOut(QString strText)
{
    if (strText.isEmpty())
        Q_EMIT SignalEditedRemarkInfo();
}

// The owner always learns that editing has ended when the window closes, even if no field finished
// editing.
void CALarmInfoWidget::closeEvent(QCloseEvent* event)
{
    Q_EMIT SignalEditedRemarkInfo();
    CorvelGUIToolkit::CBaseDialog::closeEvent(event);
}

// The dialog does not acknowledge anything itself; it hands the shown alarm's id to the owner.
void CALarmInfoWidget::OnConfirmAlarm()
{
    Q_EMIT SignalConfirm(QString::fromStdString(m_strAlarmGuid));
}

// False when there is no current SPM.
bool CALarmInfoWidget::IsShowCountry() const
{
    const std::shared_ptr<CSPM> current = CSPMManager::Instance().GetCurrentSPM();
    return current && current->IsDisplayCountry();
}

// "--" when the pair is not found or is null; otherwise the pair's name is converted to Unicode.
QString CALarmInfoWidget::EntranceName(const std::string& id) const
{
    std::shared_ptr<CPairEntrace> pair;
    if (!CParkingMgr::Instance().FindPairEntrace(pair, id) || !pair)
        return kMissing;
    return CorvelGUIToolkit::ConvertToUnicode(pair->GetName());
}

} // namespace ParkingLot

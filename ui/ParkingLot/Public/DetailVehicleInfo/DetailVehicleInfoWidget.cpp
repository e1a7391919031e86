/*
 * Shows one pass record in full and keeps its layout fitted to the panel. The constructor sets the
 * captions, shows the country row only when the current central server shows countries, and passes
 * plate corrections from the strip on as its own signal. It also watches the scroll area's
 * viewport for resizes and the client controller for operator switches. SetDetailVehicleInfo first
 * picks the layout, then fills the owner block and either the car-park passage frame or the
 * recognition frame by nRecordKind, and hands the picture and plate to the pass panel and the
 * strip. SetVertical regrids the detail column, and AdjustToScrollArea sets the widths from the
 * viewport on every resize.
 */
#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoWidget.h"

#include "ui_DetailVehicleInfo.h"

#include "controller/Public/PublicClientController.h"
#include "controller/Public/UpdateAfterSwitchUserEvent.h"
#include "controller/Public/UserEvent.h"
#include "logical/SPM/SPMManager.h"
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/LicensePlate.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"
#include "ui/ParkingLot/Public/PlainLabels.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/TimeUtil.h>

#include <QScrollBar>

namespace ParkingLot {

namespace {

// Fixed width of the detail column in the horizontal layout; the top frame gets what is left of
// the scroll area, e.g. 748 - 294 = 454 pixels.
constexpr int kDetailWidth = 294;

// Empty text shows as "--"; any other text is converted from the local 8-bit code page.
QString OrDashes(const std::string& text)
{
    return text.empty() ? QStringLiteral("--") : CorvelGUIToolkit::ConvertToUnicode(text);
}

// The same dash rule for texts that are already display texts.
QString OrDashes(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

// Formats seconds since 1970 with the shared time helper; callers decide what a negative time
// shows.
QString DateTimeText(std::int64_t time)
{
    return QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(time));
}

} // namespace

CDetailVehicleInfoWidget::CDetailVehicleInfoWidget(QWidget* parent)
    : QWidget(parent), m_pUi(std::make_unique<Ui::DetailVehicleInfo>())
{
    m_pUi->setupUi(this);
    MakeLabelsPlain(this);
    m_pUi->m_pFramePlayBackAndPic->SetMode(2);
    m_pUi->m_pFrameLicensePlate->AdjustForDetailPanel();

    // Each label gets its translated caption plus a colon, e.g. "Direction:".
    const QString colon = QStringLiteral(":");
    const struct {
        QLabel* label;
        QString text;
    } captions[] = {
        {m_pUi->label_19, tr("NameOwner")},     {m_pUi->label_55, tr("Email")},
        {m_pUi->label_14, tr("Sex Radio")},     {m_pUi->label_39, tr("Parking Lot")},
        {m_pUi->label_56, tr("In Out Place")},  {m_pUi->label_45, tr("Direction")},
        {m_pUi->label_54, tr("Pass Time")},     {m_pUi->label_38, tr("Release Rules")},
        {m_pUi->label_42, tr("Country")},       {m_pUi->label_50, tr("StopType")},
    };
    for (const auto& caption : captions)
        caption.label->setText(caption.text + colon);
    // Built from three translations, giving "ChargeAmount(Money Unit):".
    m_pUi->label_48->setText(tr("ChargeAmount") + QStringLiteral("(") + tr("Money Unit") + QStringLiteral(")") +
                             colon);

    // Read once here, so a change of central server while the widget lives does not show or hide
    // the country row.
    const bool country = IsDisplayCountry();
    m_pUi->label_42->setVisible(country);
    m_pUi->m_pNation->setVisible(country);

    connect(m_pUi->m_pFrameLicensePlate, &CLicensePlate::SignalLicensePlateChanged, this,
            &CDetailVehicleInfoWidget::SignalLicensePlateChanged);
    // The blocks follow the scroll area's width, which settles after the panel's own resize.
    m_pUi->m_pPlateRecognitionScrollArea->viewport()->installEventFilter(this);
    // An operator switch reaches the screens as the client controller's event.
    if (CPublicClientController* controller = CPublicClientController::Instance())
        controller->installEventFilter(this);
    // Starts in the horizontal layout; SetVertical overwrites m_bVertical's default of true.
    OnChargingShow();
    SetVertical(false);
}

CDetailVehicleInfoWidget::~CDetailVehicleInfoWidget() = default;

CVehiclePass* CDetailVehicleInfoWidget::GetVehiclePass() const
{
    return m_pUi->m_pFramePlayBackAndPic;
}

CLicensePlate* CDetailVehicleInfoWidget::GetLicensePlate() const
{
    return m_pUi->m_pFrameLicensePlate;
}

bool CDetailVehicleInfoWidget::IsDisplayCountry()
{
    // False when there is no current central server.
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    return spm && spm->IsDisplayCountry();
}

bool CDetailVehicleInfoWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport's width settles after the panel's own resize, so both events refit the blocks.
    if (watched == m_pUi->m_pPlateRecognitionScrollArea->viewport() && event->type() == QEvent::Resize)
        AdjustToScrollArea();
    if (watched == CPublicClientController::Instance() &&
        event->type() == CUserEvent<CUpdateAfterSwitchUserEvent>::EventType())
        OnChargingShow(); // others take the event too
    return QWidget::eventFilter(watched, event);
}

// Hides the caption and the value together; it runs after every passage record and every operator
// switch, so setting the amount text never shows the row.
void CDetailVehicleInfoWidget::OnChargingShow()
{
    m_pUi->label_48->hide();
    m_pUi->m_pChargeAmount->hide();
}

void CDetailVehicleInfoWidget::SetTopMargin(int pixels)
{
    // Only the top margin changes; the other three stay as the layout had them.
    QMargins margins = m_pUi->verticalLayout_Top->contentsMargins();
    margins.setTop(pixels);
    m_pUi->verticalLayout_Top->setContentsMargins(margins);
}

bool CDetailVehicleInfoWidget::IsBusy() const
{
    return m_pUi->m_pFramePlayBackAndPic->IsPlayingVideo();
}

void CDetailVehicleInfoWidget::Stop()
{
    m_pUi->m_pFramePlayBackAndPic->StopPlaybackIfPlaying();
}

void CDetailVehicleInfoWidget::ClearData()
{
    // A default record is a passage (kind 0) with pass time -1, so the passage frame shows "--" in
    // every field, and the layout becomes vertical.
    SetDetailVehicleInfo(DetailVehicleInfoStruct(), true);
    m_pUi->m_pFramePlayBackAndPic->Clear();
    m_pUi->m_pFrameLicensePlate->Clear();
}

void CDetailVehicleInfoWidget::SetDetailVehicleInfo(const DetailVehicleInfoStruct& record, bool vertical)
{
    SetVertical(vertical);

    m_pUi->m_pOwnerName->setText(CorvelGUIToolkit::ConvertToUnicode(record.strOwnerName));
    m_pUi->m_pOwnerPhoneNum->setText(CorvelGUIToolkit::ConvertToUnicode(record.strPhone));
    m_pUi->m_pSex->setText(record.qstrGender);
    // The department is not displayed, but it alone is enough to show the owner block.
    m_pUi->m_pFrameOwnerInfo->setVisible(!record.strOwnerName.empty() || !record.strPhone.empty() ||
                                         !record.strDepartment.empty());

    // Exactly one of the two frames is visible for any kind: 0 shows the passage frame, any other
    // value the recognition frame.
    m_pUi->frameParkingLot->setVisible(record.nRecordKind == 0);
    m_pUi->framePlateRecogInfo->setVisible(record.nRecordKind != 0);

    // Kept so the widget knows which record it shows after the display texts are set.
    m_strGuid = record.strGuid;
    m_strLicensePlate = record.strLicensePlate;
    m_strParkingLotId = record.strParkingLotId;
    m_strGatewayId = record.strGatewayId;
    m_nDirection = record.nDirection;

    ShowPictureAndPlate(record);

    if (record.nRecordKind == 0) {
        m_pUi->m_pParkingLotName->setText(OrDashes(record.strParkingLotName));
        m_pUi->m_pInOutPlace->setText(OrDashes(record.strGatewayName));
        // A negative pass time means none, e.g. -1 shows "--" instead of a formatted date.
        m_pUi->m_pOpenTime->setText(record.tmPassTime < 0 ? QStringLiteral("--") : DateTimeText(record.tmPassTime));
        m_pUi->m_pReleaseRules->setText(OrDashes(record.qstrReleaseType));
        m_pUi->m_pNation->setText(OrDashes(record.qstrCountry));
        m_pUi->m_pParkingType->setText(OrDashes(record.qstrVehicleListType));
        // An empty amount shows "0.00"; the struct's default "--" is not empty and shows as "--".
        m_pUi->m_pChargeAmount->setText(record.strChargeAmount.empty()
                                            ? QStringLiteral("0.00")
                                            : CorvelGUIToolkit::ConvertToUnicode(record.strChargeAmount));
        OnChargingShow();
        m_pUi->m_pDirection->setText(CPLDataConverter::DirectionToString(record.nDirection));
    } else if (record.nRecordKind == 1) {
        m_pUi->m_pPlateNum->setText(CorvelGUIToolkit::ConvertToUnicode(record.strLicensePlate));
        m_pUi->m_pPlateColor->setText(record.struRecognition.qstrPlateColor);
        m_pUi->m_pVehicleColor->setText(record.struRecognition.qstrVehicleColor);
        m_pUi->m_pVehicleType->setText(record.struRecognition.qstrVehicleType);
        m_pUi->m_pVehicleLogo->setText(record.struRecognition.qstrVehicleLogo);
        // Unlike the passage branch, no check for a negative time here.
        m_pUi->m_pCaptureTime->setText(DateTimeText(record.tmPassTime));
    }
}

void CDetailVehicleInfoWidget::ShowPictureAndPlate(const DetailVehicleInfoStruct& record)
{
    VehiclePassData pass;
    // The pass panel gets the vehicle picture, plate and time; the camera id follows so playback
    // can find its source.
    pass.pixPicture = record.pixVehicle;
    pass.strPlate = record.strLicensePlate;
    pass.tmPassTime = record.tmPassTime;
    m_pUi->m_pFramePlayBackAndPic->SetVehiclePassData(pass, false);
    m_pUi->m_pFramePlayBackAndPic->SetCameraId(record.nCameraId);

    LicensePlateInfo plate;
    plate.pixPlate = record.pixPlate;
    plate.qstrPlate = CorvelGUIToolkit::ConvertToUnicode(record.strLicensePlate);
    plate.strParkingLotId = record.strParkingLotId;
    plate.nDirection = record.nDirection;
    plate.strGuid = record.strGuid;
    // Mode 0 makes the strip's Confirm post a correction to the server rather than only emit the
    // new text.
    plate.nMode = 0;
    // A record with no gateway id sends its correction to the central server.
    plate.bNoGateway = record.strGatewayId.empty();
    // The plate picture is shown only for car-park passages.
    m_pUi->m_pFrameLicensePlate->SetPlateInfo(plate, record.nRecordKind == 0);
}

void CDetailVehicleInfoWidget::SetVertical(bool vertical)
{
    m_bVertical = vertical;
    QGridLayout* content = m_pUi->gridLayout_Content;
    // Taken out first so the widget does not sit in two grid cells after addWidget.
    content->removeWidget(m_pUi->m_pDetailInfowidget);
    CVehiclePass* pass = m_pUi->m_pFramePlayBackAndPic;
    if (vertical) {
        // Vertical: the details go below the pass panel in row 2 and follow the scroll area's
        // width; the panel stays at most 550 wide.
        content->addWidget(m_pUi->m_pDetailInfowidget, 2, 0);
        m_pUi->m_pDetailInfowidget->setMinimumWidth(0);
        m_pUi->m_pDetailInfowidget->setMaximumWidth(QWIDGETSIZE_MAX);
        m_pUi->m_pFrameTop->setMinimumWidth(0);
        m_pUi->m_pFrameTop->setMaximumWidth(QWIDGETSIZE_MAX);
        m_pUi->m_pFrameLicensePlate->setMaximumWidth(460);
        pass->setMaximumWidth(460);
        pass->setFixedHeight(281);
        m_pUi->frame_3->show();
        setMaximumSize(550, QWIDGETSIZE_MAX);
    } else {
        // Horizontal: the details take column 1 across three rows at 294 pixels, and the panel is
        // capped at 748 by 422.
        content->addWidget(m_pUi->m_pDetailInfowidget, 0, 1, 3, 1);
        m_pUi->m_pDetailInfowidget->setFixedWidth(kDetailWidth);
        m_pUi->m_pFrameLicensePlate->setMaximumWidth(QWIDGETSIZE_MAX);
        pass->setMaximumWidth(QWIDGETSIZE_MAX);
        m_pUi->m_pFrameTop->setMinimumHeight(0);
        m_pUi->m_pFrameTop->setMaximumHeight(QWIDGETSIZE_MAX);
        m_pUi->frame_3->hide();
        pass->setFixedHeight(338);
        setMaximumSize(748, 422);
    }
    AdjustToScrollArea();
}

void CDetailVehicleInfoWidget::AdjustToScrollArea()
{
    // The viewport width, not the scroll area's, so a vertical scroll bar does not push the blocks
    // past the visible area.
    const int width = m_pUi->m_pPlateRecognitionScrollArea->viewport()->width();
    if (m_bVertical) {
        m_pUi->m_pDetailInfowidget->setFixedWidth(width);
        m_pUi->m_pFrameTop->setFixedWidth(width);
        // The top frame's height is fixed to its size hint so the scroll area scrolls the content
        // below it.
        m_pUi->m_pFrameTop->setFixedHeight(m_pUi->m_pFrameTop->sizeHint().height());
    } else {
        // Clamped at zero: a scroll area 200 pixels wide gives 0 rather than -94.
        m_pUi->m_pFrameTop->setFixedWidth(std::max(0, m_pUi->m_pPlateRecognitionScrollArea->width() - kDetailWidth));
    }
}

void CDetailVehicleInfoWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base resize runs first so the viewport width read here is the new one.
    AdjustToScrollArea();
}

} // namespace ParkingLot

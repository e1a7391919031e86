/*
 * Shows one passage record as a card: the vehicle picture with the plate and pass time laid over
 * its bottom, a direction tag at the top left whose look follows its object name, and highlight
 * marks. A click selects the card and reports its index, and a double click opens a modal detail
 * dialog. Later changes to the same record, matched by GUID, are merged in through UpdateData,
 * through plate edits from the dialog, or through alarm notifications. ClearVehicleInfo and
 * SetBlank disable the card and remove the picture's hand cursor, and that cursor is what allows
 * the detail dialog to open.
 */
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/Vehicle.h"

#include "ui_Vehicle.h"

#include "ui/ParkingLot/PLSearch/PLDataConverter.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoWidget.h"
#include "ui/ParkingLot/Public/PlainLabels.h"

#include <CorvelGUIToolkit/BaseDialog.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/LogicModels.h>
#include <Plinth/Log.h>
#include <Plinth/TimeUtil.h>

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace ParkingLot {

namespace {

const char kLogger[] = "VehicleMonitoring";
constexpr int kTagMinWidth = 44;
constexpr int kTagHeight = 25;
constexpr int kTagPadding = 16;
constexpr int kTagDecorationWidth = 2;
constexpr int kBottomLabelHeight = 18;
constexpr int kDetailWidth = 748;
constexpr int kDetailHeight = 453;

// A time of 0 or less shows as an empty text instead of a converted date.
QString PassTimeText(std::int64_t tmPassTime)
{
    return tmPassTime > 0 ? QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(tmPassTime)) : QString();
}

} // namespace

CVehicle::CVehicle(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags), m_pUi(std::make_unique<Ui::CVehicleUI>())
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("CVehicle"));
    // The plate and pass time labels take the picture's maximum width, read once here.
    const int pictureWidth = m_pUi->m_pLabelPic->maximumWidth();

    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("m_pLabelIcon"));
    m_pLabelIcon->setAlignment(Qt::AlignCenter);
    m_pLabelIcon->setMinimumWidth(kTagMinWidth);
    m_pLabelIcon->setFixedHeight(kTagHeight);
    m_pLabelIconEx = new QLabel(this);
    m_pLabelIconEx->setObjectName(QStringLiteral("m_pLabelIconEx"));
    m_pLabelIconEx->setFixedSize(kTagDecorationWidth, kTagHeight);
    m_pLabelPlate = new QLabel(this);
    m_pLabelPlate->setObjectName(QStringLiteral("m_pLabelPlate"));
    m_pLabelPlate->setFixedSize(pictureWidth, kBottomLabelHeight);
    m_pLabelPlate->hide();
    m_pLabelPassTime = new QLabel(this);
    m_pLabelPassTime->setObjectName(QStringLiteral("m_pLabelPassTime"));
    m_pLabelPassTime->setFixedSize(pictureWidth, kBottomLabelHeight);
    m_pLabelPassTime->hide();

    m_pUi->m_pHighLightWidget->SetDefaultPopType(CorvelGUIToolkit::CHighLightWidget::PopAll);
    connect(m_pUi->m_pLabelPic, &CorvelGUIToolkit::CLabel::SignalMouseClicked, this, &CVehicle::OnMouseClicked);
    connect(m_pUi->m_pLabelPic, &CorvelGUIToolkit::CLabel::SignalDoubleClicked, this, &CVehicle::OnDetailClicked);
    // Without a client controller instance the card still works but never receives alarm
    // highlights.
    if (Datawick::CPublicClientController* controller = Datawick::CPublicClientController::Instance())
        connect(controller, &Datawick::CPublicClientController::SignalNotifyParkingLotAlarm, this,
                &CVehicle::OnDealPlatePicHighLight);
    MakeLabelsPlain(this);
    ClearVehicleInfo();
}

CVehicle::~CVehicle()
{
    // Deletes only what the QPointer still holds; if the dialog is already gone the pointer is
    // null and the delete does nothing.
    ClearVehicleInfo();
    // Its modal loop ends with it; the slot that runs it sees the card gone.
    delete m_pDetailDialog.data();
}

int CVehicle::TagWidth(const QString& text, const QFontMetrics& metrics, int cardWidth)
{
    if (text.isEmpty())
        return 0;
    // Text narrower than the card gets kTagPadding extra, while wider text keeps its bare width:
    // 40 pixels of text on a 200-wide card gives 56, and 250 pixels gives 250.
    const int width = metrics.horizontalAdvance(text);
    return width < cardWidth ? width + kTagPadding : width;
}

void CVehicle::Rename(QWidget* widget, const char* name)
{
    // Re-polishing after the rename makes style sheet rules keyed to the object name apply at
    // once; the names given below switch the tag's and the card's look.
    widget->setObjectName(QString::fromLatin1(name));
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

void CVehicle::SetVehicleInfo(const DetailVehicleInfoStruct& info)
{
    m_struVehicleInfo = info;
    m_qstrPlate = CorvelGUIToolkit::ConvertToUnicode(info.strLicensePlate);
    m_qstrPassTime = PassTimeText(info.tmPassTime);
    m_pLabelPlate->setText(m_qstrPlate);
    m_pLabelPlate->show();
    m_pLabelPassTime->setText(m_qstrPassTime);
    m_pLabelPassTime->show();
    m_pUi->m_pLabelPic->setPixmap(info.pixVehicle);
    m_pUi->m_pLabelPic->setCursor(Qt::PointingHandCursor);

    // Direction 0 uses the entrance tag names and 1 the exit tag names; any other value reuses
    // direction 0's text with the plain tag names.
    switch (info.nDirection) {
    case 0:
        SetTag(CPLDataConverter::DirectionToString(0), "m_pLabelEntranceIcon", "m_pLabelEntranceIconEx");
        break;
    case 1: SetTag(CPLDataConverter::DirectionToString(1), "m_pLabelExitIcon", "m_pLabelExitIconEx"); break;
    default: SetTag(CPLDataConverter::DirectionToString(0), "m_pLabelIcon", "m_pLabelIconEx"); break;
    }

    CorvelGUIToolkit::CHighLightWidget* marks = m_pUi->m_pHighLightWidget;
    marks->Clear();
    // Marks are added only when both lists are non-empty and pair up one to one; with unequal
    // sizes none are added.
    if (!info.lstHighLightSecond.isEmpty() && info.lstHighLightFirst.size() == info.lstHighLightSecond.size()) {
        for (int i = 0; i < info.lstHighLightSecond.size(); ++i)
            marks->AddHighLightWidget(info.lstHighLightFirst.at(i), info.lstHighLightSecond.at(i));
        marks->show();
    }

    setEnabled(true);
    repaint();
}

void CVehicle::SetTag(const QString& text, const char* iconName, const char* iconExName)
{
    // The width is set before the decoration is placed, because the decoration sits right after
    // the tag's new right edge.
    m_pLabelIcon->setFixedWidth(TagWidth(text, fontMetrics(), width()));
    m_pLabelIcon->setText(text);
    PlaceTagDecoration();
    Rename(m_pLabelIcon, iconName);
    Rename(m_pLabelIconEx, iconExName);
}

void CVehicle::PlaceTagDecoration()
{
    // Keeps the 2-pixel strip flush against the tag's right edge and as tall as the tag.
    m_pLabelIconEx->move(m_pLabelIcon->x() + m_pLabelIcon->width(), m_pLabelIcon->y());
    m_pLabelIconEx->setFixedHeight(m_pLabelIcon->height());
}

void CVehicle::ClearVehicleInfo()
{
    m_struVehicleInfo = DetailVehicleInfoStruct();
    m_qstrPlate.clear();
    m_qstrPassTime.clear();
    m_pUi->m_pHighLightWidget->Clear();
    m_pUi->m_pHighLightWidget->hide();
    m_pLabelIcon->clear();
    m_pLabelIcon->setFixedWidth(TagWidth(QString(), fontMetrics(), width())); // no text, no tag
    PlaceTagDecoration();
    m_pLabelPlate->clear();
    m_pLabelPlate->hide();
    m_pLabelPassTime->clear();
    m_pLabelPassTime->hide();
    m_pUi->m_pLabelPic->setPixmap(QPixmap());
    // With the cursor unset, OnDetailClicked refuses to open a dialog until SetVehicleInfo sets
    // the hand cursor again.
    m_pUi->m_pLabelPic->unsetCursor();
    Rename(m_pLabelIcon, "m_pLabelIcon");
    Rename(m_pLabelIconEx, "m_pLabelIconEx");
    Rename(m_pUi->m_pLabelPic, "m_pLabelPic");
    setEnabled(false);
    repaint();
}

// Like ClearVehicleInfo, but the highlight marks stay as they are, and the picture and tag get
// object names different from a cleared card's.
void CVehicle::SetBlank()
{
    Rename(m_pUi->m_pLabelPic, "ui.m_pLabelPic");
    m_struVehicleInfo = DetailVehicleInfoStruct();
    m_pLabelPlate->clear();
    m_pLabelPlate->hide();
    m_pLabelPassTime->clear();
    m_pLabelPassTime->hide();
    m_qstrPlate.clear();
    m_qstrPassTime.clear();
    m_pLabelIcon->clear();
    m_pLabelIcon->setFixedWidth(TagWidth(QString(), fontMetrics(), width()));
    PlaceTagDecoration();
    m_pUi->m_pLabelPic->setPixmap(QPixmap());
    m_pUi->m_pLabelPic->unsetCursor();
    Rename(m_pLabelIcon, "m_pLabelIcon111");
    Rename(m_pLabelIconEx, "m_pLabelIconEx111");
    setEnabled(false);
    repaint();
}

void CVehicle::UpdateData(const DetailVehicleInfoStruct& info)
{
    // Updates for another record are logged and dropped. Each changed flag then copies only its
    // own field, so unflagged fields keep the card's values.
    if (info.strGuid != m_struVehicleInfo.strGuid) {
        PLINTH_LOG_INFO(kLogger, "[%s], strCurGUID = %s, strGUID = %s", __PRETTY_FUNCTION__,
                        m_struVehicleInfo.strGuid.c_str(), info.strGuid.c_str());
        return;
    }
    if (info.bReleaseTypeChanged)
        m_struVehicleInfo.qstrReleaseType = info.qstrReleaseType;
    if (info.bChargeChanged)
        m_struVehicleInfo.strChargeAmount = info.strChargeAmount;
    // The plate label changes, and the card repaints, only when the flagged plate differs from the
    // stored one.
    if (info.bPlateChanged && info.strLicensePlate != m_struVehicleInfo.strLicensePlate) {
        m_struVehicleInfo.strLicensePlate = info.strLicensePlate;
        m_qstrPlate = CorvelGUIToolkit::ConvertToUnicode(info.strLicensePlate);
        m_pLabelPlate->setText(m_qstrPlate);
        repaint();
    }
    if (info.bVehiclePicChanged) {
        m_struVehicleInfo.pixVehicle = info.pixVehicle;
        m_pUi->m_pLabelPic->setPixmap(info.pixVehicle);
    }
    // Not shown on the card, but its detail dialog shows it.
    if (info.bPlatePicChanged)
        m_struVehicleInfo.pixPlate = info.pixPlate;
    setEnabled(true);
}

void CVehicle::SetSelected()
{
    m_bSelected = true;
    Rename(this, "m_pVehicle_Selected");
}

void CVehicle::SetNotSelected()
{
    m_bSelected = false;
    Rename(this, "m_pVehicle_NotSelected");
}

void CVehicle::ShowDetail()
{
    OnDetailClicked();
}

void CVehicle::OnMouseClicked()
{
    // Clicking a card that is already selected emits nothing; deselection comes only through
    // SetNotSelected.
    if (m_bSelected)
        return;
    SetSelected();
    emit SignalSelectVechicleChanged(m_nIndex);
}

void CVehicle::OnDetailClicked()
{
    // Opens only on a card that holds a record, marked by the hand cursor SetVehicleInfo sets, and
    // only one dialog at a time.
    if (m_pUi->m_pLabelPic->cursor().shape() != Qt::PointingHandCursor || m_pDetailDialog)
        return;
    auto* dialog = new CorvelGUIToolkit::CBaseDialog(this);
    dialog->SetCloseBtnVisible(true);
    dialog->SetTitle(tr("VehicleInfo"));
    auto* detail = new CDetailVehicleInfoWidget(dialog->GetSetUpUiWidget());
    connect(detail, &CDetailVehicleInfoWidget::SignalLicensePlateChanged, this, &CVehicle::OnLicensePlateChanged);
    detail->SetTopMargin(5);
    detail->SetDetailVehicleInfo(m_struVehicleInfo, false);
    dialog->SetContentWnd(detail);
    dialog->resize(kDetailWidth, kDetailHeight);
    m_pDetailDialog = dialog;

    // exec runs a nested event loop, so the card may be destroyed before it returns; the QPointer
    // tells whether members can still be touched.
    const QPointer<CVehicle> self(this);
    dialog->exec();
    if (!self)
        return; // the card went while the dialog ran, and the dialog with it
    // Deleting the dialog also nulls m_pDetailDialog, so the next double click can open a new one.
    delete m_pDetailDialog.data();
}

void CVehicle::OnLicensePlateChanged(const QString& strGuid, const QString& strNewLicensePlate)
{
    // Newer passages may have moved the dialog's record to another card
    // while it was open: the strip still learns of it.
    if (strGuid == CorvelGUIToolkit::ConvertToUnicode(m_struVehicleInfo.strGuid)) {
        // The edited plate is stored converted back from Unicode, so later UpdateData comparisons
        // see the edited text.
        m_struVehicleInfo.strLicensePlate = CorvelGUIToolkit::ConvertFromUnicode(strNewLicensePlate);
        m_qstrPlate = strNewLicensePlate;
        m_pLabelPlate->setText(strNewLicensePlate);
        repaint();
    }
    emit SignalLicensePlateChanged(strGuid, strNewLicensePlate);
}

void CVehicle::OnDealPlatePicHighLight(QStringList& listNotifyInfo)
{
    // Expects exactly three items: the record's GUID, then the two texts of one highlight mark. A
    // different count, an empty GUID, an empty third item or another record's GUID is ignored.
    if (listNotifyInfo.size() != 3)
        return;
    const QString& id = listNotifyInfo.at(0);
    if (id.isEmpty() || listNotifyInfo.at(2).isEmpty() ||
        id != CorvelGUIToolkit::ConvertToUnicode(m_struVehicleInfo.strGuid))
        return;
    // A mark that AddHighLightWidget refuses is neither shown nor passed on.
    if (!m_pUi->m_pHighLightWidget->AddHighLightWidget(listNotifyInfo.at(1), listNotifyInfo.at(2)))
        return;
    m_pUi->m_pHighLightWidget->show();
    emit SignalHighLightAdded(listNotifyInfo);
}

void CVehicle::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
}

void CVehicle::resizeEvent(QResizeEvent* event)
{
    // Re-anchors the overlays on every resize. The tag goes to the frame label's position, the
    // pass time to the picture's bottom and the plate just above it, both 1 pixel in from the
    // picture's left. With the picture at y 20, 120 high, and labels 18 high, the pass time goes
    // to y 122 and the plate to y 104.
    m_pLabelIcon->move(m_pUi->m_pFrameLabel->pos());
    PlaceTagDecoration();
    const QPoint picture = m_pUi->m_pLabelPic->pos();
    const int pictureHeight = m_pUi->m_pLabelPic->height();
    m_pLabelPlate->move(picture.x() + 1,
                        picture.y() + pictureHeight - m_pLabelPassTime->height() - m_pLabelPlate->height());
    m_pLabelPassTime->move(picture.x() + 1, picture.y() + pictureHeight - m_pLabelPassTime->height());
    QFrame::resizeEvent(event);
}

} // namespace ParkingLot

/*
 * Shows a record's plate picture and text with an edit page that corrects the plate. SetPlateInfo
 * replaces the record; when the new record is a different passage, LeaveEdit first closes any open
 * edit and tells the operator what was dropped. Confirm or Enter runs OnUpdatePlateLicense, which
 * in mode 0 posts the correction and waits in a modal busy dialog. The task's callback goes to
 * OnCorrectionResult, which ends that wait while m_pWaiting still holds the same Correction, or
 * applies the result on its own after a cancel. ApplyCorrection updates the shown plate, emits the
 * change signals and writes the operation log. Alarm highlights are added only for the record on
 * show.
 */
#include "ui/ParkingLot/Public/DetailVehicleInfo/LicensePlate.h"

#include "ui_LicensePlate.h"

#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/ParkingLot/TaskData.h"
#include "ui/ParkingLot/Public/PlainLabels.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <Datawick/LogicModels.h>
#include <Plinth/Log.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace ParkingLot {

// One posted correction: the record it was sent for, both plates, and its
// result once it came.
struct CLicensePlate::Correction {
    // A copy of the record at posting time, so the result refers to that passage even after m_info
    // has moved on.
    LicensePlateInfo record;
    QString oldPlate;
    QString newPlate;
    // Set once a result of the plate-update type arrives; ok is true only for error 0.
    bool done = false;
    bool ok = false;
};

CLicensePlate::CLicensePlate(QWidget* parent)
    : QFrame(parent), m_pUi(std::make_unique<Ui::CLicensePlateUI>())
{
    m_pUi->setupUi(this);
    MakeLabelsPlain(this);
    setObjectName(QStringLiteral("CLicensePlate"));

    CorvelGUIToolkit::CFilterLineEdit* edit = m_pUi->m_pLineEditLicensePlate;
    edit->setPlaceholderText(QString());
    // The edit accepts only what the plate validator allows.
    edit->setValidator(new CorvelGUIToolkit::CRegExpValidator(CorvelGUIToolkit::CRegExpValidator::PlateKind, edit));
    edit->SetDefaultRegExp(true);
    edit->SetButtonVisible(CorvelGUIToolkit::CFancyLineEdit::Right, false);
    m_pUi->m_pBtnConfirm->setToolTip(tr("Confirm"));
    m_pUi->m_pBtnCancel->setToolTip(tr("Cancel"));

    connect(m_pUi->m_pBtnModifyLicensePlate, &QPushButton::clicked, this, &CLicensePlate::OnSwitchModifyPlate);
    connect(m_pUi->m_pBtnConfirm, &QPushButton::clicked, this, &CLicensePlate::OnUpdatePlateLicense);
    connect(m_pUi->m_pBtnCancel, &QPushButton::clicked, this, &CLicensePlate::OnSwitchShowPlate);

    // Highlights stay hidden until an alarm names the record on show.
    m_pUi->m_pHighLightWidget->hide();
    if (Datawick::CPublicClientController* relay = Datawick::CPublicClientController::Instance())
        connect(relay, &Datawick::CPublicClientController::SignalNotifyParkingLotAlarm, this,
                &CLicensePlate::OnDealPlatePicHighLight);
    // Starts with no record: show page, both pages disabled, nothing typed.
    Clear();
}

CLicensePlate::~CLicensePlate() = default;

// Resets the record and the result flags, and disables both pages until a record with a plate
// comes.
void CLicensePlate::Clear()
{
    m_info = LicensePlateInfo();
    m_pUi->m_pLabelLicensePlate->setPixmap(QPixmap());
    ShowPlateText(QString());
    m_pUi->m_pStackedWidget->setCurrentIndex(0);
    m_pUi->m_pPageShow->setEnabled(false);
    m_pUi->m_pPageEdit->setEnabled(false);
    m_bCancelled = false;
    m_bLastResultOk = true;
    m_pUi->m_pLineEditLicensePlate->clear(); // typed for a record that is gone
    m_pUi->m_pHighLightWidget->Clear();
}

void CLicensePlate::SetPlateInfo(const LicensePlateInfo& info, bool showPicture)
{
    // The same passage means the same non-empty guid in the same mode; an empty guid never counts
    // as the same.
    const bool samePassage = !info.strGuid.empty() && info.strGuid == m_info.strGuid && info.nMode == m_info.nMode;
    const bool keepEdit = samePassage && !info.qstrPlate.isEmpty() && m_pUi->m_pStackedWidget->currentIndex() == 1;
    // Runs before m_info is replaced, because LeaveEdit names the old record's plate in its
    // message.
    if (!samePassage)
        LeaveEdit(info);
    m_info = info;
    QLabel* picture = m_pUi->m_pLabelLicensePlate;
    // The picture is stretched to the label's size regardless of aspect ratio; a null picture
    // clears the label.
    if (info.pixPlate.isNull())
        picture->setPixmap(QPixmap());
    else
        picture->setPixmap(info.pixPlate.scaled(picture->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    ShowPlateText(info.qstrPlate);
    // The same passage shown again (its pictures came) leaves its edit open.
    if (!keepEdit)
        m_pUi->m_pStackedWidget->setCurrentIndex(0);
    // Nothing to correct without a plate.
    const bool known = !info.qstrPlate.isEmpty();
    m_pUi->m_pPageShow->setEnabled(known);
    m_pUi->m_pPageEdit->setEnabled(known);
    picture->setVisible(showPicture);
    // Highlights belong to one showing of a record and are cleared even when the same passage is
    // shown again.
    m_pUi->m_pHighLightWidget->Clear();
    m_pUi->m_pHighLightWidget->hide();
}

void CLicensePlate::LeaveEdit(const LicensePlateInfo& next)
{
    CorvelGUIToolkit::CFilterLineEdit* edit = m_pUi->m_pLineEditLicensePlate;
    // Both are read before setText below overwrites what was typed.
    const bool open = m_pUi->m_pStackedWidget->currentIndex() == 1;
    const QString typed = edit->text().trimmed();
    // The keys the operator is still typing go nowhere: the next widget in
    // line for the focus is "Edit", which a blank would press to open an
    // edit of the new passage with the rest of them.
    QWidget* focus = QApplication::focusWidget();
    if (open && focus && m_pUi->m_pPageEdit->isAncestorOf(focus))
        focus->clearFocus();
    // What Enter on the show page confirms now belongs to the new passage.
    edit->setText(next.qstrPlate);
    // A correction already sent goes on for its own passage.
    if (!open || m_pWaiting)
        return;
    // An untouched or emptied edit reports only that it was closed; other text is named as an
    // unsaved correction.
    const QString text = typed.isEmpty() || typed == m_info.qstrPlate
                             ? tr("Another vehicle is shown: the plate edit of %1 was closed.").arg(m_info.qstrPlate)
                             : tr("Another vehicle is shown: the plate correction %1 for %2 was not saved.")
                                   .arg(typed, m_info.qstrPlate);
    CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(text, this);
}

void CLicensePlate::AdjustForDetailPanel()
{
    // Detail panel spacing: a 15-pixel left spacer and a 90-pixel Edit button; invalidating the
    // layout makes adjustSize use the new sizes.
    m_pUi->horizontalSpacer->changeSize(15, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_pUi->horizontalSpacer_2->changeSize(24, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_pUi->m_pBtnModifyLicensePlate->setFixedWidth(90);
    layout()->invalidate();
    adjustSize();
    updateGeometry();
}

void CLicensePlate::AdjustForLane()
{
    // Lane spacing: only a 5-pixel left spacer; the Edit button's width is left as the form set
    // it.
    m_pUi->horizontalSpacer->changeSize(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_pUi->horizontalSpacer_2->changeSize(24, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    layout()->invalidate();
    adjustSize();
    updateGeometry();
}

void CLicensePlate::ShowPlateText(const QString& plate)
{
    m_pUi->m_pLabelLicensePlateEx->setText(plate);
    m_pUi->m_pLabelLicensePlateEx->setToolTip(plate);
}

void CLicensePlate::OnSwitchModifyPlate()
{
    // The edit starts from the current plate, so confirming it unchanged takes the "equal" path.
    m_pUi->m_pLineEditLicensePlate->setText(m_info.qstrPlate);
    m_pUi->m_pStackedWidget->setCurrentIndex(1);
    m_pUi->m_pLineEditLicensePlate->setFocus();
}

void CLicensePlate::OnSwitchShowPlate()
{
    m_pUi->m_pStackedWidget->setCurrentIndex(0);
}

void CLicensePlate::OnCancelModifyPlate()
{
    // Only records the cancel; the wait ends through the dialog, and after it a late result no
    // longer matches m_pWaiting and applies itself.
    m_bCancelled = true;
}

void CLicensePlate::keyPressEvent(QKeyEvent* event)
{
    // Enter confirms from either page; on the show page the edit holds the record's plate, so it
    // only reports the plate as equal.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnUpdatePlateLicense();
        return;
    }
    QFrame::keyPressEvent(event);
}

void CLicensePlate::OnUpdatePlateLicense()
{
    CorvelGUIToolkit::CFilterLineEdit* edit = m_pUi->m_pLineEditLicensePlate;
    const QString plate = edit->text().trimmed();
    // A blank or all-space entry keeps the edit open with a tip under the field.
    if (plate.isEmpty()) {
        edit->setFocus();
        CorvelGUIToolkit::CToolTip::ShowText(edit->mapToGlobal(QPoint(0, 0)), tr("cannot be empty."), edit);
        return;
    }
    // Nothing is sent for the same plate; the strip returns to the show page.
    if (plate == m_info.qstrPlate) {
        m_pUi->m_pStackedWidget->setCurrentIndex(0);
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("Plate License is equal."), this, false);
        return;
    }
    // Each correction starts afresh: an earlier cancel or failure does not stop it.
    m_bCancelled = false;
    m_bLastResultOk = true;
    // Mode 0 corrects the record on the server; mode 1 only shows the new text and emits it,
    // leaving m_info's plate unchanged; any other mode does nothing.
    if (m_info.nMode == 0) {
        RunCorrection(plate);
    } else if (m_info.nMode == 1) {
        ShowPlateText(plate);
        m_pUi->m_pStackedWidget->setCurrentIndex(0);
        emit SignalSnapLicensePlateModify(plate);
    }
}

void CLicensePlate::RunCorrection(const QString& newPlate)
{
    UpdatePlateNoToCMSData record;
    // A record with no gateway goes to the central server.
    record.bUpdateToCMS = m_info.bNoGateway;
    record.strParkingLotId = m_info.strParkingLotId;
    record.nDirection = m_info.nDirection;
    record.strVehicleId = m_info.strGuid;
    // The plate goes to the task as UTF-8, not in the local code page.
    record.strPlateNo = newPlate.toUtf8().toStdString();
    PLINTH_LOG_INFO("Detail Info Modify Plate", "Start Modify Plate Number");

    // Shared with the callback so the result can be recorded even after this call has returned.
    auto correction = std::make_shared<Correction>(Correction{m_info, m_info.qstrPlate, newPlate});
    // The strip is held weakly: a result for a strip that is gone is dropped.
    const QPointer<CLicensePlate> self(this);
    const bool posted = CCarParkingTask::Instance().PostTask(
        record,
        [self, correction](const CCarParkingTaskParam::Param& param) {
            if (self)
                self->OnCorrectionResult(correction, param);
        },
        false);
    // A failed post reports at once and never opens the wait.
    if (!posted) {
        // No result would ever come to end the wait.
        m_bLastResultOk = false;
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("UpdatePlateNo failed!"), this, false);
        return;
    }

    // Set only after a successful post; the callback compares against it to tell whether the wait
    // is still open.
    m_pWaiting = correction;
    QPointer<CorvelGUIToolkit::CChaseDialog> dialog = new CorvelGUIToolkit::CChaseDialog(
        this, QStringLiteral(":/ParkingLot/Images/ParkingLot/Loading.gif"),
        QCoreApplication::translate("QObject", "Processing..."), true);
    connect(dialog, &CorvelGUIToolkit::CChaseDialog::SignalCancel, this, &CLicensePlate::OnCancelModifyPlate);
    // A result that ends the wait stops the chase, which returns exec.
    connect(this, &CLicensePlate::SignalModifyFinish, dialog, &CorvelGUIToolkit::CChaseDialog::OnImmediatelyStopChase);
    // Results are delivered through the nested event loop while the dialog runs.
    dialog->exec();
    if (!self)
        return; // the strip went during the wait, and its wait box with it
    delete dialog.data();
    // Cleared so any later result for this correction takes the after-cancel path.
    m_pWaiting.reset();

    // A cancel leaves done false; a failure has already shown its message in
    // OnUpdatePlateNoResult.
    if (!correction->done || !correction->ok) {
        // Cancelled (a later result applies itself) or failed (already told).
        m_bCancelled = false;
        m_bLastResultOk = true;
        return;
    }
    ApplyCorrection(*correction);
}

void CLicensePlate::OnCorrectionResult(const std::shared_ptr<Correction>& correction,
                                       const CCarParkingTaskParam::Param& param)
{
    // Results of other task types are not for this strip.
    if (param.nType != UpdatePlateNoToCMSData::kType)
        return;
    correction->done = true;
    correction->ok = param.nError == 0;
    // While the wait is open, only the wait ends here; RunCorrection applies the result after exec
    // returns.
    if (correction == m_pWaiting) {
        OnUpdatePlateNoResult(param);
        return;
    }
    // After a cancel: nothing waits any more, the result still counts.
    if (correction->ok)
        ApplyCorrection(*correction);
    else
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("UpdatePlateNo failed!"), this, false);
}

void CLicensePlate::OnUpdatePlateNoResult(const CCarParkingTaskParam::Param& param)
{
    if (param.nType != UpdatePlateNoToCMSData::kType)
        return;
    // Either way the wait ends; only a failure shows a message.
    if (param.nError == 0) {
        m_bLastResultOk = true;
    } else {
        m_bLastResultOk = false;
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("UpdatePlateNo failed!"), this, false);
    }
    emit SignalModifyFinish();
}

void CLicensePlate::ApplyCorrection(const Correction& correction)
{
    // Another record may have come meanwhile: its plate stays, and what
    // follows the shown plate (the exit's entry search) is not told.
    const bool shown = m_info.nMode == 0 && m_info.strGuid == correction.record.strGuid;
    if (shown) {
        m_info.qstrPlate = correction.newPlate;
        ShowPlateText(correction.newPlate);
        m_pUi->m_pStackedWidget->setCurrentIndex(0);
    }
    // A slot of the first signal may delete the strip; the second signal is then skipped.
    const QPointer<CLicensePlate> self(this);
    emit SignalLicensePlateChanged(QString::fromLatin1(correction.record.strGuid.c_str()), correction.newPlate);
    if (self && shown)
        emit SignalOnlyLicensePlateChanged(correction.newPlate);
    WriteCorrectionLog(correction);
}

void CLicensePlate::WriteCorrectionLog(const Correction& correction)
{
    // Both plates go to the log in the local code page.
    const std::string oldPlate = CorvelGUIToolkit::ConvertFromUnicode(correction.oldPlate);
    const std::string description = CorvelGUIToolkit::ConvertFromUnicode(
        tr("New PlateLicense") + QLatin1Char(':') + correction.newPlate + QStringLiteral("  ") +
        tr("Old PlateLicense") + QLatin1Char(':') + correction.oldPlate);
    const LicensePlateInfo& record = correction.record;
    // Without a gateway the entry is written with an empty name field.
    if (record.bNoGateway) {
        CPublicClientController::WriteOperateLog(2300, record.strParkingLotId, record.strGuid, std::string(),
                                                 description);
        return;
    }
    std::string name;
    CParkingMgr::Instance().GetParkingLotName(name, record.strParkingLotId);
    // The log search shows this name as the entry's description: it names
    // the new plate after the old one.
    const std::string newPlate = CorvelGUIToolkit::ConvertFromUnicode(correction.newPlate);
    // e.g. car park "North", "A123" corrected to "A128" gives "North:A123 -> A128".
    CPublicClientController::WriteOperateLog(19, record.strParkingLotId, record.strGuid,
                                             name + ":" + oldPlate + " -> " + newPlate, description);
}

void CLicensePlate::OnDealPlatePicHighLight(QStringList& items)
{
    // An alarm item is exactly three texts: the record's guid, then the two texts of one
    // highlight; the first and third must not be empty.
    if (items.size() != 3 || items[0].isEmpty() || items[2].isEmpty())
        return;
    // Alarms for any record other than the one on show are ignored.
    if (items[0] != CorvelGUIToolkit::ConvertToUnicode(m_info.strGuid))
        return;
    m_pUi->m_pHighLightWidget->AddHighLightWidget(items[1], items[2]);
    // Shown until the next SetPlateInfo or Clear hides or empties it.
    m_pUi->m_pHighLightWidget->show();
}

} // namespace ParkingLot

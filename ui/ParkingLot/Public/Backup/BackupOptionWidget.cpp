/*
 * Runs the export-choice pop-up. Every check box feeds one slot that copies all four ticks into
 * member flags. Confirm emits the flags as SignalStartBackup and hides the pop-up, and a press
 * outside it hides it and emits SignalSwitchIcon. Hiding keeps the widget and its flags, so the
 * next opening shows the last choices.
 */
#include "ui/ParkingLot/Public/Backup/BackupOptionWidget.h"

#include "ui_BackupOptionWidgetUI.h"

#include <QCheckBox>
#include <QMouseEvent>

namespace ParkingLot {

CBackupOptionWidget::CBackupOptionWidget(QWidget* parent)
    : QFrame(parent, Qt::Popup), m_pUi(new Ui::BackupOptionWidgetUI)
{
    m_pUi->setupUi(this);
    // Boxes are ticked and connected before the player box is unticked. That unticking therefore
    // runs OnCheckStateChanged, and the flags match the boxes from the start.
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        box->setCheckState(Qt::Checked);
        connect(box, &QCheckBox::stateChanged, this, &CBackupOptionWidget::OnCheckStateChanged);
    }
    m_pUi->m_pCheckPlayer->setCheckState(Qt::Unchecked);
    // Texts are always exported.
    m_pUi->m_pCheckText->setEnabled(false);
    connect(m_pUi->m_pConfirm, &QPushButton::clicked, this, &CBackupOptionWidget::OnSelectContextComplete);
    connect(m_pUi->m_pCancel, &QPushButton::clicked, this, &QWidget::hide);
}

CBackupOptionWidget::~CBackupOptionWidget()
{
    delete m_pUi;
}

void CBackupOptionWidget::SetPlateImageOptionVisible(bool visible)
{
    m_pUi->m_pCheckPlateImage->setVisible(visible);
}

void CBackupOptionWidget::OnCheckStateChanged(int /*state*/)
{
    m_bPlateImage = m_pUi->m_pCheckPlateImage->isChecked();
    m_bVehicleImage = m_pUi->m_pCheckVehicleImage->isChecked();
    m_bVideo = m_pUi->m_pCheckVideo->isChecked();
    m_bPlayer = m_pUi->m_pCheckPlayer->isChecked();
}

void CBackupOptionWidget::OnSelectContextComplete()
{
    // A hidden plate-picture box exports no plate pictures, ticked or not.
    const bool plateImage = m_pUi->m_pCheckPlateImage->isVisibleTo(this) && m_bPlateImage;
    emit SignalStartBackup(plateImage, m_bVehicleImage, m_bVideo, m_bPlayer);
    hide();
}

bool CBackupOptionWidget::event(QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QFrame::event(event);
    const auto* press = static_cast<QMouseEvent*>(event);
    // A pop-up's geometry is in screen coordinates, so it compares with the global press position.
    // Presses inside that reach the frame itself are swallowed.
    if (geometry().contains(press->globalPos()))
        return true;
    // The press that closes the pop-up must not reach what lies under it.
    setAttribute(Qt::WA_NoMouseReplay);
    hide();
    emit SignalSwitchIcon();
    return true;
}

} // namespace ParkingLot

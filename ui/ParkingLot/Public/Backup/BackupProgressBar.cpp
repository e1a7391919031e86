#include "ui/ParkingLot/Public/Backup/BackupProgressBar.h"

#include "ui_CAlarmPreviewClass.h"

#include <CorvelGUIToolkit/WarningDlg.h>


namespace ParkingLot {

CBackupProgressBar::CBackupProgressBar(QWidget* parent)
    : CorvelGUIToolkit::CBaseDialog(parent), m_pUi(new Ui::CAlarmPreviewClass)
{
    m_pUi->setupUi(GetSetUpUiWidget());
    // The form brings its own title; the 119 pixels leave no room for the
    // toolkit's title bar, whose close button would end the dialog without
    // stopping the export.
    HideTitle();
    resize(500, 119);
    connect(m_pUi->m_pExitBtn, &QPushButton::clicked, this, &CBackupProgressBar::OnCancelButtonClicked);
    m_pUi->m_pProgressBar->setValue(0);
}

CBackupProgressBar::~CBackupProgressBar()
{
    delete m_pUi;
}

int CBackupProgressBar::GetProgress() const
{
    return m_pUi->m_pProgressBar->value();
}

QString CBackupProgressBar::GetProgressText() const
{
    return m_pUi->label->text();
}

void CBackupProgressBar::UpdateState(int done, int total)
{
    if (total == 0)
        return;
    const int percent = static_cast<int>(static_cast<qint64>(done) * 100 / total);
    m_pUi->m_pProgressBar->setValue(percent);
    m_pUi->label->setText(tr("Has back up %1/%2,%3%").arg(done).arg(total).arg(percent));
}

void CBackupProgressBar::OnCancelButtonClicked()
{
    if (CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(tr("Information"), tr("Backuping, Stop it now?"), window()))
        emit SignalStopBackup();
}

void CBackupProgressBar::done(int result)
{
    emit SignalStopBackup();
    CorvelGUIToolkit::CBaseDialog::done(result);
}

} // namespace ParkingLot

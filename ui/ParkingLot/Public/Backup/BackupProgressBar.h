#pragma once

#include <CorvelGUIToolkit/BaseDialog.h>

namespace Ui {
class CAlarmPreviewClass;
}

namespace ParkingLot {

// The progress of a running export of a search page, with the means to stop
// it: Cancel asks first; closing the window any way (Escape, close, done)
// stops at once. The page shows it modally while the export runs and hides
// it when the export ends.
class CBackupProgressBar : public CorvelGUIToolkit::CBaseDialog {
    Q_OBJECT

public:
    explicit CBackupProgressBar(QWidget* parent = nullptr);
    ~CBackupProgressBar() override;

    int GetProgress() const;
    QString GetProgressText() const;

Q_SIGNALS:
    void SignalStopBackup();

public Q_SLOTS:
    // Records exported so far, of `total`; nothing for a total of 0.
    void UpdateState(int done, int total);
    void OnCancelButtonClicked();

    // Escape and the window's close end here too.
    void done(int result) override;

private:
    Ui::CAlarmPreviewClass* m_pUi;
};

} // namespace ParkingLot

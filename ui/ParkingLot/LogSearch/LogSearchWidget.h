#pragma once

#include "logical/log/ParkingLotLogSearchParamStruct.h"
#include "ui/ParkingLot/Public/WorkWidget.h"

#include <QPointer>
#include <QString>

#include <tessel/Types.h>

class QTimer;

namespace Ui {
class SearchWidgetUI;
}

namespace ParkingLot {

class CBackupLogSearchObject;
class CBackupProgressBar;
class CLogSearchConditionWidget;
class CLogSearchObject;
class CLogSearchOperateResultModel;
class CLogSearchSystemResultModel;

// The System module's "Log Search" page: the central server's operation and
// system logs, searched one page at a time and shown in a paged table, and a
// whole result (up to 10000 entries) exported to a CSV file.
class CLogSearchWidget : public CWorkWidget {
    Q_OBJECT

public:
    explicit CLogSearchWidget(QWidget* parent = nullptr);
    ~CLogSearchWidget() override;

Q_SIGNALS:
    // Closes the "Processing..." box of a running search.
    void SignalStopChase();

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    // Removes the rows of both tables; the page bar stays as it is.
    void OnClearData() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void OnSearchBtnClicked();
    void OnDoLogInfoSearchWork();
    void OnShowLogSeachError(int code);
    void OnPageChanged();
    void OnSizePerPageChanged(int index);
    void OnSizeChangedReSearch();
    void OnLogTypeChanged(tessel::Log::LogCategory category);
    void OnBackupBtnClicked();
    void OnBackUp();
    void OnShowBackupProgress();
    void OnShowLogBackupError(int code);
    void OnAutoStopBackup(bool done);
    void OnStopBackup();

private:
    void ShowNotice(const QString& text);
    // Creates the export object on first use and connects it.
    CBackupLogSearchObject* BackupObject();

    Ui::SearchWidgetUI* m_pUi;
    QString m_strBackupDir; // ends with "/" once chosen
    QPointer<CBackupProgressBar> m_pProgressBar;
    QPointer<CBackupLogSearchObject> m_pBackup;
    CLogSearchObject* m_pLogSearchObject = nullptr;
    CLogSearchConditionWidget* m_pCondition = nullptr;
    CLogSearchOperateResultModel* m_pOperateModel = nullptr;
    CLogSearchSystemResultModel* m_pSystemModel = nullptr;
    QTimer* m_pReSearchTimer = nullptr;
    int m_nTotal = 0;
    int m_nPage = 1;
    ParkingLotLogSearchParamStruct m_searchParam;
    ParkingLotLogSearchParamStruct m_backupParam;
};

} // namespace ParkingLot

#pragma once

#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "ui/ParkingLot/Public/WorkWidget.h"

#include <CorvelGUIToolkit/ItemRoles.h>

#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace Ui {
class SearchWidgetUI;
}

namespace CorvelGUIToolkit {
class CTreeViewModel;
}

namespace ParkingLot {

class CALarmInfoWidget;
class CAlarmSearchConditionWidget;
class CAlarmSearchNoConfirmResultModel;
class CAlarmSearchObject;
class CAlarmSearchResultModel;
class CBackupAlarmSearchObject;
class CBackupProgressBar;
class CEventSearchResultModel;
class CMutiPageWidget;
class CToolMenuWidget;
struct AlarmInfoStruct;

// The alarm page's "Search" tab: the alarm and event log search of the
// central server, with its condition form in the tool bar's condition panel
// over a pager that asks the server for one page at a time. A row opens in
// the information window, whose Previous and Next walk across page borders;
// the whole result (at most 10000 items) exports to a CSV file. A real-time
// alarm can preset the form and search (SignalShowStopingOverResult).
class CAlarmSearchWidget : public CWorkWidget {
    Q_OBJECT

public:
    // The most items an export takes.
    static constexpr int kMaxExportItems = 10000;

    explicit CAlarmSearchWidget(QWidget* parent = nullptr);
    ~CAlarmSearchWidget() override;

    // The form's alarm page back to its first state; Export only for the
    // holders of the alarm-log export right.
    void ResetSearchCondition();
    // The form fills the record; the pager adds page and page size.
    bool GetSearchCondition(ParkingLotAlarmLogSearchParamStruct& param);
    // Clearing from the alarm page: paging reset, the form reset and its
    // source trees dropped; the result rows stay in their models.
    void ClearSearchData();

    CAlarmSearchConditionWidget* GetConditionWidget() const { return m_pCondition; }
    CMutiPageWidget* GetPager() const;
    CToolMenuWidget* GetToolBar() const;
    // The condition of the last search asked for, with its page and page size.
    const ParkingLotAlarmLogSearchParamStruct& GetSearchParam() const { return m_searchParam; }
    // True while the form searches alarms (not events).
    bool IsAlarmResultShown() const { return m_bAlarmResultShown; }
    int GetResultTotal() const { return m_nTotal; }
    // The zero-based page and the row on it of the item in the information window.
    int GetDetailPage() const { return m_nDetailPage; }
    int GetDetailRow() const { return m_nDetailRow; }
    bool IsDetailsPending() const { return m_bDetailsPending; }
    CALarmInfoWidget* GetAlarmInfoWidget() const { return m_pAlarmInfoWidget; }
    CBackupProgressBar* GetProgressBar() const { return m_pProgressBar; }
    const QString& GetExportFolder() const { return m_strExportFolder; }
    // The information record of a row of the page on display, as the window gets it.
    AlarmInfoStruct RowDetails(int row) const;
    // The export folder for a chosen path: a separator appended unless it ends in one.
    static QString ExportFolder(const QString& chosen);

Q_SIGNALS:
    // Closes the "Processing..." box of a running search.
    void SignalStopChase();
    // Tells the condition form to drop its source trees.
    void SignalClearData();
    // Passed on to the form, which presets itself and searches.
    void SignalShowStopingOverResult(QString strParkingLotGuid, QString strAlarmTime, int iAlarmType,
                                     QString strEventGuid, QString strAlarmName);

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;

protected:
    // Watches the pager's height for the adaptive page size.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The style sheet's background.
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void OnPageChanged();
    void OnSizeChangedReSearch();
    void OnSizePerPageChanged(int index);
    void OnSearchBtnClicked();
    void OnCurrentRowdoubleClicked(const QModelIndex& index);
    void OnStopBackup();
    void OnAutoStopBackup(bool finished);
    void OnShowLogSeachError(int code);
    void OnPreviewAlarm();
    void OnNextAlarm();
    void OnBackupBtnClicked();
    void OnShowLogBackupError(int code);
    void OnShowBackupProgress();
    void OnShowAlarmLogSearchResut();
    void OnSetShowInfo();
    void OnSetShowInfoFail();
    void OnTreeViewClicked(const QModelIndex& index, CorvelGUIToolkit::CItemDataRole role);
    void OnSearchTypeChanged(bool alarm);

private:
    void UpdateDetailPage();
    void ShowDetailPosition();
    void ShowRowDetails();
    void StartBackup();
    void ResetSearchState();
    void EnableExport();
    void OpenRow(const QModelIndex& index);
    CBackupAlarmSearchObject* ExportObject();
    void ShowNotice(const QString& text);

    Ui::SearchWidgetUI* m_pUi;
    int m_nTotal = 0;
    int m_nPage = 1;
    CorvelGUIToolkit::CTreeViewModel* m_pCurrentAlarmModel = nullptr;
    CAlarmSearchResultModel* m_pConfirmModel = nullptr;
    CAlarmSearchNoConfirmResultModel* m_pNoConfirmModel = nullptr;
    CEventSearchResultModel* m_pEventModel = nullptr;
    CAlarmSearchConditionWidget* m_pCondition = nullptr;
    CAlarmSearchObject* m_pSearchObject = nullptr;
    CALarmInfoWidget* m_pAlarmInfoWidget = nullptr;
    CBackupProgressBar* m_pProgressBar = nullptr;
    ParkingLotAlarmLogSearchParamStruct m_searchParam;
    ParkingLotAlarmLogSearchParamStruct m_exportParam;
    int m_nDetailPage = 0;
    int m_nDetailRow = 0;
    QTimer m_resizeTimer;
    QString m_strExportFolder;
    bool m_bDetailsPending = false;
    bool m_bLastRowAlarm = true;
    bool m_bConfirmTextWanted = false;
    bool m_bVehicleListShown = false;
    bool m_bAlarmResultShown = true;
    // The export object this page listens to (it outlives no page it belongs to).
    QPointer<CBackupAlarmSearchObject> m_pConnectedExport;
    QPixmap m_detailsPicture;
};

} // namespace ParkingLot

#pragma once

#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "ui/ParkingLot/Public/WorkWidget.h"

#include <QString>

namespace Ui {
class SearchWidgetUI;
}

namespace ParkingLot {

class CAlarmSearchConditionWidget;
class CAlarmSearchObject;
class CMutiPageWidget;
class CToolMenuWidget;

// The alarm page's "Search" tab: the alarm and event log search of the
// central server, with its condition form in the tool bar's condition panel
// over a pager that asks the server for one page at a time. A real-time
// alarm can preset the form and search (SignalShowStopingOverResult).
class CAlarmSearchWidget : public CWorkWidget {
    Q_OBJECT

public:
    explicit CAlarmSearchWidget(QWidget* parent = nullptr);
    ~CAlarmSearchWidget() override;

    // The form's alarm page back to its first state; Export only for the
    // holders of the alarm-log export right.
    void ResetSearchCondition();
    // The form fills the record; the pager adds page and page size.
    bool GetSearchCondition(ParkingLotAlarmLogSearchParamStruct& param);
    // Clearing from the alarm page: paging reset, the form reset and its
    // source trees dropped; the results stay.
    void ClearSearchData();

    CAlarmSearchConditionWidget* GetConditionWidget() const { return m_pCondition; }
    CMutiPageWidget* GetPager() const;
    CToolMenuWidget* GetToolBar() const;
    // The condition of the last search asked for, with its page and page size.
    const ParkingLotAlarmLogSearchParamStruct& GetSearchParam() const { return m_searchParam; }
    // True while the alarm results (not the event results) are shown.
    bool IsAlarmResultShown() const { return m_bAlarmResultShown; }
    int GetResultTotal() const { return m_nTotal; }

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
    // The style sheet's background.
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void OnSearchBtnClicked();
    void OnSearchTypeChanged(bool alarm);
    void OnPageChanged();
    void OnShowAlarmLogSearchResut();
    void OnShowLogSeachError(int code);

private:
    void ResetSearchState();
    void ShowNotice(const QString& text);

    Ui::SearchWidgetUI* m_pUi;
    int m_nTotal = 0;
    int m_nPage = 1;
    CAlarmSearchConditionWidget* m_pCondition = nullptr;
    CAlarmSearchObject* m_pSearchObject = nullptr;
    ParkingLotAlarmLogSearchParamStruct m_searchParam;
    bool m_bAlarmResultShown = true;
};

} // namespace ParkingLot

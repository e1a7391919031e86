#pragma once

#include "ui/ParkingLot/Alarm/RTAlarm/AlarmAudio.h"
#include "ui/ParkingLot/Alarm/RTAlarm/AlarmPictureFolder.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterCondition.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmInfoList.h"
#include "ui/ParkingLot/Public/WorkWidget.h"

#include <CorvelGUIToolkit/ItemRoles.h>

#include <QImage>
#include <QModelIndex>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

namespace Ui {
class SearchWidgetUI;
}

namespace Plinth {
class CMessageLoopWorkThread;
}

namespace ParkingLot {

// The alarm window's serial loop: its picture writes and reads and its
// requests to the servers, one at a time in the order asked.
Plinth::CMessageLoopWorkThread& AlarmWindowLoop();

class CALarmInfoWidget;
class CFilterTreeViewEx;
class CMutiPageWidget;
class CParkingLotAlarm;
class CRTAlarmFilterConditionWidget;
class CRTAlarmResultModel;
class CToolMenuWidget;
struct AlarmInfoStruct;
struct UserInfoStruct;

// The "Alarm" tab of the alarm page: every alarm the alarm centre dispatches,
// newest first, at most 2000 (the 100 oldest go when more arrive), filtered
// by the form above the list and shown page by page. A new alarm that passes
// the filter plays the alarm sound or is read aloud and has its picture kept
// on disk; the page counts alarms for the title bar's badge while another
// page is shown. Alarms arrive as events posted to the client-wide
// controller, which the page watches; everything runs on the GUI thread.
class CRTAlarmWidget : public CWorkWidget {
    Q_OBJECT

public:
    // The most alarms kept, and how many of the oldest go when one more arrives.
    static constexpr int kMaxAlarms = 2000;
    static constexpr int kDropOldest = 100;
    static constexpr int kPageTimerMs = 1000;

    explicit CRTAlarmWidget(QWidget* parent = nullptr);
    ~CRTAlarmWidget() override;

    // The alarm module page's switches.
    void ToggleAudio();
    void TogglePopup();
    bool IsAudioOn() const { return m_bAudioOn; }
    bool IsPopupOn() const { return m_bPopupOn; }

    // What the page holds and shows.
    const CRTAlarmInfoList& GetFullList() const { return m_fullList; }
    const CRTAlarmInfoList& GetDisplayedList() const { return m_displayedList; }
    const RTAlarmFilterCondition& GetAppliedFilter() const { return m_filter; }
    // The count above the baseline taken when the operator left the alarm page; never below 0.
    int GetBadgeCount() const;
    const std::string& GetSelectedAlarmId() const { return m_strSelectedId; }
    int GetSelectedRow() const { return m_nSelectedRow; }
    bool IsPageDirty() const { return m_bPageDirty; }
    int GetDisplayedTotal() const { return m_nDisplayedTotal; }
    CMutiPageWidget* GetPager() const;
    CRTAlarmFilterConditionWidget* GetFilterForm() const { return m_pFilterForm; }
    CRTAlarmResultModel* GetModel() const { return m_pModel; }
    CALarmInfoWidget* GetAlarmInfoWidget() const { return m_pAlarmInfoWidget; }
    // The neighbours of the alarm in the information window.
    const std::string& GetPreviousId() const { return m_strPreviousId; }
    const std::string& GetNextId() const { return m_strNextId; }
    bool IsEditingRemark() const { return m_bEditingRemark; }

    // The picture the information window gets for an alarm: its address
    // when it has one, else its picture file, else the address the central
    // server's alarm log names (asked at once, on this thread). The window
    // itself has it found off the GUI thread.
    static void LoadAlarmPicture(AlarmInfoStruct& info);
    // At most 2 MiB of the file as a picture; false for no file or no picture.
    static bool LoadPictureFile(const std::string& path, QPixmap& picture);
    static bool ReadPictureFile(const std::string& path, QImage& picture);
    // A whole decimal number in the int range and nothing else.
    static bool ReadDecimalId(const std::string& text, int& value);

    // Rows and paging. The page on display shows the displayed list from the
    // pager's page as it was when the page was built.
    void BuildPage();
    // Takes page and rows per page from the pager and builds at once.
    void RefreshPage();
    // The page is built again at the next tick of the page timer.
    void MarkPageDirty();
    // The row of the selected alarm on the page on display, -1 for none;
    // goToPage first turns the pager to that alarm's page.
    int FindSelectedRow(bool goToPage);
    void GoToPageOf(const std::string& alarmId);
    // Paints the row of the alarm again in its colour.
    void HighlightRow(const std::string& alarmId);
    // The text of a column of the alarm's row; false without that row.
    bool SetCellById(int column, const QVariant& text, const std::string& alarmId);

Q_SIGNALS:
    void SignalSendAlarmNum(int count);
    void SignalClearData();
    void SignalChangeToAlarmSearchUI(int index);
    void SignalShowStopingOverResult(QString parkingLotId, QString alarmTime, int alarmType, QString eventId,
                                     QString alarmName);
    // A vehicle-list alarm shown for the first time: plate record id, list
    // name, list colour; car-park alarms on the second, all others on the first.
    void SignalNotifyLPRAlarm(QStringList& listNotifyInfo);
    void SignalNotifyParkingLotAlarm(QStringList& listNotifyInfo);
    void SignalAudioAndPopupChanged(bool audio, bool popup);

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;
    void OnGateWayChanged(QString gatewayId) override;
    void OnSearchBtnClicked();
    void OnResetBtnClicked();
    void OnClearClicked();
    void OnAlarmNumEventSender(int count);
    void OnChangeToAlarmUI(bool shown);

    void OnTreeViewClicked(const QModelIndex& index, CorvelGUIToolkit::CItemDataRole role);
    void OnTreeViewSelected(const QModelIndex& index);
    void OnPageChanged();
    void OnSizeChangedReSearch();
    void OnSizePerPageChanged(int index);
    void OnPageUpdateTimeOut();

    void OnShowAlarmInfo(const QModelIndex& index);
    void OnPreviewAlarm();
    void OnNextAlarm();
    void OnConfirmAlarm(QString alarmGuid);
    void OnEditingRemarkInfo();
    void OnEditedRemarkInfo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Intake.
    void UpdateRTAlarm(const std::shared_ptr<CParkingLotAlarm>& alarm, const std::string& picturePath);
    void DealEndAlarm(const std::shared_ptr<CParkingLotAlarm>& alarm, int kind, const std::string& picturePath);
    // Confirmation that came with an alarm of a known id: both lists and the row.
    void TakeConfirmation(AlarmInfoStruct& record, const std::string& remark);
    void ReSearch(bool reportEmpty);
    void ApplyFilterQuietly();
    void ResetFilterForm();
    // The badge count, when the operator is not on the alarm page.
    void SendBadge();
    void AnnounceVehicleListAlarm(const AlarmInfoStruct& alarm);
    // The selected alarm's row made the view's current one.
    void SelectCurrentRow();
    // Opens the information window for the selected alarm and waits for it
    // to close; false when no window can be shown.
    bool RunAlarmInfoWindow();
    // The information window for the selected alarm, created on first use.
    void ShowAlarmInfoWindow();
    void UpdatePrevNextButtons();
    void RefreshInfoWindow(const std::string& alarmId, bool keepStatus);
    void StepToAlarm(std::string target);
    // What an alarm's picture is found by, and what was found; any thread.
    struct PictureQuery {
        std::string alarmId, picturePath, sourceId;
        int alarmType = 0;
        std::int64_t alarmTimeSeconds = -1;
        int alarmLevel = 0;
    };
    struct FoundPicture {
        std::string url;
        QImage image;
    };
    static FoundPicture FindAlarmPicture(const PictureQuery& query);
    // The picture of the alarm the window shows, found off the GUI thread.
    void RequestAlarmPicture(const AlarmInfoStruct& record);
    // The request to the park event server for a car-park alarm, else to the
    // event server, to run off the GUI thread; none (logged) when the alarm
    // cannot be acknowledged.
    std::function<bool()> PrepareAcknowledgement(const AlarmInfoStruct& record, const QString& remark,
                                                 const UserInfoStruct& user);
    // The server's answer: the row turns "Confirmed" now, and the notice shows.
    void OnAcknowledgementAnswered(const std::string& alarmId, const QString& remark, bool confirmed);

    // Sound, speech and pictures.
    void AudioPlayController(const std::shared_ptr<CParkingLotAlarm>& alarm);
    void StopAudioPlay();
    void CreateBaseAlarmPicFileDir();
    bool WritePicDataToPicDir(const std::string& bytes, std::string& path);

    CFilterTreeViewEx* TreeView() const;
    CToolMenuWidget* ToolBar() const;

    std::unique_ptr<Ui::SearchWidgetUI> m_pUi;
    CRTAlarmInfoList m_fullList;
    CRTAlarmInfoList m_displayedList;
    RTAlarmFilterCondition m_filter;
    int m_nCurrentPage = 1;
    int m_nRowsPerPage = 0;
    bool m_bPageDirty = false;
    int m_nDisplayedTotal = 0;
    std::string m_strSelectedId;
    int m_nSelectedRow = -1;
    int m_nSelectedPosition = -1;
    std::string m_strWindowAlarmId;
    std::string m_strPreviousId;
    std::string m_strNextId;
    std::string m_strCurParkingLotId;
    std::string m_strCurPairEntraceId;
    bool m_bAudioOn = false;
    bool m_bPopupOn = false;
    bool m_bEditingRemark = false;
    std::unordered_set<std::string> m_confirming; // acknowledgements on their way
    bool m_bOnAlarmPage = false;
    std::mutex m_mutex; // guards the on-alarm-page flag and the baseline
    int m_nBadgeBaseline = 0;
    std::unordered_set<std::string> m_notifiedIds;
    CAlarmPictureFolder m_pictureFolder;
    unsigned m_pictureFolderOwner = 0; // the page that made the folder last removes it
    AlarmAudio m_audio;
    CALarmInfoWidget* m_pAlarmInfoWidget = nullptr;
    QTimer m_resizeTimer;
    QTimer m_pageTimer;
    CRTAlarmFilterConditionWidget* m_pFilterForm = nullptr;
    CRTAlarmResultModel* m_pModel = nullptr;
    QPixmap m_detailsPicture;
};

} // namespace ParkingLot

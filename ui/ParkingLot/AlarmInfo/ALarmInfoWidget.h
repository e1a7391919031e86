#pragma once

#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"

#include <CorvelGUIToolkit/BaseDialog.h>

#include <QPointer>
#include <QString>

#include <optional>
#include <string>
#include <utility>

namespace Ui {
class AlarmInfo;
}

namespace ParkingLot {

class CPLImageDownLoadControllor;

// The dialog that shows one alarm or event in detail, with its picture
// beside it when there is one. The owner keeps the list, pages through it
// on SignalPreview/SignalNext and acknowledges on SignalConfirm.
class CALarmInfoWidget : public CorvelGUIToolkit::CBaseDialog {
    Q_OBJECT

public:
    explicit CALarmInfoWidget(QWidget* parent = nullptr);
    ~CALarmInfoWidget() override;

    void ShowAlarmInfo(const AlarmInfoStruct& info);
    void SetRemark(const QString& remark);
    QString GetRemark() const;
    void SetEditable(bool editable);
    void SetAlarmStatusVisible(bool visible);
    void OnNoop(bool);
    void SetPageButtonsEnabled(bool previous, bool next);
    void SetPageButtonsState(int count, int index);
    void SetPageButtonsStateByPage(int total, int page, int rowsPerPage, int row);
    void SetAlarmStatus(int status, bool confirmed);
    void SetAlarmStatusText(const QString& text);

    // (Previous, Next) enabled for the shown record's place in its list.
    static std::pair<bool, bool> PageButtons(int count, int index);
    // The same by page and row; nothing when the buttons stay as they are.
    static std::optional<std::pair<bool, bool>> PageButtonsByPage(int total, int page, int rowsPerPage, int row);
    // "Start"/"End"/nothing, ", ", then the acknowledgement word.
    static QString StatusLine(int status, bool confirmed, bool capitalC = true);
    static QString LevelText(int level);

    QPixmap GetShownPicture() const;
    // The id of the alarm shown.
    const std::string& GetShownAlarmId() const { return m_strAlarmGuid; }
    // A picture found after the alarm was shown: its address to download,
    // or the picture itself; nothing when the window shows another alarm.
    void ShowAlarmPicture(const std::string& alarmId, const std::string& url, const QPixmap& picture);

Q_SIGNALS:
    void SignalPreview();
    void SignalNext();
    void SignalConfirm(QString strConfirmAlarmGuid);
    void SignalEditingRemarkInfo();
    void SignalEditedRemarkInfo();

public Q_SLOTS:
    void OnDownLoadImageFinish();
    void OnEidtRemarkFousOut(QString strText);
    void closeEvent(QCloseEvent* event) override;
    void OnConfirmAlarm();

private:
    void SetPictureVisible(bool show);
    void ShowParkingAlarmInfo(const AlarmInfoStruct& info);
    void ShowEventInfo(const AlarmInfoStruct& info);
    void ShowBaseAlarmInfo(const AlarmInfoStruct& info);
    bool IsShowCountry() const;
    QString EntranceName(const std::string& id) const;

    Ui::AlarmInfo* m_pUi;
    bool m_bShowPicture = false;
    std::string m_strAlarmGuid;
    std::string m_strPicUrl;
    QPointer<CPLImageDownLoadControllor> m_pImageDownLoadControllor;
};

} // namespace ParkingLot

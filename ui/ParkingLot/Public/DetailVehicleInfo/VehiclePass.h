#pragma once

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QTabWidget;
class QTime;

namespace Ui {
class CVehiclePassUI;
}

namespace CorvelGUIToolkit {
class CLabel;
}

namespace CorvelPlayWindow {
class CBaseCameraPlaybackController;
}

namespace ParkingLot {

class CPlayBackFileHelp;
class CPlaybackWnd;
class CStreamPlayWindow;

// The passage a pass record panel shows.
struct VehiclePassData {
    QPixmap pixPicture;
    std::string strPlate; // local 8-bit
    std::int64_t tmPassTime = -1;
};

// The pass record panel: the passage picture with its date and time and,
// by mode, the lane camera's live video (mode 1, "Preview") or the recording
// around the passage (mode 2, "Playback"); mode 0 shows the picture alone. A
// double click saves the picture under the program folder's
// "vehicle/Picture/" and opens it; that folder is emptied whenever a panel is
// created and every day at local midnight. The live video runs only while
// the Preview tab is selected; the Playback tab logs the recorder in, plays
// from five seconds before the passage to five after and retries once on a
// camera's second storage location.
class CVehiclePass : public QFrame {
    Q_OBJECT

public:
    explicit CVehiclePass(QWidget* parent = nullptr);
    ~CVehiclePass() override;

    void SetMode(int mode);
    int GetMode() const { return m_nMode; }
    // Shows the passage on the picture tab; `showCloseBtn` puts the close
    // button over it (a manual snapshot's result).
    void SetVehiclePassData(const VehiclePassData& data, bool showCloseBtn);
    VehiclePassData GetVehiclePassData() const;
    // Replaces the shown picture and returns to the picture tab.
    void SetPicture(const QPixmap& picture);
    QPixmap GetPicture() const;
    // The picture scaled into the picture tab keeping its proportions, and
    // never asking the tab for room of its own (off: stretched to the tab).
    void SetKeepAspectRatio(bool keep);
    // The camera whose video the second tab shows; a running preview moves
    // to the new camera.
    void SetCameraId(int cameraId);
    int GetCameraId() const { return m_nCameraId; }
    bool IsPlayingVideo() const;
    void StopPlaybackIfPlaying();
    void SetPictureTabTitle(const QString& title);
    // Stops any video, empties picture and date, selects the picture tab.
    void Clear();

    QTabWidget* GetTabWidget() const;
    CStreamPlayWindow* GetLivePane() const { return m_pStreamPlayWindow; }
    QString GetDateTimeText() const;
    // The folder the double click saves into.
    static QString PictureFolder();
    // Saves the picture there as "<seconds since 1970>.jpg" (JPEG, quality
    // 100) and opens it with the desktop's viewer; a failed save goes to the
    // event list instead. Nothing for a null picture. Every picture area
    // that saves on a double click goes through here.
    static void SaveAndOpenPicture(const QPixmap& picture);
    // Milliseconds from `now` (local time) to the next midnight.
    static int MillisecondsToMidnight(const QTime& now);
    int GetCleanUpInterval() const { return m_timerMidnight.interval(); }
    CPlaybackWnd* GetPlaybackWnd() const { return m_pPlaybackWnd; }
    CPlayBackFileHelp* GetPlayBackFileHelp() const { return m_pPlayBackFileHelp.get(); }
    // The still picture over the playback area (null when none).
    QLabel* GetStillPicture() const;

Q_SIGNALS:
    // The close button over a manual snapshot's picture was pressed.
    void SignalCancelManualSnapResult();

private Q_SLOTS:
    void OnLabelPicDoubleClicked();
    void OnTimeToDetfile();
    void OnTabCurrentChanged(int index);
    void OnCloseBtnClicked();
    void OnVehiclePassPlayback();
    void OnDealSpecialPlayback(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPictureTab();
    void DealPic();
    void ScalePicture();
    void StopVideo();
    void StartPlayback();
    void RemoveStillPicture();
    int StorageCount() const;
    // The lane camera live on the Preview tab (the device logged in first
    // when no stream media server relays it).
    void StartPreview();

    std::unique_ptr<Ui::CVehiclePassUI> m_pUi;
    QPointer<CorvelGUIToolkit::CLabel> m_pLabelDateTime;
    QTimer m_timerMidnight;
    // Children of the panel (the controller of the window): they live as long as it.
    CPlaybackWnd* m_pPlaybackWnd = nullptr;
    CorvelPlayWindow::CBaseCameraPlaybackController* m_pPlaybackController = nullptr;
    std::unique_ptr<CPlayBackFileHelp> m_pPlayBackFileHelp;
    QPointer<QLabel> m_pStillLabel;
    QString m_strStillPath;
    CStreamPlayWindow* m_pStreamPlayWindow = nullptr;
    std::unique_ptr<VehiclePassData> m_pData;
    int m_nCameraId = -1;
    int m_nMode = -1;
    bool m_bShowCloseBtn = false;
    bool m_bKeepAspect = false;
    QPushButton* m_pCloseBtn = nullptr;
};

} // namespace ParkingLot

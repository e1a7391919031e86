#pragma once

#include <CorvelPlayWindow/controller/Event/PlaybackDownloadEvent.h>

#include <QFrame>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace CorvelGUIToolkit {
class CChaseDialog;
}

namespace CorvelPlayWindow {
class CBaseCameraPlaybackController;
}

namespace Rewindle {
class CPlaybackFile;
}

namespace tessel {
class ICamera;
}

namespace ParkingLot {

class CCameraDownloadController;
class CPlayControllBar;

// The Playback tab's video: the seconds around a passage played through the
// camera playback controller, a floating bar over the bottom edge while the
// mouse is there (play/pause, a slider that follows the on-screen time,
// export), and the export of the span as an MP4 file.
class CPlaybackWnd : public QFrame {
    Q_OBJECT

public:
    explicit CPlaybackWnd(QWidget* parent = nullptr);
    // Stops an export first: its download and its wait dialog end.
    ~CPlaybackWnd() override;

    // False without controller or files; the files stay the caller's.
    bool StartPlayback(tessel::ICamera* camera, const std::vector<Rewindle::CPlaybackFile*>& files,
                       std::int64_t begin);
    bool StopIfPlaying();
    // Stops playback and export, back to idle.
    void StopPlayback();
    virtual bool IsPlaying();
    // The proposed file name of an export (local 8-bit, no extension).
    void SetExportName(const std::string& name) { m_strExportName = name; }
    const std::string& GetExportName() const { return m_strExportName; }
    CorvelPlayWindow::CBaseCameraPlaybackController* GetPlaybackController() const;
    CPlayControllBar* GetControlBar() const;
    QWidget* GetVideoArea() const { return m_pVideoArea; }
    bool IsExporting() const { return m_spExporting->load(); }

    // "<plate>_<short begin>_<short end>" of a passage at passTime (begin
    // five seconds before, end five after); the plate cleaned of separators,
    // "..", control and reserved characters.
    static std::string ComposeExportName(const std::string& plate, std::int64_t passTime);
    // The folder the next export proposes (shared by every window of the run).
    static QString GetLastExportFolder();
    static void SetLastExportFolder(const QString& folder);

public Q_SLOTS:
    void OnUpdateOSDTime(time_t osdTime);
    void OnPlaybackStarted();
    void OnPlaybackStopped();
    void OnTimeSliderClicked(int position);
    void OnPlay();
    void OnPause();
    void OnExport();
    void OnleaveEvent();
    void OnPlaybackDownloadEvent(CorvelPlayWindow::CPlaybackDownloadEvent event);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void EndExport();

    QPointer<CorvelPlayWindow::CBaseCameraPlaybackController> m_pController;
    QPointer<CPlayControllBar> m_pControlBar;
    QPointer<CCameraDownloadController> m_pDownloadVideoController;
    QPointer<CorvelGUIToolkit::CChaseDialog> m_pChase;
    QWidget* m_pVideoArea = nullptr;
    std::string m_strExportName;
    std::vector<Rewindle::CPlaybackFile*> m_vecFiles;
    // Read by the export's wait task on a pool thread; outlives the window.
    std::shared_ptr<std::atomic<bool>> m_spExporting = std::make_shared<std::atomic<bool>>(false);
    int m_nOSDOffset = 0;
    bool m_bOSDOffsetSet = false;
};

} // namespace ParkingLot

#pragma once

#include "Platescope/logical/ImageDownloader.h"
#include "Platescope/logical/ImageDownloaderObserver.h"
#include "Platescope/logical/ImageItem.h"
#include "Platescope/logical/LPRDataStruct.h"
#include "Platescope/logical/PlayBack/PlaybackFileHelp.h"

#include <CorvelGUIToolkit/BaseDialog.h>

#include <QPixmap>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class QLabel;

namespace Ui {
class SingleLPRPic;
}

namespace CorvelGUIToolkit {
class CLabel;
}

namespace CorvelPlayWindow {
class CBaseCameraPlaybackController;
class CPlaybackWindow;
} // namespace CorvelPlayWindow

namespace tessel {
class ICamera;
class ICmsManager;
} // namespace tessel

namespace Platescope {

// The details of one plate record: its recognition texts on the right; on
// the left its picture ("Picture") and the camera's recording from five
// seconds before to five seconds after the capture ("Playback"). Each plate
// list owns one and shows every record in it. GUI thread, except the
// downloader's notification, which comes over a queued signal.
class CSingleLPRPic : public CorvelGUIToolkit::CBaseDialog, public CImageDownloaderObserver {
    Q_OBJECT

public:
    // Picture states.
    enum { kPictureNone = 0, kPictureDownloaded = 1, kPictureFailed = 2 };

    explicit CSingleLPRPic(QWidget* parent = nullptr);
    ~CSingleLPRPic() override;

    // Shows a record: its texts, its picture from pictureUrl (the default
    // picture when empty), the Picture tab. The third argument is unused.
    void SetLPRInfo(const LPRDataStruct& record, const std::string& pictureUrl, unsigned int reserved);

    // On the notification loop: only hands the notice to the GUI thread.
    void UpdateImageDownloaderState(const Param& param) override;

    int GetPictureState() const { return m_nPictureState; }
    CorvelPlayWindow::CPlaybackWindow* GetPlaybackWindow() const { return m_pPlaybackWindow; }
    const CPlayBackFileHelp& GetPlaybackHelp() const { return m_playbackHelp; }

    // The notice travels by its full type name: the console registers a
    // notice of its own under the short one in the same process.
Q_SIGNALS:
    void SignalUpdateImageDownloaderState(Platescope::CImageDownloaderObserver::Param param);

private Q_SLOTS:
    void OnUpdateImageDownloaderState(Platescope::CImageDownloaderObserver::Param param);
    void OnTabCurrentChanged(int index);
    void OnLPRPicPlayback();
    void OnDealSpecialPlayback(const QString& path);

private:
    void ShowPlatePicture();
    void ClearPlaybackStill();
    void StartEventPlayback();
    bool LoginPlaybackStore(QString& storeName);
    // The adapter the playback window plays; given back when the next
    // playback starts or the dialog goes.
    void KeepPlaybackCamera(tessel::ICmsManager* cms, tessel::ICamera* camera);

    std::unique_ptr<Ui::SingleLPRPic> m_pUi;
    QPixmap m_pixmap;
    std::string m_strPictureUrl;
    CImageDownloader m_downloader;
    ImageItem m_imageItem;
    int m_nPictureState = kPictureNone;
    CPlayBackFileHelp m_playbackHelp;
    CorvelPlayWindow::CPlaybackWindow* m_pPlaybackWindow = nullptr;
    QPointer<CorvelGUIToolkit::CLabel> m_pLabelDateTime;
    QPointer<CorvelPlayWindow::CBaseCameraPlaybackController> m_pPlaybackController;
    int m_nCameraID = -1;
    int m_nSmsID = -1;
    std::int64_t m_nCaptureTime = -1;
    QLabel* m_pStillLabel = nullptr;
    QString m_strSnapshotPath;

    tessel::ICmsManager* m_pPlaybackCms = nullptr;
    tessel::ICamera* m_pPlaybackCamera = nullptr;
};

} // namespace Platescope

#pragma once

#include <CorvelPlayWindow/controller/Event/PlaybackDownloadEvent.h>

#include <Rewindle/DownloaderObserver.h>

#include <tessel/Types.h>

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

namespace Rewindle {
class CBaseDownloader;
class CDownloaderCamera;
class CPlaybackFile;
} // namespace Rewindle

namespace tessel {
class ICamera;
}

namespace ParkingLot {

// Relays a downloader's notifications as a Qt signal: emitted on the
// library's thread, so a GUI receiver with the default connection gets it
// queued.
class CBaseDownloadController : public QObject, public Rewindle::CDownloaderObserver {
    Q_OBJECT

public:
    // The downloader stays the derived class's.
    CBaseDownloadController(Rewindle::CBaseDownloader* downloader, QObject* parent);
    ~CBaseDownloadController() override;

    void OnDownloadNotify(const Rewindle::DownloadNotify& notify) override;
    bool IsDownloading() const;
    // Stops a running download (callers pass 0, 0).
    void StopDownload(int reserved1, int reserved2);

Q_SIGNALS:
    void SignalPlaybackDownloadEvent(CorvelPlayWindow::CPlaybackDownloadEvent event);

protected:
    Rewindle::CBaseDownloader* m_pDownloader = nullptr;
};

// Saves a span of one camera's recordings to an MP4 file.
class CCameraDownloadController : public CBaseDownloadController {
    Q_OBJECT

public:
    explicit CCameraDownloadController(QObject* parent = nullptr);
    // Leaves the downloader's observers first (no notification afterwards),
    // then stops a running download.
    ~CCameraDownloadController() override;

    void SetDownloadPlateVideo(bool plateVideo);
    // False for a null camera; a refusal of the downloader shows "Start
    // remote download failed!" with the error over the parent window.
    bool SetParam(tessel::ICamera* camera);
    // `name`: a local 8-bit path without extension (".mp4" is added). False
    // for an empty list or a refused start, with nothing shown.
    bool StartDownloadWithName(const std::vector<Rewindle::CPlaybackFile*>& files, std::int64_t begin,
                               std::int64_t end, const std::string& name, int option,
                               const Mediafen::VideoFileInfo& fileInfo);
    tessel::CameraStruct GetCameraStruct() const { return m_struCamera; }

private:
    Rewindle::CDownloaderCamera* m_pCameraDownloader = nullptr;
    tessel::CameraStruct m_struCamera;
};

} // namespace ParkingLot

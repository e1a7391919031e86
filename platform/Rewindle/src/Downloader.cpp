#include <Rewindle/DownloaderCamera.h>

namespace Rewindle {

struct CBaseDownloader::Impl {
    bool plateVideo = false;
};

CBaseDownloader::CBaseDownloader() : m_impl(std::make_unique<Impl>()) {}
CBaseDownloader::~CBaseDownloader() = default;
CBaseDownloader::Impl& CBaseDownloader::State() const { return *m_impl; }
bool CBaseDownloader::RegisterObserver(CDownloaderObserver*) { return false; }
bool CBaseDownloader::SyncUnregisterObserver(CDownloaderObserver*) { return false; }
bool CBaseDownloader::StartDownloadWithName(const DownloadParam&, const std::string&) { return false; }
bool CBaseDownloader::StopDownload(int, int) { return false; }
bool CBaseDownloader::IsDownloading() const { return false; }

CDownloaderCamera::CDownloaderCamera() = default;
CDownloaderCamera::~CDownloaderCamera() = default;
bool CDownloaderCamera::SetParam(tessel::ICamera* camera) { return camera != nullptr; }
void CDownloaderCamera::SetDownloadPlateVideo(bool plateVideo) { State().plateVideo = plateVideo; }
bool CDownloaderCamera::IsDownloadPlateVideo() const { return State().plateVideo; }

} // namespace Rewindle

/*
 * Downloads one span of recordings into an MP4 file. StartDownloadWithName checks the request,
 * builds stream attempts from the files and starts a CStreamPlayer in download mode. The player's
 * listener is a CSession, which writes each stream unit into an MP4 writer and turns the stream's
 * opening, units, end and failure into download notifications for the observers. The downloading
 * flag is the only field guarded by the mutex. It is cleared through Done before an end is told,
 * and IsDownloading reads it, so a second start is refused as busy until a session has ended or
 * StopDownload ran.
 */
#include <Rewindle/DownloaderCamera.h>
#include <Rewindle/PlaybackFile.h>

#include "Sources.h"

#include <Mediafen/engine/MediaFiles.h>
#include <Mediafen/engine/Notifier.h>
#include <Mediafen/engine/StreamPlayer.h>

#include <tessel/ICamera.h>

#include <algorithm>
#include <mutex>

namespace Rewindle {

namespace engine = Mediafen::engine;

// The player holds a raw pointer to the session, so each path that replaces or cancels a session
// stops and resets the player first.
struct CBaseDownloader::Impl {
    // One download: the stream's units into the file, its end into kinds.
    class CSession : public engine::IStreamListener {
    public:
        // The caller's file info is copied and its path is replaced with the output path, so every
        // notification of this session names the file being written.
        CSession(Impl& owner, const std::string& path, std::int64_t begin, std::int64_t end, int option,
                 Mediafen::VideoFileInfo info)
            : m_owner(owner), m_path(path), m_begin(begin), m_end(end), m_option(option), m_info(std::move(info))
        {
            m_info.filePath = path;
        }

        const Mediafen::VideoFileInfo& Info() const { return m_info; }
        int Option() const { return m_option; }

        // The writer opens on the first stream open, at the size that open gives. Later opens, and
        // any open after a failure, are ignored, so each session writes one file. If the open
        // fails, the session ends as failed.
        void OnStreamOpened(int width, int height, int) override
        {
            if (m_writer.IsOpen() || m_failed)
                return;
            engine::ErrorPair error;
            if (!m_writer.Open(m_path, width, height, error))
                Fail(error);
        }
        // Units that arrive before the writer opens, or after an end, are dropped.
        void OnStreamUnit(const std::string& data, bool key, std::int64_t osdMs) override
        {
            if (m_failed || m_done || !m_writer.IsOpen())
                return;
            // The begin time and kind 3 are set only once, when the writer first holds a picture.
            const bool first = !m_writer.HasPictures();
            engine::ErrorPair error;
            if (!m_writer.Write(data, key, osdMs, error)) {
                Fail(error);
                return;
            }
            if (first && m_writer.HasPictures()) {
                // osdMs is in milliseconds and the begin time is in seconds, so 12345678 ms
                // becomes 12345.
                m_info.beginTime = osdMs / 1000;
                m_owner.Notify(kDownloadFileOpened, *this);
            }
            // Progress is the unit's offset from the span begin over the span length in ms. It is
            // clamped to 0..99 so that only Finish sends 100, and the length is at least 1 so an
            // empty span cannot divide by zero. With begin 100, end 200 and osdMs 150500, the
            // result is (150500-100000)*100/100000 = 50.
            const std::int64_t span = std::max<std::int64_t>(1, (m_end - m_begin) * 1000);
            const int percent = static_cast<int>(std::min<std::int64_t>(
                99, std::max<std::int64_t>(0, (osdMs - m_begin * 1000) * 100 / span)));
            // Progress is told only in steps of ten, rounded down. If 20 was reported, 27 sends
            // nothing and 34 sends 30.
            if (percent >= m_reported + 10) {
                m_reported = percent - percent % 10;
                m_owner.Notify(kDownloadProgress, *this, engine::ErrorPair(), m_reported);
            }
        }
        // An end that carries an error pair counts as a failure; a clean end finishes the file.
        void OnStreamEnded(const engine::ErrorPair& error) override
        {
            if (error.IsError()) {
                Fail(error);
                return;
            }
            Finish();
        }
        void OnStreamFailed(const engine::ErrorPair& error) override { Fail(error); }

        // Stop on request: the partial file goes.
        void Cancel()
        {
            // Ignored after an end, so a stop cannot discard a file already finished or reported
            // as failed. No notification is sent here; StopDownload sends kind 2.
            if (m_failed || m_done)
                return;
            // Setting done makes any later Finish or Fail from the stream do nothing.
            m_done = true;
            m_writer.Discard();
        }

    private:
        void Finish()
        {
            if (m_failed || m_done)
                return;
            m_done = true;
            // The state says ended before the end is told: an observer that
            // asks, or starts the next download, sees it ended.
            // Without a picture the recorder had nothing; with pictures the
            // file could not be finished or take its name.
            const bool received = m_writer.HasPictures();
            if (!m_writer.Close(&m_info)) {
                m_owner.Done();
                m_owner.Notify(kDownloadFailed, *this,
                               received ? engine::Errors::kCreateFileFailed : engine::Errors::kNoRecording);
                return;
            }
            // Units cap progress at 99, so a successful close reports 100 just before the finish.
            m_owner.Notify(kDownloadProgress, *this, engine::ErrorPair(), 100);
            m_owner.Done();
            m_owner.Notify(kDownloadFinished, *this);
        }
        // Only the first end counts. The writer is discarded, downloading is cleared, and then
        // kind 4 is sent with the error pair.
        void Fail(const engine::ErrorPair& error)
        {
            if (m_failed || m_done)
                return;
            m_failed = true;
            m_writer.Discard();
            m_owner.Done();
            m_owner.Notify(kDownloadFailed, *this, error);
        }

        Impl& m_owner;
        const std::string m_path;
        const std::int64_t m_begin;
        const std::int64_t m_end;
        const int m_option;
        Mediafen::VideoFileInfo m_info;
        engine::CMp4Writer m_writer;
        bool m_failed = false;
        bool m_done = false;
        // The last progress value sent, always a multiple of ten.
        int m_reported = 0;
    };

    engine::CObserverSet<CDownloaderObserver> observers;
    tessel::ICamera* camera = nullptr;
    bool plateVideo = false;
    std::unique_ptr<engine::CStreamPlayer> player;
    std::unique_ptr<CSession> session;
    std::mutex mutex;
    // Set by a start. Cleared by Done, either on the stream's thread or by StopDownload.
    bool downloading = false;

    // Values A and B get the error pair only when it is an error and stay -1 otherwise. Value C
    // carries the progress and value D the start option.
    void Notify(int kind, const CSession& session, const engine::ErrorPair& error = engine::ErrorPair(),
                int progress = 0)
    {
        DownloadNotify notify;
        notify.kind = kind;
        if (error.IsError()) {
            notify.valueA = error.module;
            notify.valueB = error.code;
        }
        notify.fileInfo = session.Info();
        notify.valueC = progress;
        notify.valueD = session.Option();
        observers.Post(notify, &CDownloaderObserver::OnDownloadNotify);
    }
    void Done()
    {
        std::lock_guard<std::mutex> guard(mutex);
        downloading = false;
    }
    void StopStream()
    {
        if (player)
            player->Stop(); // no call of the session follows
        player.reset();
    }
};

CBaseDownloader::CBaseDownloader() : m_impl(std::make_unique<Impl>()) {}

// Observers are cleared first, so nothing is told during teardown. The stream stops before the
// session is cancelled, so no session call runs alongside the discard.
CBaseDownloader::~CBaseDownloader()
{
    m_impl->observers.Clear();
    m_impl->StopStream();
    if (m_impl->session)
        m_impl->session->Cancel();
}

CBaseDownloader::Impl& CBaseDownloader::State() const
{
    return *m_impl;
}

bool CBaseDownloader::RegisterObserver(CDownloaderObserver* observer)
{
    return m_impl->observers.Add(observer);
}

bool CBaseDownloader::SyncUnregisterObserver(CDownloaderObserver* observer)
{
    return m_impl->observers.Remove(observer);
}

// Checks run in this order: busy first, then an empty name, no files, an end before the begin, or
// a negative begin.
bool CBaseDownloader::StartDownloadWithName(const DownloadParam& param, const std::string& name)
{
    Impl& impl = *m_impl;
    if (IsDownloading())
        return engine::Refuse(engine::Errors::kBusy);
    if (name.empty() || param.files.empty() || param.endTime < param.beginTime || param.beginTime < 0)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    std::vector<engine::StreamAttempt> attempts;
    engine::ErrorPair error;
    // This is the builder playback uses, here given the span, no start point, forward direction,
    // speed 0 and no pause.
    if (!detail::BuildAttempts(param.files, impl.camera, lwmedia::Open::DOWNLOAD, param.beginTime, param.endTime, -1,
                               false, 0, false, attempts, error))
        return engine::Refuse(error);
    // A stream that already ended is stopped before its session is replaced.
    impl.StopStream();
    // The name gets the extension appended, so "clip" becomes "clip.mp4".
    const std::string path = name + ".mp4";
    Mediafen::VideoFileInfo info = param.fileInfo;
    // When a camera is set, its id and name replace those in the caller's file info.
    if (impl.camera) {
        info.cameraId = impl.camera->GetCameraId();
        info.cameraName = impl.camera->GetCameraName();
    }
    auto session = std::make_unique<Impl::CSession>(impl, path, param.beginTime, param.endTime, param.option, info);
    engine::CStreamPlayer::Config config;
    config.mode = engine::CStreamPlayer::Mode::Download;
    config.attempts = std::move(attempts);
    config.decode = false;
    // The session is stored before the player is made, because the player is given its pointer.
    impl.session = std::move(session);
    impl.player = std::make_unique<engine::CStreamPlayer>(std::move(config), impl.session.get());
    {
        // The flag is set before kind 0 and before the start, so observers that ask see a download
        // running.
        std::lock_guard<std::mutex> guard(impl.mutex);
        impl.downloading = true;
    }
    impl.Notify(kDownloadStarted, *impl.session);
    impl.player->Start();
    return true;
}

// Returns false when no download runs, and both arguments are ignored. The stream stops first,
// then the partial file is discarded, downloading is cleared and kind 2 is sent.
bool CBaseDownloader::StopDownload(int, int)
{
    Impl& impl = *m_impl;
    if (!IsDownloading())
        return false;
    impl.StopStream();
    if (impl.session)
        impl.session->Cancel();
    impl.Done();
    impl.Notify(kDownloadStopped, *impl.session);
    return true;
}

bool CBaseDownloader::IsDownloading() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->downloading;
}

CDownloaderCamera::CDownloaderCamera() = default;
CDownloaderCamera::~CDownloaderCamera() = default;

// The pointer is kept as given and used by the next start.
bool CDownloaderCamera::SetParam(tessel::ICamera* camera)
{
    if (!camera)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    State().camera = camera;
    return true;
}

// Only stored here; IsDownloadPlateVideo reads it back.
void CDownloaderCamera::SetDownloadPlateVideo(bool plateVideo)
{
    State().plateVideo = plateVideo;
}

bool CDownloaderCamera::IsDownloadPlateVideo() const
{
    return State().plateVideo;
}

} // namespace Rewindle

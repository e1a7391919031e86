#pragma once

#include <Rewindle/BasePlayback.h>

#include <memory>

class QWidget;

namespace tessel {
class ICamera;
}

namespace Rewindle {

// Plays one camera's recordings, given as playback files, into a window.
class REWINDLE_API CPlaybackCamera : public CBasePlayback {
public:
    CPlaybackCamera();
    ~CPlaybackCamera() override; // stops; no notification follows

    CPlaybackCamera(const CPlaybackCamera&) = delete;
    CPlaybackCamera& operator=(const CPlaybackCamera&) = delete;

    // The files stay the caller's and must outlive the playback's use of
    // them (until DisableParams or the next SetParams). Files of one
    // recorder follow each other in time; files of other recorders are
    // tried in list order when the first cannot be played.
    bool SetParams(QWidget* window, const tessel::ICamera* camera, const std::vector<CPlaybackFile*>& files);

    bool RegisterObserver(CPlaybackObserver* observer) override;
    bool SyncUnregisterObserver(CPlaybackObserver* observer) override;
    void DisableParams() override;
    bool StartSequencePlayback(std::int64_t from, bool sync) override;
    bool StartReversePlayback(std::int64_t from) override;
    bool SetPlaybackTime(std::int64_t time, bool reserved1, bool reserved2) override;
    bool StopPlayback(bool reserved) override;
    bool Pause(bool pause) override;
    bool Fast() override;
    bool Slow() override;
    int SetSpeedTo(int level, bool reserved) override;
    bool Frame() override;
    bool Normal() override;
    bool Snapshot() override;
    bool GetLastSnapshotPath(std::string& path) const override;
    bool StartClips() override;
    bool StopClips() override;
    bool OpenSound() override;
    bool CloseSound() override;
    bool SetVolume(unsigned short volume) override;
    unsigned short GetVolume() const override;
    bool GetPictureSize(unsigned& width, unsigned& height) const override;
    bool SetDisplayRegion(float left, float top, float right, float bottom) override;
    bool SetRegion(const std::vector<Mediafen::Sharp>& shapes, unsigned layer) override;
    bool RegisterDrawFun(Mediafen::DrawFun callback, std::intptr_t user, unsigned reserved) override;
    bool RefreshPlay() override;
    bool IsEnable() const override;
    bool IsAbortToPlayback() const override;
    bool IsPlaybacking() const override;
    bool IsSequencePlaybacking() const override;
    bool IsReversePlaybacking() const override;
    bool IsPause() const override;
    bool IsFrame() const override;
    bool IsClips() const override;
    bool IsOpenSound() const override;
    int GetPlaybackSpeed() const override;
    std::int64_t GetOSDTime() const override;
    int GetPort() const override;
    int GetStreamHandle() const override;
    CPlaybackFile* GetCurPlayFile() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Rewindle

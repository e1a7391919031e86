#pragma once

#include <Livewell/PreviewObserver.h>

#include <Mediafen/DrawFun.h>
#include <Mediafen/Sharp.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace tessel {
class ICamera;
}

namespace Livewell {

enum StreamType : int {
    MainStream = 0,
    SubStream = 1,
    ThirdStream = 2,
    FourthStream = 3,
    CameraStream = 100, // the camera's own configured stream type
};

// A live preview of one camera into one window. Everything but the
// notifications and the draw callback happens on the caller's (GUI) thread
// and never waits for a peer. Refusals set the calling thread's last error
// (Plinth::Error).
class LIVEWELL_API CBasePreview {
public:
    virtual ~CBasePreview();

    // Observers are called on a library thread; after SyncUnregisterObserver
    // returns, no call of that observer runs or follows (also when called
    // from inside its own notification).
    virtual bool RegisterObserver(CPreviewObserver* observer) = 0;
    virtual bool SyncUnregisterObserver(CPreviewObserver* observer) = 0;

    // Starts the stream: kind 0 follows, then 17 and 13 with the first
    // picture. False at once only for what is known without the network.
    virtual bool StartPreview(QWidget* window, StreamType streamType, unsigned index) = 0;
    virtual bool StopPreview() = 0;
    virtual bool IsPreview() const = 0;

    virtual bool StartRecord() = 0;
    virtual bool StopRecord() = 0;
    virtual bool IsRecord() const = 0;

    // A JPEG of the last picture at its own size; its path afterwards.
    virtual bool Snapshot() = 0;
    virtual bool GetLastSnapshotPath(std::string& path) const = 0;

    // Sound: the state and kinds 14 and 15 (the streams carry no audio).
    virtual bool OpenSound() = 0;
    virtual bool CloseSound() = 0;
    virtual bool IsOpenSound() const = 0;
    virtual bool SetVolume(unsigned short volume) = 0;
    virtual unsigned short GetVolume() const = 0;

    virtual bool SetStreamType(StreamType streamType) = 0;
    // The stream type being shown (CameraStream resolved); -1 when none.
    virtual int GetLastStreamTypeOfRealStream() const = 0;

    // Whether pictures are composed and shown at all.
    virtual bool Display(bool show) = 0;
    virtual bool IsDisplay() const = 0;
    // The part of the picture to show, as fractions (left, top, right,
    // bottom); (-1,-1,-1,-1), (0,0,0,0) or an empty region show all; a value
    // outside 0..1 or an inverted region is refused (1, 17).
    virtual bool SetDisplayRegion(float left, float top, float right, float bottom) = 0;
    // Shapes drawn over the picture (window pixels); layer 0 is the usual one.
    virtual bool SetRegion(const std::vector<Mediafen::Sharp>& shapes, unsigned layer) = 0;
    // Null unregisters; returns only when no call of the old callback runs.
    virtual bool RegisterDrawFun(Mediafen::DrawFun callback, std::intptr_t user) = 0;
    // Composes and shows the last picture again.
    virtual bool RefreshPlay() = 0;
    virtual void ClearAllBuffer() = 0;

    // Native size of the last picture; false while there is none.
    virtual bool GetPictureSize(unsigned& width, unsigned& height) const = 0;
    // The stream's play port (passed to the draw callback); -1 when idle.
    virtual int GetPlayPort() const = 0;
};

class LIVEWELL_API CPreviewICamera : public CBasePreview {
public:
    CPreviewICamera();
    ~CPreviewICamera() override; // stops; no notification follows

    CPreviewICamera(const CPreviewICamera&) = delete;
    CPreviewICamera& operator=(const CPreviewICamera&) = delete;

    // Binds the camera before StartPreview; null unbinds (after StopPreview).
    bool SetParam(tessel::ICamera* camera);
    tessel::ICamera* GetPreviewCamera() const; // null while not previewing

    bool RegisterObserver(CPreviewObserver* observer) override;
    bool SyncUnregisterObserver(CPreviewObserver* observer) override;
    // The unsigned index names the stream media server to use; all bits set:
    // the one of the camera's area, else the camera's device directly.
    bool StartPreview(QWidget* window, StreamType streamType, unsigned index) override;
    bool StopPreview() override;
    bool IsPreview() const override;
    bool StartRecord() override;
    bool StopRecord() override;
    bool IsRecord() const override;
    // The file being recorded into (kind 8 reports it once closed); false
    // while not recording.
    bool GetRecordFilePath(std::string& path) const;
    bool Snapshot() override;
    bool GetLastSnapshotPath(std::string& path) const override;
    bool OpenSound() override;
    bool CloseSound() override;
    bool IsOpenSound() const override;
    bool SetVolume(unsigned short volume) override;
    unsigned short GetVolume() const override;
    bool SetStreamType(StreamType streamType) override;
    int GetLastStreamTypeOfRealStream() const override;
    bool Display(bool show) override;
    bool IsDisplay() const override;
    bool SetDisplayRegion(float left, float top, float right, float bottom) override;
    bool SetRegion(const std::vector<Mediafen::Sharp>& shapes, unsigned layer) override;
    bool RegisterDrawFun(Mediafen::DrawFun callback, std::intptr_t user) override;
    bool RefreshPlay() override;
    void ClearAllBuffer() override;
    bool GetPictureSize(unsigned& width, unsigned& height) const override;
    int GetPlayPort() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Livewell

#pragma once

#include <Livewell/PreviewICamera.h>

#include <memory>
#include <vector>

class QWidget;

namespace tessel {
class ICamera;
}

namespace Livewell {

// A camera cycle: a queue of cameras shown a page at a time in a set of
// windows (one preview object per window), switching only when told (the
// caller keeps the clock). A page is the next cameras of the queue, one per
// window; null cameras in the queue are skipped. Refusals set the calling
// thread's last error. GUI thread.
class LIVEWELL_API CPreviewStreamCycle {
public:
    CPreviewStreamCycle();
    ~CPreviewStreamCycle(); // stops what the cycle shows

    CPreviewStreamCycle(const CPreviewStreamCycle&) = delete;
    CPreviewStreamCycle& operator=(const CPreviewStreamCycle&) = delete;

    // The windows with their preview objects (not owned; one each), the
    // stream type of each window (one type serves all), the camera queue and
    // the period in seconds (kept for the caller's clock; at least one). Not
    // while cycling.
    bool SetParams(const std::vector<QWidget*>& windows, const std::vector<StreamType>& streamTypes,
                   const std::vector<CPreviewICamera*>& previews, const std::vector<tessel::ICamera*>& cameras,
                   unsigned cycleSeconds);
    // Forgets the windows, previews and queue (stops a running cycle first).
    void Clear();

    // Begins cycling; the first page shows at the first NextCycle. False
    // without windows or without a camera in the queue.
    bool StartCycle();
    // Ends cycling and stops the previews the cycle started.
    void StopCycle();
    bool IsCycle() const;
    // The next or previous page into the windows; false while not cycling or
    // when no camera could be shown.
    bool NextCycle();
    bool PrevCycle();

    void SetCycleTime(unsigned seconds); // 0 is ignored
    unsigned GetCycleTime() const;
    // The windows' stream types from now on; the pages shown switch at once.
    bool SetStreamTypes(const std::vector<StreamType>& streamTypes);

    // The cameras of the queue in order (null entries left out).
    bool GetICameraQue(std::vector<tessel::ICamera*>& cameras) const;
    bool IsInICameraQue(tessel::ICamera* camera) const;
    // Into the queue before `position` (at the end past it).
    bool InsertCamera(tessel::ICamera* camera, unsigned position);
    // Every entry of the camera leaves the queue; false when it held none.
    bool RemoveCamera(tessel::ICamera* camera);
    // Shows a camera in one of the cycle's windows until the next page,
    // leaving the queue as it is.
    bool TemporaryPreview(tessel::ICamera* camera, QWidget* window, StreamType streamType);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Livewell

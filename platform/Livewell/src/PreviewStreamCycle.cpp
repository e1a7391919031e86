/*
 * Shows a queue of cameras page by page across a fixed set of windows, each window driven by its
 * own preview object. SetParams stores the windows, previews, stream types and queue; StartCycle
 * arms cycling, and each NextCycle or PrevCycle then works out and shows one page. A page is as
 * many non-null queue entries as there are windows, or fewer when cameras run short. Impl keeps
 * the page's first and last queue index and the index each window shows, and InsertCamera and
 * RemoveCamera shift these so they stay on their cameras. The cycle period is only stored and
 * returned here.
 */
#include <Livewell/PreviewStreamCycle.h>

#include <Mediafen/engine/Wire.h>

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace Livewell {

namespace engine = Mediafen::engine;

namespace {

// All bits set; passed as the last argument of every StartPreview call.
constexpr unsigned kAreaServer = static_cast<unsigned>(-1);

} // namespace

struct CPreviewStreamCycle::Impl {
    // Held as QPointer so a destroyed widget reads as null, which Show refuses instead of starting
    // a preview on it.
    std::vector<QPointer<QWidget>> windows;
    // One preview per window at the same index; SetParams refuses null entries.
    std::vector<CPreviewICamera*> previews;
    std::vector<StreamType> types; // one per window
    // Copied unchecked, so it may hold nulls; CameraCount, NextFrom and PreviousFrom skip them,
    // and every index in pageStart, pageEnd and shown points into this vector.
    std::vector<tessel::ICamera*> queue;
    // Never set to 0 by SetParams or SetCycleTime.
    unsigned seconds = 0;
    bool cycling = false;
    // The page shown: the queue index in its first and last window (-1 before
    // the first page), and the index each window shows (-1 none).
    int pageStart = -1;
    int pageEnd = -1;
    // Sized to the window count by SetParams; set to -1 by StopWindow, by failed starts and by
    // TemporaryPreview.
    std::vector<int> shown;

    int Size() const { return static_cast<int>(queue.size()); }
    int CameraCount() const
    {
        // Non-null entries only; this caps the page size.
        return static_cast<int>(std::count_if(queue.begin(), queue.end(), [](tessel::ICamera* c) { return c; }));
    }
    // The first non-null entry at or after `from`, going round; -1 when none.
    int NextFrom(int from) const
    {
        const int size = Size();
        for (int step = 0; step < size; ++step) {
            // The double modulo keeps a negative or past-the-end start inside the queue: size 5,
            // from -1 gives 4, from 5 gives 0. An empty queue skips the loop and returns -1.
            const int index = ((from + step) % size + size) % size;
            if (queue[index])
                return index;
        }
        return -1;
    }
    int PreviousFrom(int from) const
    {
        const int size = Size();
        for (int step = 0; step < size; ++step) {
            // Same wrap going backwards: size 5, from 0 with step 1 gives 4.
            const int index = ((from - step) % size + size) % size;
            if (queue[index])
                return index;
        }
        return -1;
    }
    // A single type serves every window; with one type per window the window index picks its own.
    StreamType TypeOf(std::size_t window) const { return types[window < types.size() ? window : 0]; }

    // Leaves a window alone when it already shows this camera with this type, so paging does not
    // restart a stream that stays on screen; otherwise stops, retargets and starts the preview.
    bool Show(std::size_t window, tessel::ICamera* camera, StreamType type)
    {
        CPreviewICamera* preview = previews[window];
        QWidget* target = windows[window].data();
        if (!target)
            return engine::Refuse(engine::Errors::kInvalidParameter);
        if (preview->IsPreview() && preview->GetPreviewCamera() == camera &&
            preview->GetLastStreamTypeOfRealStream() == type)
            return true;
        preview->StopPreview();
        preview->SetParam(camera);
        if (preview->StartPreview(target, type, kAreaServer))
            return true;
        // On a failed start the preview is not left holding a camera it is not showing.
        preview->SetParam(nullptr);
        return false;
    }

    void StopWindow(std::size_t window)
    {
        previews[window]->StopPreview();
        previews[window]->SetParam(nullptr);
        // Marks the window empty so ShowPage does not stop it again.
        shown[window] = -1;
    }

    // Shows the page whose first camera is at or after `start`.
    bool ShowPage(int start)
    {
        // Example: 4 windows and 2 cameras give 2, so windows 2 and 3 are stopped if they show
        // anything.
        const int count = std::min(static_cast<int>(windows.size()), CameraCount());
        if (count == 0)
            return engine::Refuse(engine::Errors::kWrongOrder);
        bool any = false;
        int index = start;
        for (std::size_t window = 0; window < windows.size(); ++window) {
            if (static_cast<int>(window) >= count) {
                if (shown[window] >= 0)
                    StopWindow(window);
                continue;
            }
            // Wraps and skips nulls: queue [A, null, B, C] with start 3 and 3 windows shows C, A,
            // B, giving pageStart 3 and pageEnd 2.
            index = NextFrom(index);
            if (window == 0)
                pageStart = index;
            pageEnd = index;
            shown[window] = index;
            // A window that fails to start is unmarked, but pageEnd still advances past its
            // camera, so the next page begins after it.
            if (Show(window, queue[index], TypeOf(window)))
                any = true;
            else
                shown[window] = -1;
            ++index;
        }
        // True when at least one window started.
        return any;
    }

    // Keeps the page's indexes on their cameras when the queue changes at `at`.
    void Shift(int at, int by)
    {
        // An insert moves indexes at or after `at` up; a removal moves only those after `at` down,
        // so an index equal to the removed one stays (RemoveCamera handles it before). Example:
        // pageEnd 5 after removing index 2 becomes 4.
        auto move = [at, by](int& index) {
            if (index < 0)
                return;
            if (by > 0 && index >= at)
                index += by;
            else if (by < 0 && index > at)
                index += by;
        };
        move(pageStart);
        move(pageEnd);
        for (int& index : shown)
            move(index);
    }
};

CPreviewStreamCycle::CPreviewStreamCycle() : m_impl(std::make_unique<Impl>()) {}

CPreviewStreamCycle::~CPreviewStreamCycle()
{
    // StopCycle does nothing unless cycling, so only a running cycle's previews are stopped here.
    StopCycle();
}

bool CPreviewStreamCycle::SetParams(const std::vector<QWidget*>& windows, const std::vector<StreamType>& streamTypes,
                                    const std::vector<CPreviewICamera*>& previews,
                                    const std::vector<tessel::ICamera*>& cameras, unsigned cycleSeconds)
{
    Impl& impl = *m_impl;
    // The vectors are not replaced while previews of the running cycle hold indexes into them.
    if (impl.cycling)
        return engine::Refuse(engine::Errors::kWrongOrder);
    const bool windowsValid = !windows.empty() && previews.size() == windows.size() &&
                              std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return !w; }) &&
                              std::none_of(previews.begin(), previews.end(), [](CPreviewICamera* p) { return !p; });
    // Either one type for all windows or one per window.
    const bool typesValid = streamTypes.size() == 1 || streamTypes.size() == windows.size();
    // A period of no time would switch without pause.
    if (!windowsValid || !typesValid || cycleSeconds == 0)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    impl.windows.assign(windows.begin(), windows.end());
    impl.previews = previews;
    impl.types = streamTypes;
    impl.queue = cameras;
    impl.seconds = cycleSeconds;
    // The next NextCycle starts from queue index 0.
    impl.pageStart = impl.pageEnd = -1;
    impl.shown.assign(windows.size(), -1);
    return true;
}

void CPreviewStreamCycle::Clear()
{
    // After this, StartCycle is refused until SetParams runs again.
    StopCycle();
    Impl& impl = *m_impl;
    impl.windows.clear();
    impl.previews.clear();
    impl.types.clear();
    impl.queue.clear();
    impl.shown.clear();
    impl.pageStart = impl.pageEnd = -1;
}

bool CPreviewStreamCycle::StartCycle()
{
    Impl& impl = *m_impl;
    // Arms cycling without showing anything; the first page comes from NextCycle or PrevCycle.
    if (impl.windows.empty() || impl.CameraCount() == 0)
        return engine::Refuse(engine::Errors::kWrongOrder);
    impl.cycling = true;
    impl.pageStart = impl.pageEnd = -1;
    return true;
}

void CPreviewStreamCycle::StopCycle()
{
    Impl& impl = *m_impl;
    // When not cycling, windows shown by TemporaryPreview are left running.
    if (!impl.cycling)
        return;
    impl.cycling = false;
    // Stops every window, including those outside the page.
    for (std::size_t window = 0; window < impl.previews.size(); ++window)
        impl.StopWindow(window);
    impl.pageStart = impl.pageEnd = -1;
}

bool CPreviewStreamCycle::IsCycle() const
{
    return m_impl->cycling;
}

bool CPreviewStreamCycle::NextCycle()
{
    Impl& impl = *m_impl;
    if (!impl.cycling)
        return engine::Refuse(engine::Errors::kWrongOrder);
    // pageEnd + 1 may equal the queue size; NextFrom wraps it to the head.
    return impl.ShowPage(impl.pageEnd < 0 ? 0 : impl.pageEnd + 1);
}

bool CPreviewStreamCycle::PrevCycle()
{
    Impl& impl = *m_impl;
    if (!impl.cycling)
        return engine::Refuse(engine::Errors::kWrongOrder);
    if (impl.pageStart < 0)
        return impl.ShowPage(0);
    // Back over as many cameras as a page holds, before the page shown.
    const int count = std::min(static_cast<int>(impl.windows.size()), impl.CameraCount());
    int start = impl.pageStart;
    // Steps back over `count` non-null entries: queue [A, B, C, D, E], 2 windows, pageStart 4
    // gives 3 then 2, so C and D show. From pageStart 0 it wraps to 4 then 3, showing D and E.
    for (int n = 0; n < count && start >= 0; ++n)
        start = impl.PreviousFrom(start - 1);
    return impl.ShowPage(std::max(start, 0));
}

void CPreviewStreamCycle::SetCycleTime(unsigned seconds)
{
    // Zero is ignored and the old period kept.
    if (seconds > 0)
        m_impl->seconds = seconds;
}

unsigned CPreviewStreamCycle::GetCycleTime() const
{
    return m_impl->seconds;
}

bool CPreviewStreamCycle::SetStreamTypes(const std::vector<StreamType>& streamTypes)
{
    Impl& impl = *m_impl;
    // Same rule as SetParams; before SetParams only a single type passes.
    if (streamTypes.empty() || (streamTypes.size() != 1 && streamTypes.size() != impl.windows.size()))
        return engine::Refuse(engine::Errors::kInvalidParameter);
    impl.types = streamTypes;
    bool done = true;
    // Only while cycling, and only previews currently running are switched now; others take the
    // new type at their next Show.
    for (std::size_t window = 0; window < impl.previews.size(); ++window)
        if (impl.cycling && impl.previews[window]->IsPreview())
            done = impl.previews[window]->SetStreamType(impl.TypeOf(window)) && done;
    return done;
}

bool CPreviewStreamCycle::GetICameraQue(std::vector<tessel::ICamera*>& cameras) const
{
    // Nulls in the queue are left out; the result is always true.
    cameras.clear();
    for (tessel::ICamera* camera : m_impl->queue)
        if (camera)
            cameras.push_back(camera);
    return true;
}

bool CPreviewStreamCycle::IsInICameraQue(tessel::ICamera* camera) const
{
    const std::vector<tessel::ICamera*>& queue = m_impl->queue;
    // A null camera is never reported, even though the queue may hold nulls.
    return camera && std::find(queue.begin(), queue.end(), camera) != queue.end();
}

bool CPreviewStreamCycle::InsertCamera(tessel::ICamera* camera, unsigned position)
{
    Impl& impl = *m_impl;
    if (!camera)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    // A position past the end appends: position 9 with 3 entries inserts at 3.
    const int at = std::min(static_cast<int>(position), impl.Size());
    impl.queue.insert(impl.queue.begin() + at, camera);
    // The new camera is not shown until a later page covers it.
    impl.Shift(at, 1);
    return true;
}

bool CPreviewStreamCycle::RemoveCamera(tessel::ICamera* camera)
{
    Impl& impl = *m_impl;
    bool removed = false;
    // Walks backwards so erasing does not shift entries still to be visited; every occurrence is
    // removed. A null camera matches nothing and is refused.
    for (int index = impl.Size() - 1; index >= 0; --index) {
        if (!camera || impl.queue[index] != camera)
            continue;
        impl.queue.erase(impl.queue.begin() + index);
        // Windows showing the removed camera are only unmarked; their previews keep running until
        // a page or StopCycle replaces them.
        for (int& shown : impl.shown)
            if (shown == index)
                shown = -1;
        if (impl.pageEnd == index)
            --impl.pageEnd; // the next page begins with the camera after it
        impl.Shift(index, -1);
        removed = true;
    }
    if (!removed)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    // A pageStart equal to a removed index now names the camera after it; when that was the last
    // entry it falls past the end and is reset.
    if (impl.pageStart >= impl.Size())
        impl.pageStart = impl.Size() > 0 ? 0 : -1;
    return true;
}

// Shows any camera, in the queue or not, in one of the cycle's windows, whether or not a cycle
// runs; the next page shown there replaces it.
bool CPreviewStreamCycle::TemporaryPreview(tessel::ICamera* camera, QWidget* window, StreamType streamType)
{
    Impl& impl = *m_impl;
    if (!camera || !window)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    for (std::size_t index = 0; index < impl.windows.size(); ++index) {
        if (impl.windows[index].data() != window)
            continue;
        impl.shown[index] = -1; // not a camera of the page
        return impl.Show(index, camera, streamType);
    }
    // A window that is not one of the cycle's windows is refused.
    return engine::Refuse(engine::Errors::kInvalidParameter);
}

} // namespace Livewell

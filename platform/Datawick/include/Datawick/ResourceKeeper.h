#pragma once

#include <Datawick/Export.h>

#include <functional>
#include <memory>

namespace tessel {
class ICamera;
class ICmsManager;
} // namespace tessel

namespace Datawick {

// Keeps the resource interfaces the models hand out alive for as long as a
// model or a row holds them, whatever order the models and their rows go in,
// and hands out one camera interface per camera id while any holder lives.
// Used on the GUI thread; the look-ups are locked all the same.
class DATAWICK_API CResourceKeeper {
public:
    // Shares `raw`: `release` runs when the last holder lets go.
    template <class T>
    static std::shared_ptr<T> Share(T* raw, std::function<void(T*)> release)
    {
        if (!raw)
            return nullptr;
        std::shared_ptr<T> shared(raw, [release](T* p) {
            Forget(p);
            if (release)
                release(p);
        });
        Remember(raw, shared);
        return shared;
    }

    // A holder of a pointer shared here; empty for any other pointer.
    static std::shared_ptr<void> Hold(const void* raw);

    // The live interface of that camera, asking the central-server manager
    // for a new one when none is held (or the one held lost its camera).
    static std::shared_ptr<tessel::ICamera> AcquireCamera(tessel::ICmsManager* cms, int cameraId);
    // Makes an interface the one of its camera id (the console's own, or a
    // test's); it is found until its last holder lets go.
    static void AddCamera(const std::shared_ptr<tessel::ICamera>& camera);
    // The interface held for that id; null when nobody holds one.
    static tessel::ICamera* FindCamera(int cameraId);
    // The site changes: interfaces held so far stay valid for their holders
    // but are no longer handed out by id.
    static void ForgetCameraIds();

private:
    static void Remember(const void* raw, const std::shared_ptr<void>& shared);
    static void Forget(const void* raw);
};

} // namespace Datawick

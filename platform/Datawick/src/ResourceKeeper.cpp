/*
 * Keeps a process-wide registry of weak references. One table maps a raw pointer to the shared_ptr
 * that owns it, so code holding only the raw pointer can regain shared ownership. A second table
 * maps camera ids to cameras shared this way. AcquireCamera reuses a live entry or fetches the
 * camera from the CMS manager, wrapped so that its last owner hands it back through ReleaseCamera.
 * Because only weak_ptrs are stored, the registry never keeps a resource alive, and a single mutex
 * guards both tables.
 */
#include <Datawick/ResourceKeeper.h>

#include <tessel/ICamera.h>
#include <tessel/ICmsManager.h>

#include <map>
#include <mutex>
#include <unordered_map>

namespace Datawick {

namespace {

struct Registry {
    std::mutex lock;
    std::unordered_map<const void*, std::weak_ptr<void>> shared;
    std::map<int, std::weak_ptr<tessel::ICamera>> cameras;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry; // outlives every static holder
    return *registry;
}

} // namespace

void CResourceKeeper::Remember(const void* raw, const std::shared_ptr<void>& shared)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // Overwrites any earlier entry for the same address.
    registry.shared[raw] = shared;
}

void CResourceKeeper::Forget(const void* raw)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.shared.erase(raw);
}

// Null both for an address never remembered and for one whose owners have all gone.
std::shared_ptr<void> CResourceKeeper::Hold(const void* raw)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    const auto it = registry.shared.find(raw);
    return it == registry.shared.end() ? nullptr : it->second.lock();
}

std::shared_ptr<tessel::ICamera> CResourceKeeper::AcquireCamera(tessel::ICmsManager* cms, int cameraId)
{
    {
        Registry& registry = TheRegistry();
        std::unique_lock<std::mutex> guard(registry.lock);
        const auto it = registry.cameras.find(cameraId);
        if (it != registry.cameras.end()) {
            std::shared_ptr<tessel::ICamera> held = it->second.lock();
            // The mutex is released before calling into the camera, so GetCameraId runs without
            // the registry lock.
            guard.unlock();
            // A cached camera that has expired, or whose id no longer matches its key, is ignored,
            // and the camera is fetched afresh.
            if (held && held->GetCameraId() == cameraId)
                return held;
        }
    }
    if (!cms)
        return nullptr;
    tessel::ICamera* camera = cms->GetCamera(cameraId);
    if (!camera)
        return nullptr;
    std::shared_ptr<tessel::ICamera> shared =
        Share<tessel::ICamera>(camera, [cms](tessel::ICamera* p) { cms->ReleaseCamera(p); });
    AddCamera(shared);
    return shared;
}

void CResourceKeeper::AddCamera(const std::shared_ptr<tessel::ICamera>& camera)
{
    if (!camera)
        return;
    const int id = camera->GetCameraId();
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.cameras[id] = camera;
    // An existing raw-pointer entry is kept, unlike in Remember, which overwrites it.
    if (!registry.shared.count(camera.get()))
        registry.shared[camera.get()] = camera;
}

tessel::ICamera* CResourceKeeper::FindCamera(int cameraId)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    const auto it = registry.cameras.find(cameraId);
    if (it == registry.cameras.end())
        return nullptr;
    const std::shared_ptr<tessel::ICamera> camera = it->second.lock();
    // The local shared_ptr is dropped on return, so the pointer stays valid only while other
    // owners hold the camera; it is null once the camera has expired.
    return camera.get(); // kept alive by its holders
}

void CResourceKeeper::ForgetCameraIds()
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // Only the id table is cleared; the raw-pointer entries remain, so Hold still works for live
    // cameras.
    registry.cameras.clear();
}

} // namespace Datawick

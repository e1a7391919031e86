#pragma once

#include <functional>
#include <memory>

namespace tessel {
class CPluginManagerObserver;
}

namespace ParkingLot {

class IResourceDownloadRun;
struct DownloadNotice;

// The services of other subsystems that start-up and shut-down call, each
// reached through one entry so the start-up links none of them directly.
// The program fills them in before Init; an empty entry does nothing
// (entries answering bool then answer the value noted). GUI thread.
struct StartUpLinks {
    // Plug-in host: observer registration and the host's Init and Uninit.
    // Without a host there is nothing to load: InitPlugins does not wait.
    std::function<bool(tessel::CPluginManagerObserver*)> addPluginObserver;
    std::function<void(tessel::CPluginManagerObserver*)> removePluginObserver;
    std::function<bool()> pluginInit;   // empty: no host
    std::function<bool()> pluginUninit; // empty: true

    // Event-server link of a central server (by id) and its two listeners:
    // the alarm module opens off the GUI thread, the listeners follow once
    // it is done (their failures are logged there).
    std::function<void(int)> openAlarmLinks;

    // The client alarm listener's registration with the alarm centre.
    std::function<void()> registerClientAlarmListener;
    std::function<void()> unregisterClientAlarmListener;

    // The status download manager's Init and Uninit (empty: true).
    std::function<bool()> statusDownloadInit;
    std::function<bool()> statusDownloadUninit;

    // Makes one resource download run that reports through the callback
    // (from any thread). Empty: no downloader, the download fails.
    std::function<std::unique_ptr<IResourceDownloadRun>(std::function<void(const DownloadNotice&)>)>
        resourceDownloader;
};

// The process's links.
StartUpLinks& GetStartUpLinks();

} // namespace ParkingLot

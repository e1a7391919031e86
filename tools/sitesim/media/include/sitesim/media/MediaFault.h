#pragma once

#include <chrono>
#include <string>

namespace sitesim {

// A fault the media side of the site injects, for one camera or for all.
struct MediaFault {
    enum class Kind {
        None,
        StopSilent,     // streams stop sending; their connections stay open
        StopClosed,     // streams are closed (new ones too, while the fault lasts)
        SlowPeer,       // every unit and answer goes out `delay` late
        RefuseLogin,    // opens, searches, tag and lock requests refused (1, 1)
        CorruptPackets, // bytes flipped inside the NAL units of every unit
        SearchFailure,  // searches answered with (1, 29)
        StillStoring,   // recorded opens answered "still storing"
        DropDownload,   // downloads closed after `afterUnits` units
        EndStream,      // streams end with the pair (module, code); new opens refused with it
        NoRecording,    // recorded opens and searches find nothing, as for a camera not recorded
    };

    Kind kind = Kind::None;
    std::chrono::milliseconds delay{0};
    int afterUnits = 10;
    int module = 1;
    int code = 47;

    static MediaFault Make(Kind kind)
    {
        MediaFault fault;
        fault.kind = kind;
        return fault;
    }
    static MediaFault Slow(std::chrono::milliseconds delay)
    {
        MediaFault fault = Make(Kind::SlowPeer);
        fault.delay = delay;
        return fault;
    }
    static MediaFault End(int module, int code)
    {
        MediaFault fault = Make(Kind::EndStream);
        fault.module = module;
        fault.code = code;
        return fault;
    }
};

// One media request a peer received; no password is ever recorded.
struct MediaRequest {
    std::string peer;  // "encoding-device", "nvr", "cvr", "stream-media-server", "storage-server"
    int peerId = -1;   // the device's or server's id; -1 when no device matched
    int cameraId = -1; // -1 when no camera matched
    std::string what;  // "live", "playback", "download", "search", "tag", "lock", "bad request"
    int streamType = -1;
    std::string userName;
    // "ok", "refused login", "no camera", "no recording", "storing", "refused", "bad request"
    std::string outcome;
    // The record store a recording was asked of (1 device, 2 storage
    // server, 3 CVR, 4 NVR) and its id; 0 and -1 for live video.
    int storeKind = 0;
    int storeId = -1;
};

} // namespace sitesim

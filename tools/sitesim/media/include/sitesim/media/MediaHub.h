#pragma once

#include "sitesim/SiteDescription.h"
#include "sitesim/media/MediaFault.h"
#include "sitesim/media/Ptz.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace StandinNet {
class CFrameConnection;
}

namespace sitesim {

struct DeviceDescription;
struct ChannelWorkState;
class CTraffic;

// The video of the site: live H.264 of every camera by stream type (main
// 1280x720/25, sub 640x360/25, third 320x180/12), one encoder per watched
// camera and stream type shared by its watchers; and the recordings every
// recorder keeps of its cameras (CRecorderIndex), generated on demand for
// playback (forward, reverse, at speed, paused, stepped), download (as fast
// as read), search, tags and file locks. Peers hand it their connections:
// encoding devices, NVRs and CVRs on their device ports (after their
// greeting), stream media servers and storage servers on their own ports
// (CMediaPeer). Records every request; injects faults per camera.
class CMediaHub {
public:
    enum class PeerKind { EncodingDevice, Nvr, Cvr, StreamMediaServer, StorageServer };

    struct Format {
        int width = 0;
        int height = 0;
        int fps = 0;
    };

    CMediaHub();
    ~CMediaHub(); // stops

    CMediaHub(const CMediaHub&) = delete;
    CMediaHub& operator=(const CMediaHub&) = delete;

    // The description with the ports chosen at run time; any thread.
    void SetSite(const SiteDescription& site);
    // The vehicles the cameras see, live and recorded (none: a vehicle every
    // 8 s); for streams opened from now on.
    void SetTraffic(std::shared_ptr<const CTraffic> traffic);
    // Recordings are generated in this format (default 640x360 at 25).
    void SetRecordingFormat(const Format& format);
    Format RecordingFormat() const;
    // The live format of a stream type (0, 1, 2); false for others.
    static bool LiveFormat(int streamType, Format& format);

    // Replaces the camera's fault (camera id 0: every camera); Kind::None clears it.
    void SetFault(int cameraId, const MediaFault& fault);
    // Replaces the fault of one record store (kind 1 device, 2 storage
    // server, 3 CVR, 4 NVR, and its id) for recordings asked of it, whatever
    // the camera; it wins over the camera's. Kind::None clears it.
    void SetStoreFault(int storeKind, int storeId, const MediaFault& fault);
    // Clears the cameras' and the stores' faults.
    void ClearFaults();
    // Recordings and searches count as if the clock stood this far ahead,
    // for sites whose records lie later today (default 0).
    void SetRecordingClockAhead(std::int64_t seconds);

    std::vector<MediaRequest> Requests() const;
    void ClearRequests();
    // Live encoders running now, and the watchers of one.
    int LiveEncoderCount() const;
    int LiveWatchers(int cameraId, int streamType) const;
    // Streams being served now (live, playback and download).
    int StreamCount() const;

    // A device peer's connection after its greeting (nonce): true when the
    // first frame was a media request, which is then served here until the
    // stream ends. `candidates` are the devices on that port.
    bool ServeDeviceConnection(PeerKind kind, const std::shared_ptr<StandinNet::CFrameConnection>& connection,
                               const std::string& nonce, const std::string& firstFrame,
                               const std::vector<const DeviceDescription*>& candidates);
    // A stream media server's or storage server's connection: sends the
    // Hello and serves what is asked.
    void ServeServerConnection(PeerKind kind, int serverId,
                               const std::shared_ptr<StandinNet::CFrameConnection>& connection);

    // The pan-tilt-zoom heads: encoding devices serve PTZ sessions on their
    // ports, and a head's view steers the camera's live picture.
    PtzView PtzViewOf(int cameraId) const;
    std::vector<PtzPoint> PtzPatrol(int cameraId, int patrol) const;
    bool HasPtzPreset(int cameraId, int preset) const;
    // Camera id 0: every camera; Kind::None clears it.
    void SetPtzFault(int cameraId, const PtzFault& fault);
    // Offline: the camera's PTZ sessions are closed and new ones refused.
    void SetPtzOffline(int cameraId, bool offline);
    std::vector<PtzRecord> PtzRecords() const;
    void ClearPtzRecords();

    // The work states of an encoding device's channels: recording, signal and
    // hardware from the site, links from the live watchers. False (a
    // refusal) while refused is set for the device.
    bool WorkStates(int deviceId, std::vector<ChannelWorkState>& channels) const;
    void SetWorkStateRefused(int deviceId, bool refused);

    // Ends every stream and encoder; later requests are refused.
    void Stop();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// The listener of a stream media server or a storage server's media port on
// 127.0.0.1; the connections go to the hub.
class CMediaPeer {
public:
    CMediaPeer(CMediaHub& hub, CMediaHub::PeerKind kind, int serverId);
    ~CMediaPeer(); // stops

    CMediaPeer(const CMediaPeer&) = delete;
    CMediaPeer& operator=(const CMediaPeer&) = delete;

    // Port 0: chosen at run time.
    bool Start(std::uint16_t port = 0);
    void Stop();
    std::uint16_t Port() const;
    // Closes new connections at once while set (a peer that is down).
    void SetRefuseConnections(bool refuse);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim

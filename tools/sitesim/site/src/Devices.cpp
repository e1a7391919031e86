/*
 * Turns the site's encoding devices, NVRs and CVRs into device-simulator descriptions, starts one
 * simulator per kind that has any devices, and then writes the loopback address and each device's
 * port back into the site description. The simulators must be running before `PortOf` is read, so
 * all three are started before any address is written. Each kind that got a simulator also adds
 * one port line.
 */
#include "SitePeers.h"

#include "sitesim/devices/DeviceSimulator.h"

namespace sitesim {
namespace {

// All devices of one kind share a listener and are told apart at log-in,
// so a site of thousands of devices needs no thousands of ports.
constexpr int kSharedGroup = 1;
// Stream-ability bits: 0x40 main, 0x80 sub, 0x01 third stream.
constexpr std::uint32_t kAllStreams = 0x40 | 0x80 | 0x01;

// Copies identity, credentials and channel layout field by field, narrowing the counts to unsigned
// 32-bit. Every encoding device is given all three stream bits and the shared port group, whatever
// the site says.
DeviceDescription FromEncodeDevice(const SiteEncodeDevice& device)
{
    DeviceDescription d;
    d.id = device.id;
    d.name = device.name;
    d.serialNo = device.serialNo;
    d.userName = device.userName;
    d.password = device.password;
    d.deviceType = static_cast<std::uint32_t>(device.deviceType);
    d.analogChannelCount = static_cast<std::uint32_t>(device.analogChannels);
    d.analogStartChannel = static_cast<std::uint32_t>(device.analogStartChannel);
    d.ipChannelCount = static_cast<std::uint32_t>(device.ipChannels);
    d.digitalStartChannel = static_cast<std::uint32_t>(device.digitalStartChannel);
    d.zeroChannelCount = static_cast<std::uint32_t>(device.zeroChannels);
    d.alarmInputCount = static_cast<std::uint32_t>(device.alarmInputs);
    // The media hub serves a main, a sub- and a third stream of every camera;
    // a device that reports none leaves the console guessing.
    d.multiStream = kAllStreams;
    d.basicCapability = device.basicCapability;
    d.recordAbility = device.recordAbility;
    d.portGroup = kSharedGroup;
    return d;
}

// NVRs and CVRs both map through here. Only the IP channel count is described; analog,
// zero-channel and alarm counts and `multiStream` keep `DeviceDescription`'s defaults.
DeviceDescription FromRecorder(const SiteServer& server)
{
    DeviceDescription d;
    d.id = server.id;
    d.name = server.name;
    d.serialNo = server.serialNo;
    d.userName = server.userName;
    d.password = server.password;
    d.deviceType = static_cast<std::uint32_t>(server.deviceType);
    d.ipChannelCount = static_cast<std::uint32_t>(server.channels);
    d.basicCapability = server.basicCapability;
    d.recordAbility = server.recordAbility;
    d.portGroup = kSharedGroup;
    return d;
}

// Runs one simulator for `descriptions`; null when there are none.
bool Run(std::vector<DeviceDescription> descriptions, const char* kind, std::unique_ptr<CDeviceSimulator>& out,
         std::string& error)
{
    // An empty kind leaves `out` as it was and still succeeds, so the caller's chain goes on to
    // the next kind.
    if (descriptions.empty())
        return true;
    out = std::make_unique<CDeviceSimulator>(std::move(descriptions));
    // On failure `out` still holds the simulator that could not start, and `error` names the kind.
    if (!out->Start()) {
        error = std::string(kind) + " cannot listen";
        return false;
    }
    return true;
}

} // namespace

bool StartDevices(SiteDescription& site, SitePeers& peers, std::string& error)
{
    std::vector<DeviceDescription> encoders;
    encoders.reserve(site.encodeDevices.size());
    for (const SiteEncodeDevice& device : site.encodeDevices)
        encoders.push_back(FromEncodeDevice(device));
    std::vector<DeviceDescription> nvrs;
    for (const SiteServer& server : site.nvrs)
        nvrs.push_back(FromRecorder(server));
    std::vector<DeviceDescription> cvrs;
    for (const SiteServer& server : site.cvrs)
        cvrs.push_back(FromRecorder(server));

    // Short-circuits: the first kind that cannot listen stops the kinds after it, and `error`
    // holds only that kind's message.
    if (!Run(std::move(encoders), "encoding devices", peers.encodeDevices, error) ||
        !Run(std::move(nvrs), "NVRs", peers.nvrDevices, error) || !Run(std::move(cvrs), "CVRs", peers.cvrDevices, error))
        return false;

    // These loops run only when their list is non-empty, which is exactly when `Run` created that
    // kind's simulator, so `PortOf` is called on a created simulator.
    for (SiteEncodeDevice& device : site.encodeDevices) {
        device.address = "127.0.0.1";
        device.port = peers.encodeDevices->PortOf(device.id);
    }
    for (SiteServer& server : site.nvrs) {
        server.address = "127.0.0.1";
        server.port = peers.nvrDevices->PortOf(server.id);
    }
    for (SiteServer& server : site.cvrs) {
        server.address = "127.0.0.1";
        server.port = peers.cvrDevices->PortOf(server.id);
    }
    // One line per kind, giving its device count and the first device's port; the devices of a
    // kind share one listener, so that port stands for all of them.
    if (peers.encodeDevices)
        peers.lines.push_back(PortLine("encoding-devices", std::to_string(site.encodeDevices.size()),
                                       site.encodeDevices.front().port));
    if (peers.nvrDevices)
        peers.lines.push_back(PortLine("nvr-devices", std::to_string(site.nvrs.size()), site.nvrs.front().port));
    if (peers.cvrDevices)
        peers.lines.push_back(PortLine("cvr-devices", std::to_string(site.cvrs.size()), site.cvrs.front().port));
    return true;
}

} // namespace sitesim

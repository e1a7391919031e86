#pragma once

#include "sitesim/media/MediaHub.h"
#include "sitesim/media/RecorderIndex.h"

#include "lwmedia.pb.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StandinNet {
class CFrameConnection;
}

namespace sitesim {

class CTraffic;

namespace detail {

struct RecordedRequest {
    int cameraId = -1;
    std::string cameraName;
    lwmedia::Open open;
    CMediaHub::Format format;
    std::vector<RecordSegment> files; // the camera's files overlapping the span
    std::shared_ptr<const CTraffic> traffic; // the vehicles the camera saw; none: one every 8 s
};

// Plays or downloads the span: answers the open, then generates the
// recording's pictures at their own times, encodes and sends them, following
// the client's controls, until the span is over (End) or the client goes.
void ServeRecorded(StandinNet::CFrameConnection& connection, const RecordedRequest& request,
                   const std::function<MediaFault()>& faultOf, const std::atomic<bool>& stopping);

// Flips a few bytes inside the slices of an Annex B unit (parameter sets
// are left whole, so decoding can resume at the next key unit).
void FlipBytes(std::string& data, std::uint32_t& state);

std::int64_t SteadyNs();

} // namespace detail
} // namespace sitesim

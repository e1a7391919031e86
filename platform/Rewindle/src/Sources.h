#pragma once

#include <Rewindle/PlaybackFile.h>

#include "RecorderSource.h"

#include <Mediafen/engine/StreamPlayer.h>
#include <Mediafen/engine/Wire.h>

#include "lwmedia.pb.h"

#include <tessel/Types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessel {
class ICamera;
}

namespace Rewindle {
namespace detail {

namespace engine = Mediafen::engine;

// A recorder's media endpoint and where the camera is on it.
struct Target {
    engine::MediaEndpoint endpoint;
    lwmedia::Locator locator;
    std::vector<int> recordTypes; // from a storage server address
    std::string key;              // tells targets apart (no secrets in it)
};

// The recorder of one of the camera's storages (kind 1 device, 2 storage
// server, 3 CVR, 4 NVR), as a source for found files.
bool StorageSource(tessel::ICamera* camera, const tessel::StorageMediumStruct& storage, CPlaybackFile::Source& source,
                   engine::ErrorPair& error);
Target TargetOf(const CPlaybackFile::Source& source);
// Where a file is played from: its search source, its address, or (no
// address) the camera's storage of the file's kind.
bool TargetOfFile(const CPlaybackFile& file, tessel::ICamera* camera, Target& target, engine::ErrorPair& error);

// One attempt per recorder the files name, in the order they first appear,
// each over the span of that recorder's files within [begin, end].
bool BuildAttempts(const std::vector<CPlaybackFile*>& files, tessel::ICamera* camera, lwmedia::Open::Mode mode,
                   std::int64_t begin, std::int64_t end, std::int64_t startMs, bool reverse, int speed, bool paused,
                   std::vector<engine::StreamAttempt>& attempts, engine::ErrorPair& error);

// One request and its answer (searches, tags, locks).
bool Ask(const Target& target, lwmedia::ClientMessage& request, lwmedia::ServerMessage& reply,
         engine::ErrorPair& error);

} // namespace detail
} // namespace Rewindle

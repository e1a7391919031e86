/*
 * Works out where a camera's recorded files are played from and turns a list of files into
 * stream-open requests. StorageSource fills a CPlaybackFile::Source from one storage record, and
 * TargetOf turns such a source into a Target holding an endpoint, a locator and a grouping key.
 * TargetOfFile tries the file's own source first, then its URL, then the camera's storages.
 * BuildAttempts merges files that share a key, clips each merged span to the requested window and
 * builds one Open message per group; Ask sends a single request to a target and waits for its
 * reply.
 */
#include "Sources.h"

#include "RewindleInterfaces.h"

#include <Mediafen/engine/CameraSource.h>

#include <StandinNet/FrameConnection.h>

#include <tessel/ICVRServerManager.h>
#include <tessel/ICamera.h>
#include <tessel/INVRServerManager.h>
#include <tessel/IStorageServerManager.h>

#include <algorithm>

namespace Rewindle {
namespace detail {

// Returns false with kInvalidParameter when the kind is unknown or its server record can't be read
// or has no address or port. On success the source holds only the fields that kind needs.
bool StorageSource(tessel::ICamera* camera, const tessel::StorageMediumStruct& storage, CPlaybackFile::Source& source,
                   engine::ErrorPair& error)
{
    // Reset first so fields from an earlier use never leak into a source of a different kind.
    source = CPlaybackFile::Source();
    source.storageKind = storage.type;
    source.storageId = storage.id;
    // Case 2 uses the storage manager, case 3 the CVR manager and case 4 the NVR manager, each
    // looked up by CMS id and storage id; a missing manager counts as failure.
    const Interfaces interfaces = CurrentInterfaces();
    const int cmsId = camera->GetCmsId();
    switch (storage.type) {
    case 1: {
        engine::MediaEndpoint device;
        // Kind 1 plays from the device itself, so it takes the device's endpoint and credentials
        // and addresses the camera by channel rather than by track.
        if (!engine::DeviceEndpoint(camera, device)) {
            error = engine::Errors::kInvalidParameter;
            return false;
        }
        source.host = device.host;
        source.port = device.port;
        source.userName = device.userName;
        source.password = device.password;
        source.channel = camera->GetChannelNo();
        return true;
    }
    case 2: {
        tessel::StorageServerStruct server;
        if (!interfaces.storage || !interfaces.storage->GetServerStruct(server, cmsId, storage.id) ||
            server.address.empty() || server.port == 0) {
            error = engine::Errors::kInvalidParameter;
            return false;
        }
        source.host = server.address;
        source.port = server.port;
        // Server kinds locate the recording by the storage's guid, which TargetOf later sends as
        // the track.
        source.track = storage.guid;
        return true;
    }
    case 3: {
        tessel::CVRServerStruct server;
        if (!interfaces.cvr || !interfaces.cvr->GetServerStruct(server, cmsId, storage.id) || server.address.empty() ||
            server.port == 0) {
            error = engine::Errors::kInvalidParameter;
            return false;
        }
        source.host = server.address;
        source.port = server.port;
        source.userName = server.userName;
        source.password = server.password;
        source.track = storage.guid;
        return true;
    }
    case 4: {
        tessel::NVRServerStruct server;
        if (!interfaces.nvr || !interfaces.nvr->GetServerStruct(server, cmsId, storage.id) || server.address.empty() ||
            server.port == 0) {
            error = engine::Errors::kInvalidParameter;
            return false;
        }
        source.host = server.address;
        source.port = server.port;
        source.userName = server.userName;
        source.password = server.password;
        source.track = storage.guid;
        return true;
    }
    default:
        error = engine::Errors::kInvalidParameter;
        return false;
    }
}

Target TargetOf(const CPlaybackFile::Source& source)
{
    Target target;
    target.endpoint.host = source.host;
    target.endpoint.port = source.port;
    target.endpoint.userName = source.userName;
    target.endpoint.password = source.password;
    // This mirrors StorageSource: only kind 1 fills channel, and every other kind fills track.
    if (source.storageKind == 1)
        target.locator.set_channel(source.channel);
    else
        target.locator.set_track(source.track);
    target.key = "storage:" + std::to_string(source.storageKind) + ":" + std::to_string(source.storageId) + ":" +
                 source.host + ":" + std::to_string(source.port);
    return target;
}

bool TargetOfFile(const CPlaybackFile& file, tessel::ICamera* camera, Target& target, engine::ErrorPair& error)
{
    // A source recorded with the file wins over its URL and over the camera's storages.
    if (const CPlaybackFile::Source* source = file.GetSource()) {
        target = TargetOf(*source);
        return true;
    }
    if (!file.GetUrl().empty()) {
        engine::PlaybackAddress address;
        // A URL that is present but can't be parsed fails here rather than falling back to the
        // camera's storages.
        if (!engine::ParsePlaybackAddress(file.GetUrl(), address)) {
            error = engine::Errors::kInvalidParameter;
            return false;
        }
        target = Target();
        target.endpoint.host = address.host;
        target.endpoint.port = address.port;
        target.endpoint.userName = address.userName;
        target.endpoint.password = address.password;
        target.locator.set_address(address.path);
        target.recordTypes = address.recordTypes;
        // The path is appended straight after the port, so files on the same server with different
        // paths become separate targets.
        target.key = "address:" + address.host + ":" + std::to_string(address.port) + address.path;
        return true;
    }
    // No address (the camera's area has no stream media server): the
    // recorder of the file's kind, straight from the camera's storages.
    if (!camera) {
        error = engine::Errors::kInvalidParameter;
        return false;
    }
    // File types map to the same storage kinds StorageSource switches on; any other type fails
    // before the storages are read.
    int kind = 0;
    switch (file.GetFileType()) {
    case CPlaybackFile::DVRFile:
        kind = 1;
        break;
    case CPlaybackFile::SSFile:
        kind = 2;
        break;
    case CPlaybackFile::CVRFile:
        kind = 3;
        break;
    case CPlaybackFile::NVRFile:
        kind = 4;
        break;
    default:
        error = engine::Errors::kInvalidParameter;
        return false;
    }
    std::vector<tessel::StorageMediumStruct> storages;
    camera->GetRecordStorages(storages);
    // The first storage of the matching kind that resolves wins; a storage that fails only leaves
    // its error behind while the search goes on.
    for (const tessel::StorageMediumStruct& storage : storages) {
        if (storage.type != kind)
            continue;
        CPlaybackFile::Source source;
        if (StorageSource(camera, storage, source, error)) {
            target = TargetOf(source);
            return true;
        }
    }
    if (kind == 1) {
        tessel::StorageMediumStruct device;
        device.type = 1;
        device.id = camera->GetDeviceId();
        CPlaybackFile::Source source;
        if (StorageSource(camera, device, source, error)) {
            target = TargetOf(source);
            return true;
        }
    }
    // Every route has failed by now, so kNoRecording replaces whatever error a failed storage
    // left.
    error = engine::Errors::kNoRecording;
    return false;
}

bool BuildAttempts(const std::vector<CPlaybackFile*>& files, tessel::ICamera* camera, lwmedia::Open::Mode mode,
                   std::int64_t begin, std::int64_t end, std::int64_t startMs, bool reverse, int speed, bool paused,
                   std::vector<engine::StreamAttempt>& attempts, engine::ErrorPair& error)
{
    // Files are merged per target key; a group's span runs from its earliest file begin to its
    // latest file end.
    struct Group {
        Target target;
        std::int64_t begin;
        std::int64_t end;
    };
    std::vector<Group> groups;
    // Starts as kInvalidParameter so an empty or all-null list still reports an error; a failing
    // TargetOfFile overwrites it with its own error.
    error = engine::Errors::kInvalidParameter;
    for (const CPlaybackFile* file : files) {
        if (!file)
            continue;
        Target target;
        if (!TargetOfFile(*file, camera, target, error))
            continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.target.key == target.key; });
        if (it == groups.end()) {
            groups.push_back(Group{target, file->GetFileBegTime(), file->GetFileEndTime()});
        } else {
            // For example, files [100,200] and [150,300] on the same key merge into [100,300].
            it->begin = std::min(it->begin, file->GetFileBegTime());
            it->end = std::max(it->end, file->GetFileEndTime());
        }
    }
    attempts.clear();
    for (const Group& group : groups) {
        // A negative begin or end means no limit on that side. With the group [100,300], begin 120
        // and end 250 give [120,250], while begin -1 and end -1 keep [100,300].
        const std::int64_t from = begin >= 0 ? std::max(begin, group.begin) : group.begin;
        const std::int64_t to = end >= 0 ? std::min(end, group.end) : group.end;
        // A group lying wholly outside the window (say begin 400 for [100,300]) gets no attempt.
        if (to < from)
            continue;
        auto message = std::make_shared<lwmedia::ClientMessage>();
        lwmedia::Open* open = message->mutable_open();
        open->set_mode(mode);
        *open->mutable_locator() = group.target.locator;
        open->set_begin(from);
        open->set_end(to);
        // A negative startMs leaves the field unset in the message.
        if (startMs >= 0)
            open->set_start_ms(startMs);
        open->set_reverse(reverse);
        open->set_speed(speed);
        open->set_paused(paused);
        for (int type : group.target.recordTypes)
            open->add_record_types(type);
        // Attempts follow the order in which each group's first file appeared in the list.
        attempts.push_back(engine::StreamAttempt{group.target.endpoint, std::move(message)});
    }
    // Only an error value that isn't already an error is replaced, so a specific failure from
    // TargetOfFile is reported instead of the general kNoRecording.
    if (attempts.empty() && !error.IsError())
        error = engine::Errors::kNoRecording;
    return !attempts.empty();
}

bool Ask(const Target& target, lwmedia::ClientMessage& request, lwmedia::ServerMessage& reply,
         engine::ErrorPair& error)
{
    // Exchange sends the request and fills the reply, using the configured connect timeout; a null
    // connection means it failed and has already set the error.
    const std::shared_ptr<StandinNet::CFrameConnection> connection =
        engine::Exchange(target.endpoint, request, reply, engine::GetTimings().connectMs, error);
    if (!connection)
        return false;
    // Each request uses a fresh connection, which is closed as soon as the reply has arrived.
    connection->Close();
    return true;
}

} // namespace detail
} // namespace Rewindle

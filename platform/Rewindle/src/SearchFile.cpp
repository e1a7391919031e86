/*
 * Runs record-file and tag searches against recorders and keeps their results for callers. Each
 * search object owns a job runner and a Shared block that jobs capture by shared_ptr. Public calls
 * check state and copy what a job needs under the mutex, post the job and return at once; the job
 * then reports through observer notices posted under the same mutex. A generation counter ties
 * each search job to the call that started it, so results of interrupted or superseded searches
 * are dropped. Found files live in Shared::files and are indexed by position; lock and tag edits
 * address them by that index.
 */
#include <Rewindle/SearchFileCamera.h>
#include <Rewindle/SearchLabelFile.h>

#include "Sources.h"

#include <Mediafen/engine/JobRunner.h>
#include <Mediafen/engine/Notifier.h>

#include <tessel/ICamera.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace Rewindle {

namespace engine = Mediafen::engine;

// What the search object and its jobs share; jobs keep it alive, and do
// nothing once the object is gone (`closed`).
struct CBaseSearchFile::Impl {
    // generation grows with each new search, each interrupt and the close; a job's result counts
    // only while the number it captured still matches. pendingInserts counts insert jobs not yet
    // answered.
    struct Shared {
        engine::CObserverSet<CSearchObserver> observers;
        std::mutex mutex;
        bool closed = false;
        std::vector<std::unique_ptr<CPlaybackFile>> files;
        bool searching = false;
        bool haveResult = false;
        unsigned generation = 0;
        tessel::ICamera* camera = nullptr;
        tessel::CameraStruct record;
        // Tags: the recorder of the last tag search and its record files.
        bool haveTarget = false;
        detail::Target target;
        std::vector<std::pair<std::int64_t, std::int64_t>> spans;
        unsigned pendingInserts = 0;

        // Posts under the lock, so nothing is posted after `closed` is set.
        void Post(int kind, const engine::ErrorPair& error = engine::ErrorPair(), int fileIndex = -1,
                  const std::string& name = std::string())
        {
            if (closed)
                return;
            SearchNotify notify;
            notify.kind = kind;
            notify.camera = record;
            notify.result = error.module;
            notify.errorCode = error.code;
            notify.fileIndex = fileIndex;
            notify.labelName = name;
            observers.Post(notify, &CSearchObserver::OnSearchNotify);
        }
    };

    // Held by shared_ptr so a queued job can outlive the search object without touching freed
    // state.
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    engine::CJobRunner jobs;
};

CBaseSearchFile::CBaseSearchFile() : m_impl(std::make_unique<Impl>()) {}

// Jobs are stopped first, then closed is set and the generation raised under the lock. Any job
// still holding Shared then ends without posting or storing results, and observers are cleared
// last.
CBaseSearchFile::~CBaseSearchFile()
{
    m_impl->jobs.Stop();
    {
        std::lock_guard<std::mutex> guard(m_impl->shared->mutex);
        m_impl->shared->closed = true;
        ++m_impl->shared->generation;
    }
    m_impl->shared->observers.Clear();
}

CBaseSearchFile::Impl& CBaseSearchFile::State() const
{
    return *m_impl;
}

bool CBaseSearchFile::RegisterObserver(CSearchObserver* observer)
{
    return m_impl->shared->observers.Add(observer);
}

bool CBaseSearchFile::SyncUnregisterObserver(CSearchObserver* observer)
{
    return m_impl->shared->observers.Remove(observer);
}

// Only a running search can be interrupted; observers hear kSearchInterrupted at once, and
// EndSearch later finds the generation changed.
void CBaseSearchFile::InterruptSearch()
{
    auto& shared = *m_impl->shared;
    std::lock_guard<std::mutex> guard(shared.mutex);
    if (!shared.searching)
        return;
    shared.searching = false;
    ++shared.generation; // the running search's answer is dropped
    shared.Post(kSearchInterrupted);
}

void CBaseSearchFile::ClearFiles()
{
    std::lock_guard<std::mutex> guard(m_impl->shared->mutex);
    m_impl->shared->files.clear();
    m_impl->shared->haveResult = false;
}

// InterruptSearch takes the mutex itself, so it runs before the lock here; std::mutex is not
// recursive. Clearing haveTarget makes later tag inserts and edits refuse with kWrongOrder.
void CBaseSearchFile::DisableParams()
{
    InterruptSearch();
    std::lock_guard<std::mutex> guard(m_impl->shared->mutex);
    m_impl->shared->camera = nullptr;
    m_impl->shared->record = tessel::CameraStruct();
    m_impl->shared->haveTarget = false;
}

// Fails while a search runs or before any result. The pointers stay owned by the search object and
// die when a new search, ClearFiles, a label deletion or the destructor drops them.
bool CBaseSearchFile::GetFiles(std::vector<CPlaybackFile*>& files) const
{
    files.clear();
    std::lock_guard<std::mutex> guard(m_impl->shared->mutex);
    if (m_impl->shared->searching || !m_impl->shared->haveResult)
        return false;
    for (const auto& file : m_impl->shared->files)
        files.push_back(file.get());
    return true;
}

// Same checks as GetFiles, but each entry is a new Clone that the caller must delete.
bool CBaseSearchFile::CopyFiles(std::vector<CPlaybackFile*>& files) const
{
    files.clear();
    std::lock_guard<std::mutex> guard(m_impl->shared->mutex);
    if (m_impl->shared->searching || !m_impl->shared->haveResult)
        return false;
    for (const auto& file : m_impl->shared->files)
        files.push_back(file->Clone());
    return true;
}

namespace {

using Shared = CBaseSearchFile::Impl::Shared;

// Kinds 1, 2 and 3 select the DVR, storage-server and CVR classes; any other kind, 4 or 0
// included, yields the NVR class. Name and URL are left empty; the caller sets size and source.
std::unique_ptr<CPlaybackFile> MakeFile(int storageKind, unsigned index, const lwmedia::RecordFile& found)
{
    const std::int64_t begin = found.begin();
    const std::int64_t end = found.end();
    const int type = found.record_type();
    const bool locked = found.locked();
    switch (storageKind) {
    case 1:
        return std::make_unique<CDVRContinuousFile>(index, std::string(), 100, begin, end, type, std::string(), locked);
    case 2:
        return std::make_unique<CSSContinuousFile>(index, std::string(), 100, begin, end, type, std::string(), locked);
    case 3:
        return std::make_unique<CCvrContinuousFile>(index, std::string(), 100, begin, end, type, std::string(), locked);
    default:
        return std::make_unique<CNVRServerContinuousFile>(index, std::string(), 100, begin, end, type, std::string(),
                                                          locked);
    }
}

// Starts a search of this generation; false when one may not start.
unsigned BeginSearch(Shared& shared)
{
    // Called with the mutex held. A search that is already running is announced as interrupted,
    // and the generation bump makes its result be dropped. Old files are discarded before the
    // start notice.
    if (shared.searching) {
        shared.searching = false;
        shared.Post(kSearchInterrupted);
    }
    ++shared.generation;
    shared.searching = true;
    shared.haveResult = false;
    shared.files.clear();
    shared.Post(kSearchStarted);
    return shared.generation;
}

// Delivers a search's outcome when it is still the current one.
void EndSearch(Shared& shared, unsigned generation, std::vector<std::unique_ptr<CPlaybackFile>> files, bool ok,
               const engine::ErrorPair& error)
{
    std::lock_guard<std::mutex> guard(shared.mutex);
    // Stale results are dropped silently: a closed object, or an interrupt or newer search that
    // raised the generation, means no notice and no change to the files.
    if (shared.closed || generation != shared.generation)
        return;
    shared.searching = false;
    if (ok) {
        shared.files = std::move(files);
        shared.haveResult = true;
        shared.Post(kSearchSucceeded);
    } else {
        shared.Post(kSearchFailed, error);
    }
}

} // namespace

CSearchFileCamera::CSearchFileCamera() = default;
CSearchFileCamera::~CSearchFileCamera() = default;

bool CSearchFileCamera::SearchRecordFiles(const tessel::ICamera* constCamera, std::int64_t begin, std::int64_t end,
                                          const std::vector<RecordFileType::Type>& types)
{
    // Rejects a null camera, an empty type list, a negative begin or an inverted range; begin
    // equal to end passes.
    if (!constCamera || types.empty() || end < begin || begin < 0)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    auto camera = const_cast<tessel::ICamera*>(constCamera); // its getters are not const
    std::vector<tessel::StorageMediumStruct> storages;
    camera->GetRecordStorages(storages);
    if (storages.empty())
        return engine::Refuse(engine::Errors::kNoRecording);
    // Resolved here, on the caller's thread: the camera is the caller's.
    std::vector<CPlaybackFile::Source> sources;
    // StorageSource may write its failure here; the job reports this value when no source answers.
    engine::ErrorPair unresolved = engine::Errors::kNoRecording;
    for (const tessel::StorageMediumStruct& storage : storages) {
        CPlaybackFile::Source source;
        if (detail::StorageSource(camera, storage, source, unresolved))
            sources.push_back(source);
    }
    std::shared_ptr<Shared> shared = State().shared;
    unsigned generation = 0;
    {
        std::lock_guard<std::mutex> guard(shared->mutex);
        shared->camera = camera;
        shared->record = camera->GetCameraStruct();
        generation = BeginSearch(*shared);
    }
    // Sources are tried in order, and the first that answers ok ends the search, even with zero
    // files. Each failing source overwrites error, so the failure posted at the end is the last
    // one's.
    State().jobs.Post([shared, generation, sources, unresolved, begin, end, types] {
        engine::ErrorPair error = unresolved;
        for (const CPlaybackFile::Source& source : sources) {
            const detail::Target target = detail::TargetOf(source);
            lwmedia::ClientMessage request;
            lwmedia::SearchRequest* search = request.mutable_search();
            *search->mutable_locator() = target.locator;
            search->set_begin(begin);
            search->set_end(end);
            for (RecordFileType::Type type : types)
                search->add_record_types(type);
            lwmedia::ServerMessage reply;
            if (!detail::Ask(target, request, reply, error))
                continue;
            if (!reply.has_search_reply()) {
                error = engine::Errors::kBadData;
                continue;
            }
            const lwmedia::SearchReply& answer = reply.search_reply();
            if (!answer.ok()) {
                error = engine::ErrorPair{answer.error().module(), answer.error().code()};
                continue;
            }
            std::vector<std::unique_ptr<CPlaybackFile>> files;
            // One Source copy is shared by every file of this result; lock requests later take
            // their target from it.
            auto shared_source = std::make_shared<const CPlaybackFile::Source>(source);
            for (const lwmedia::RecordFile& found : answer.files()) {
                std::unique_ptr<CPlaybackFile> file =
                    MakeFile(source.storageKind, static_cast<unsigned>(files.size()), found);
                file->SetFileSize(found.size());
                file->SetSource(shared_source);
                files.push_back(std::move(file));
            }
            EndSearch(*shared, generation, std::move(files), true, engine::ErrorPair());
            return;
        }
        EndSearch(*shared, generation, {}, false, error);
    });
    return true;
}

// Sums each file's size prorated by the share of it inside [begin, end]. Example: a 1000-byte file
// from 0 to 100 and a query from 50 to 200 overlap from 50 to 100, giving 1000*50/100 = 500. Files
// with no overlap or zero length add nothing, and long double keeps size times duration from
// overflowing integer math.
std::uint64_t CSearchFileCamera::CalculateTotalSizeByTime(std::int64_t begin, std::int64_t end) const
{
    std::lock_guard<std::mutex> guard(State().shared->mutex);
    std::uint64_t total = 0;
    for (const auto& file : State().shared->files) {
        const std::int64_t from = std::max(begin, file->GetFileBegTime());
        const std::int64_t to = std::min(end, file->GetFileEndTime());
        const std::int64_t length = file->GetFileEndTime() - file->GetFileBegTime();
        if (to <= from || length <= 0)
            continue;
        total += static_cast<std::uint64_t>(static_cast<long double>(file->GetFileSize()) * (to - from) / length);
    }
    return total;
}

namespace {

// Checks and snapshots under the lock: there must be a finished result and a non-empty index list,
// and each index must name a file with a Source, or the whole call is refused. The job sends one
// request per file in list order, covering the file's begin to end, and sets each file's lock flag
// when its reply succeeds. The first failure posts a failed notice with that index and ends the
// job, so later files stay unsent and no finished notice follows.
bool ChangeLocks(CBaseSearchFile::Impl& impl, const std::vector<unsigned>& indexes, bool lock)
{
    std::shared_ptr<Shared> shared = impl.shared;
    struct Item {
        unsigned index;
        detail::Target target;
        std::int64_t begin;
        std::int64_t end;
    };
    std::vector<Item> items;
    {
        std::lock_guard<std::mutex> guard(shared->mutex);
        if (shared->searching || !shared->haveResult || indexes.empty())
            return engine::Refuse(engine::Errors::kWrongOrder);
        for (unsigned index : indexes) {
            if (index >= shared->files.size() || !shared->files[index]->GetSource())
                return engine::Refuse(engine::Errors::kInvalidParameter);
            const CPlaybackFile& file = *shared->files[index];
            items.push_back(Item{index, detail::TargetOf(*file.GetSource()), file.GetFileBegTime(),
                                 file.GetFileEndTime()});
        }
    }
    impl.jobs.Post([shared, items, lock] {
        {
            std::lock_guard<std::mutex> guard(shared->mutex);
            shared->Post(lock ? kLockStarted : kUnlockStarted);
        }
        for (const Item& item : items) {
            lwmedia::ClientMessage request;
            lwmedia::LockRequest* change = request.mutable_lock();
            *change->mutable_locator() = item.target.locator;
            change->set_lock(lock);
            lwmedia::Span* span = change->add_spans();
            span->set_begin(item.begin);
            span->set_end(item.end);
            lwmedia::ServerMessage reply;
            engine::ErrorPair error;
            bool ok = detail::Ask(item.target, request, reply, error);
            if (ok && (!reply.has_lock_reply() || !reply.lock_reply().ok())) {
                ok = false;
                error = reply.has_lock_reply()
                            ? engine::ErrorPair{reply.lock_reply().error().module(), reply.lock_reply().error().code()}
                            : engine::Errors::kBadData;
            }
            std::lock_guard<std::mutex> guard(shared->mutex);
            if (!ok) {
                shared->Post(lock ? kLockFailed : kUnlockFailed, error, static_cast<int>(item.index));
                return;
            }
            // The list may have changed during the request, so the index is bounds-checked again.
            if (item.index < shared->files.size())
                shared->files[item.index]->SetLocked(lock);
            shared->Post(lock ? kFileLocked : kFileUnlocked, engine::ErrorPair(), static_cast<int>(item.index));
        }
        std::lock_guard<std::mutex> guard(shared->mutex);
        shared->Post(lock ? kLockFinished : kUnlockFinished);
    });
    return true;
}

} // namespace

bool CSearchFileCamera::LockRecordFile(const std::vector<unsigned>& fileIndexes)
{
    return ChangeLocks(State(), fileIndexes, true);
}

bool CSearchFileCamera::UnlockRecordFile(const std::vector<unsigned>& fileIndexes)
{
    return ChangeLocks(State(), fileIndexes, false);
}

CSearchLabelFile::CSearchLabelFile() = default;
CSearchLabelFile::~CSearchLabelFile() = default;

namespace {

// Called with the mutex held. Returns the first stored span that contains time, ends included, or
// a zero-length span at time when none does. Example: spans (0,100) and (50,200) with time 60 give
// (0,100).
std::pair<std::int64_t, std::int64_t> SpanOf(const Shared& shared, std::int64_t time)
{
    for (const auto& span : shared.spans)
        if (span.first <= time && time <= span.second)
            return span;
    return {time, time};
}

// Runs one tag request; false with the error when refused.
bool AskTag(const detail::Target& target, lwmedia::TagRequest tag, lwmedia::TagReply& answer,
            engine::ErrorPair& error)
{
    // Sets the locator from target, then maps a missing tag reply to kBadData and a reply whose ok
    // is false to that reply's own module and code.
    lwmedia::ClientMessage request;
    *tag.mutable_locator() = target.locator;
    *request.mutable_tag() = std::move(tag);
    lwmedia::ServerMessage reply;
    if (!detail::Ask(target, request, reply, error))
        return false;
    if (!reply.has_tag_reply()) {
        error = engine::Errors::kBadData;
        return false;
    }
    answer = reply.tag_reply();
    if (!answer.ok()) {
        error = engine::ErrorPair{answer.error().module(), answer.error().code()};
        return false;
    }
    return true;
}

} // namespace

// files is taken by value, so null entries can be dropped without touching the caller's vector.
// The recorder target comes from the first file only. The search range runs from the earliest
// begin to the latest end of all files, and each file's span is kept for SpanOf.
bool CSearchLabelFile::SearchLabelFiles(const tessel::ICamera* constCamera, std::vector<CPlaybackFile*> files,
                                        const std::string& name)
{
    files.erase(std::remove(files.begin(), files.end(), nullptr), files.end());
    if (!constCamera || files.empty())
        return engine::Refuse(engine::Errors::kInvalidParameter);
    auto camera = const_cast<tessel::ICamera*>(constCamera);
    detail::Target target;
    engine::ErrorPair error;
    if (!detail::TargetOfFile(*files.front(), camera, target, error))
        return engine::Refuse(error);
    std::int64_t begin = files.front()->GetFileBegTime();
    std::int64_t end = files.front()->GetFileEndTime();
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    for (const CPlaybackFile* file : files) {
        begin = std::min(begin, file->GetFileBegTime());
        end = std::max(end, file->GetFileEndTime());
        spans.emplace_back(file->GetFileBegTime(), file->GetFileEndTime());
    }
    std::shared_ptr<Shared> shared = State().shared;
    unsigned generation = 0;
    {
        std::lock_guard<std::mutex> guard(shared->mutex);
        shared->camera = camera;
        shared->record = camera->GetCameraStruct();
        // Set before the job runs, so inserts and edits can target this recorder even if the
        // listing then fails.
        shared->haveTarget = true;
        shared->target = target;
        shared->spans = spans;
        generation = BeginSearch(*shared);
    }
    State().jobs.Post([shared, generation, target, begin, end, name] {
        lwmedia::TagRequest list;
        list.set_op(lwmedia::TagRequest::LIST);
        list.set_begin(begin);
        list.set_end(end);
        list.set_name(name);
        lwmedia::TagReply answer;
        engine::ErrorPair error;
        if (!AskTag(target, list, answer, error)) {
            EndSearch(*shared, generation, {}, false, error);
            return;
        }
        std::vector<std::unique_ptr<CPlaybackFile>> labels;
        {
            // SpanOf reads Shared::spans, so the lock is needed while labels are built; a newer
            // tag search may have replaced the spans by then.
            std::lock_guard<std::mutex> guard(shared->mutex);
            for (const lwmedia::Tag& tag : answer.tags()) {
                const auto span = SpanOf(*shared, tag.time());
                labels.push_back(std::make_unique<CLabelFile>(static_cast<unsigned>(labels.size()), tag.id(),
                                                              tag.time(), tag.name(), span.first, span.second));
            }
        }
        EndSearch(*shared, generation, std::move(labels), true, engine::ErrorPair());
    });
    return true;
}

// Returns all bits set (unsigned -1) when no tag search has set a target, when a search is
// running, when time is negative, or when the name is empty or longer than 128 bytes. Otherwise it
// returns the current file count plus pending inserts: 3 files and one pending insert give 4. The
// job itself appends the label at the list's size when its reply arrives.
unsigned CSearchLabelFile::InsertLabelFile(std::int64_t time, const std::string& name)
{
    const unsigned refused = static_cast<unsigned>(-1);
    std::shared_ptr<Shared> shared = State().shared;
    detail::Target target;
    unsigned index = 0;
    {
        std::lock_guard<std::mutex> guard(shared->mutex);
        if (!shared->haveTarget || shared->searching) {
            engine::Refuse(engine::Errors::kWrongOrder);
            return refused;
        }
        if (time < 0 || name.empty() || name.size() > 128) {
            engine::Refuse(engine::Errors::kInvalidParameter);
            return refused;
        }
        target = shared->target;
        index = static_cast<unsigned>(shared->files.size()) + shared->pendingInserts++;
    }
    // Posts busy and sends the insert. On success it appends a CLabelFile with the recorder's new
    // id and the span from SpanOf, and sets haveResult so GetFiles works without an earlier
    // listing. kLabelDone follows either outcome.
    State().jobs.Post([shared, target, time, name] {
        {
            std::lock_guard<std::mutex> guard(shared->mutex);
            shared->Post(kLabelBusy);
        }
        lwmedia::TagRequest insert;
        insert.set_op(lwmedia::TagRequest::INSERT);
        insert.set_time(time);
        insert.set_name(name);
        lwmedia::TagReply answer;
        engine::ErrorPair error;
        const bool ok = AskTag(target, insert, answer, error);
        std::lock_guard<std::mutex> guard(shared->mutex);
        --shared->pendingInserts;
        if (ok) {
            const unsigned at = static_cast<unsigned>(shared->files.size());
            const auto span = SpanOf(*shared, time);
            shared->files.push_back(std::make_unique<CLabelFile>(at, answer.id(), time, name, span.first, span.second));
            shared->haveResult = true;
            shared->Post(kLabelInserted, engine::ErrorPair(), static_cast<int>(at), name);
        } else {
            shared->Post(kLabelInsertFailed, error, -1, name);
        }
        shared->Post(kLabelDone);
    });
    return index;
}

namespace {

// The tag at an index of the found files; false when there is none.
bool LabelAt(Shared& shared, unsigned index, unsigned& labelId)
{
    // Only CLabelFile entries count; a camera search result at the index gives false.
    if (index >= shared.files.size())
        return false;
    const auto* label = dynamic_cast<const CLabelFile*>(shared.files[index].get());
    if (!label)
        return false;
    labelId = label->GetLabelId();
    return true;
}

// Checks under the lock that a tag target exists, that no search runs, that the index holds a
// label and, for a rename, that the name has 1 to 128 bytes; a delete ignores the name. Only the
// label id crosses to the job.
bool ChangeLabel(CBaseSearchFile::Impl& impl, unsigned fileIndex, bool remove, const std::string& name)
{
    std::shared_ptr<Shared> shared = impl.shared;
    detail::Target target;
    unsigned labelId = 0;
    {
        std::lock_guard<std::mutex> guard(shared->mutex);
        if (!shared->haveTarget || shared->searching)
            return engine::Refuse(engine::Errors::kWrongOrder);
        if (!LabelAt(*shared, fileIndex, labelId) || (!remove && (name.empty() || name.size() > 128)))
            return engine::Refuse(engine::Errors::kInvalidParameter);
        target = shared->target;
    }
    impl.jobs.Post([shared, target, labelId, remove, name] {
        {
            std::lock_guard<std::mutex> guard(shared->mutex);
            shared->Post(kLabelBusy);
        }
        lwmedia::TagRequest change;
        change.set_op(remove ? lwmedia::TagRequest::DELETE : lwmedia::TagRequest::MODIFY);
        change.set_id(labelId);
        change.set_name(name);
        lwmedia::TagReply answer;
        engine::ErrorPair error;
        const bool ok = AskTag(target, change, answer, error);
        std::lock_guard<std::mutex> guard(shared->mutex);
        // The tag may have moved in the list meanwhile: found by its id.
        auto it = std::find_if(shared->files.begin(), shared->files.end(), [&](const auto& file) {
            const auto* label = dynamic_cast<const CLabelFile*>(file.get());
            return label && label->GetLabelId() == labelId;
        });
        // The posted index is the label's position before any erase, or -1 when it is no longer in
        // the list; the recorder's answer alone decides success.
        const int index = it == shared->files.end() ? -1 : static_cast<int>(it - shared->files.begin());
        if (!ok) {
            shared->Post(remove ? kLabelDeleteFailed : kLabelModifyFailed, error, index, name);
        } else if (remove) {
            if (it != shared->files.end()) {
                shared->files.erase(it);
                // After the erase every file's index is rewritten to its position, so indexes stay
                // equal to list positions.
                for (std::size_t i = 0; i < shared->files.size(); ++i)
                    shared->files[i]->SetFileIndex(static_cast<unsigned>(i));
            }
            shared->Post(kLabelDeleted, engine::ErrorPair(), index);
        } else {
            if (it != shared->files.end())
                static_cast<CLabelFile*>(it->get())->SetLabelName(name);
            shared->Post(kLabelModified, engine::ErrorPair(), index, name);
        }
        shared->Post(kLabelDone);
    });
    return true;
}

} // namespace

bool CSearchLabelFile::ModifyLabelFile(unsigned fileIndex, const std::string& name)
{
    return ChangeLabel(State(), fileIndex, false, name);
}

bool CSearchLabelFile::DeleteLabelFiles(unsigned fileIndex)
{
    return ChangeLabel(State(), fileIndex, true, std::string());
}

} // namespace Rewindle

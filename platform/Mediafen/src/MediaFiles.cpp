/*
 * Writes snapshots as JPEG and H.264 recordings as MP4, with the file-name, folder and free-space
 * helpers they share. CMp4Writer's Open creates the file and an FFmpeg output context whose I/O
 * goes through the descriptor callbacks here. Write waits for a key unit with SPS or PPS, builds
 * the stream and header from it, then appends units timed by each picture's own clock. Close
 * writes begin and end metadata and the trailer, then keeps or drops the file. Whole mode writes a
 * temporary committed only on success; Growing writes a fragmented file in place.
 */
#include <Mediafen/engine/MediaFiles.h>

#include <Mediafen/engine/Compositor.h>

#include <Plinth/FileUtil.h>

#include <QFile>
#include <QImage>
#include <QString>

#include "AvLib.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace Mediafen {
namespace engine {

// Turns control characters, DEL, slashes, backslashes and colons into '_', turns each run of two
// or more dots into one '_', and never returns empty, "." or more than 120 bytes; for example
// "a..b/c" becomes "a_b_c" and "..." becomes "_".
std::string CleanFileName(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') {
            out += '_';
        } else if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') {
            out += '_';
            while (i + 1 < name.size() && name[i + 1] == '.')
                ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (out.empty() || out == ".")
        out = "_";
    // The cut is applied to the cleaned text, in bytes.
    if (out.size() > 120)
        out.resize(120);
    return out;
}

// Formats seconds since the epoch as fourteen digits, year, month, day, hour, minute, second in
// local time, with no separators.
std::string FileTimeText(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

std::string SaveFolder(const std::string& configured, const std::string& fallback)
{
    // An empty setting means the executable's folder joined with fallback; a set one is used as
    // given.
    std::string folder = configured.empty() ? Plinth::FileUtil::GetCurExeDir() + fallback : configured;
    // Adds the trailing slash callers join names onto, so "snaps" becomes "snaps/"; an empty
    // result stays empty.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool MakeFolder(const std::string& folder)
{
    return Plinth::FileUtil::MakeFullPathDir(folder);
}

// Space an unprivileged writer may use on the file system holding folder, measured at its nearest
// existing ancestor because folder may not exist yet; 0 when statvfs fails, which callers read as
// a full disk.
std::uint64_t FreeBytes(const std::string& folder)
{
    std::filesystem::path path(folder);
    std::error_code ignored;
    // A relative path with no existing part empties out and is measured at the current directory.
    while (!path.empty() && !std::filesystem::exists(path, ignored))
        path = path.parent_path();
    struct statvfs stats {};
    if (statvfs(path.empty() ? "." : path.c_str(), &stats) != 0)
        return 0;
    return static_cast<std::uint64_t>(stats.f_bavail) * stats.f_frsize;
}

bool WriteJpeg(const AVFrame* picture, const std::string& path, ErrorPair& error)
{
    // A null image means the picture could not be turned into pixels, reported as bad data rather
    // than a file error.
    CCompositor compositor;
    const QImage image = compositor.ToImage(picture);
    if (image.isNull()) {
        error = Errors::kBadData;
        return false;
    }
    // The folder result is ignored: a folder that cannot be made shows up as a failed Create
    // below.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty())
        MakeFolder(folder);
    // Created by this writer alone, never through a link; half snapshots a
    // killed run left in this folder go first.
    Plinth::FileUtil::CTemporaryFile file;
    bool ok = file.Create(path);
    if (ok) {
        QFile device;
        // Each step must succeed in turn: open on the temporary's descriptor without taking it
        // over, encode at quality 90, flush, and no device error; only then is the file committed.
        ok = device.open(file.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) &&
             image.save(&device, "JPG", 90) && device.flush() && device.error() == QFileDevice::NoError;
        device.close();
        ok = ok && file.Commit();
    }
    if (!ok) {
        file.Discard();
        // No free bytes at the folder means the disk is full; any other failure is reported as a
        // creation failure.
        error = FreeBytes(folder) == 0 ? Errors::kDiskFull : Errors::kCreateFileFailed;
        return false;
    }
    return true;
}

// Metadata keys for a recording's begin and end times in whole seconds, set by Write and Close.
const char* const CMp4Writer::kBeginKey = "lotwarden_begin";
const char* const CMp4Writer::kEndKey = "lotwarden_end";

namespace {

// The parameter sets (SPS 7, PPS 8) at the start of an Annex B key unit.
std::string ParameterSets(const std::string& unit)
{
    std::string sets;
    std::size_t i = 0;
    // Walks each three-byte start code; a NAL unit runs to the next start code or the unit's end.
    // For 00 00 00 01 67 … 00 00 00 01 68 … 00 00 00 01 65 …, the first code is found at 1, header
    // byte 0x67 gives type 7 and is kept, 0x68 gives 8 and is kept, 0x65 gives 5 and is dropped.
    while (i + 3 < unit.size()) {
        const std::size_t start = unit.find(std::string("\0\0\1", 3), i);
        if (start == std::string::npos)
            break;
        const std::size_t header = start + 3;
        if (header >= unit.size())
            break;
        std::size_t next = unit.find(std::string("\0\0\1", 3), header);
        std::size_t end = next == std::string::npos ? unit.size() : next;
        // A four-byte start code belongs to the next unit.
        if (next != std::string::npos && end > header && unit[end - 1] == 0)
            --end;
        // The low five bits of the header byte are the NAL unit type.
        const int type = static_cast<unsigned char>(unit[header]) & 0x1f;
        if (type == 7 || type == 8)
            sets += std::string("\0\0\0\1", 4) + unit.substr(header, end - header);
        // Resuming at the header byte lets the next search find the following start code.
        i = header;
    }
    return sets;
}

} // namespace

namespace {

// A picture time further than this from the one before is the peer's
// nonsense: the file goes on at the usual pace instead.
constexpr std::int64_t kMaxJumpMs = 3600 * 1000;
// The step used when a time is refused: 40 ms, that is 25 pictures a second.
constexpr std::int64_t kPaceMs = 40;

// libavformat writes through a descriptor of the console's own: the file is
// created by CreateHeldFile (never through a link, held while written).
constexpr int kIoBufferBytes = 64 * 1024;

// AVIO write callback: loops until all size bytes are out because write may take fewer, retries
// interrupted writes, and turns a zero-byte write into EIO so the loop cannot spin; returns size
// or a negative AVERROR.
int WriteToDescriptor(void* opaque, std::uint8_t* data, int size)
{
    const int fd = *static_cast<int*>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, static_cast<std::size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return AVERROR(n < 0 ? errno : EIO);
        done += static_cast<int>(n);
    }
    return size;
}

std::int64_t SeekDescriptor(void* opaque, std::int64_t offset, int whence)
{
    const int fd = *static_cast<int*>(opaque);
    // AVSEEK_SIZE asks for the file's length rather than a move, and fstat answers it.
    if (whence == AVSEEK_SIZE) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : AVERROR(errno);
    }
    // AVSEEK_FORCE is a flag for libavformat, stripped so lseek gets a plain whence.
    const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<std::int64_t>(at);
}

} // namespace

struct CMp4Writer::Impl {
    std::string path;
    Finish finish = Finish::Whole;
    // Whole: the temporary; Growing: the file itself, held in `growing`.
    Plinth::FileUtil::CTemporaryFile temporary;
    int growing = -1;
    int fd = -1; // the descriptor libavformat writes to
    int width = 0;
    int height = 0;
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    AVPacket* packet = nullptr;
    // Set once the stream and header exist; from then on the picture size is fixed and Close keeps
    // the file.
    bool headerWritten = false;
    // Once set, every later Write returns kWrongOrder; only Close or Discard remain useful.
    bool failed = false;
    // Picture clock time of the first written unit in ms, -1 until then.
    std::int64_t beginMs = -1;
    std::int64_t endMs = -1;
    // Last packet time in ms since beginMs; starting at -1 lets the first unit's 0 count as
    // increasing.
    std::int64_t lastPts = -1;
    // Sum of unit payload sizes handed to the muxer, not the file's size.
    std::uint64_t bytes = 0;

    // Creates the file and the context writing it; false with errno set.
    bool OpenOutput()
    {
        if (finish == Finish::Whole) {
            if (!temporary.Create(path))
                return false;
            fd = temporary.Descriptor();
        } else {
            growing = Plinth::FileUtil::CreateHeldFile(path);
            if (growing < 0)
                return false;
            fd = growing;
        }
        auto* buffer = static_cast<unsigned char*>(Av().av_malloc(kIoBufferBytes));
        // The context writes through &fd, a member of this Impl, which stays at one address
        // because the writer holds Impl by unique_ptr; the 1 marks it writable and no read
        // callback is given.
        format->pb = buffer ? Av().avio_alloc_context(buffer, kIoBufferBytes, 1, &fd, nullptr, &WriteToDescriptor,
                                                      &SeekDescriptor)
                            : nullptr;
        // The buffer is freed here because no context took it; the file already created is left
        // for the caller to release.
        if (!format->pb) {
            Av().av_free(buffer);
            errno = ENOMEM;
            return false;
        }
        return true;
    }

    // Flushes and frees the context; false when a write failed.
    bool CloseOutput()
    {
        if (!format || !format->pb)
            return true;
        // Flushing first sends buffered bytes to the descriptor, so any write error shows in
        // pb->error.
        Av().avio_flush(format->pb);
        const bool ok = format->pb->error >= 0;
        // The buffer is freed through the context's own pointer, since libavformat may have
        // replaced the one given at allocation.
        Av().av_freep(&format->pb->buffer);
        Av().avio_context_free(&format->pb);
        return ok;
    }

    // Lets go of the file: Growing keeps it, Whole commits it when `keep`
    // and removes it otherwise.
    bool ReleaseFile(bool keep)
    {
        bool ok = true;
        // Growing: the descriptor is closed, and a dropped file is unlinked by its path.
        if (growing >= 0) {
            ok = ::close(growing) == 0;
            if (!keep)
                ::unlink(path.c_str());
        } else if (temporary.IsOpen()) {
            // Whole: keeping commits the temporary and returns its result; discarding reports
            // success.
            ok = keep ? temporary.Commit() : (temporary.Discard(), true);
        }
        growing = -1;
        fd = -1;
        return ok;
    }

    void Free()
    {
        if (format) {
            CloseOutput();
            Av().avformat_free_context(format);
            format = nullptr;
        }
        if (packet)
            Av().av_packet_free(&packet);
        // The stream belongs to the format context just freed, so its pointer is only cleared.
        stream = nullptr;
    }
};

CMp4Writer::CMp4Writer() : m_impl(std::make_unique<Impl>()) {}

CMp4Writer::~CMp4Writer()
{
    Close();
}

bool CMp4Writer::Open(const std::string& path, int width, int height, ErrorPair& error, Finish finish)
{
    // Closes any file still open, keeping it as Close would, then starts from a fresh Impl so
    // nothing of the last recording carries over.
    Close();
    m_impl = std::make_unique<Impl>();
    Impl& impl = *m_impl;
    impl.path = path;
    impl.finish = finish;
    // A size no camera has is left for SetPictureSize to tell.
    impl.width = 0;
    impl.height = 0;
    // A size outside the accepted range leaves 0 × 0 until a later SetPictureSize before the
    // header.
    SetPictureSize(width, height);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty())
        MakeFolder(folder);
    if (finish == Finish::Whole)
        Plinth::FileUtil::RemoveStaleTemporaries(folder.empty() ? "." : folder); // of writers that crashed
    // The muxer is chosen as mp4 by name, whatever the path's extension.
    if (!AvLoaded() || Av().avformat_alloc_output_context2(&impl.format, nullptr, "mp4", path.c_str()) < 0 ||
        !impl.format) {
        error = Errors::kCreateFileFailed;
        return false;
    }
    if (!impl.OpenOutput()) {
        impl.Free();
        impl.ReleaseFile(false);
        // No free bytes at the folder is reported as a full disk; anything else as a creation
        // failure.
        error = FreeBytes(folder) == 0 ? Errors::kDiskFull : Errors::kCreateFileFailed;
        return false;
    }
    impl.packet = Av().av_packet_alloc();
    return true;
}

bool CMp4Writer::IsOpen() const
{
    return m_impl->format != nullptr;
}

void CMp4Writer::SetPictureSize(int width, int height)
{
    Impl& impl = *m_impl;
    // Each side must be 1 to 16384; once the header is out the size stays frozen, as it is already
    // in the stream's parameters.
    const bool sane = width > 0 && width <= 16384 && height > 0 && height <= 16384;
    if (!sane || impl.headerWritten)
        return;
    impl.width = width;
    impl.height = height;
}

bool CMp4Writer::Write(const std::string& unit, bool key, std::int64_t osdTimeMs, ErrorPair& error)
{
    Impl& impl = *m_impl;
    if (!impl.format || impl.failed) {
        error = Errors::kWrongOrder;
        return false;
    }
    // The first accepted unit must be a key unit carrying SPS or PPS; units before it are dropped
    // yet reported as success.
    if (!impl.headerWritten) {
        if (!key)
            return true; // a file starts with a key unit
        const std::string sets = ParameterSets(unit);
        if (sets.empty())
            return true;
        impl.stream = Av().avformat_new_stream(impl.format, nullptr);
        if (!impl.stream) {
            error = Errors::kCreateFileFailed;
            impl.failed = true;
            return false;
        }
        AVCodecParameters* par = impl.stream->codecpar;
        par->codec_type = AVMEDIA_TYPE_VIDEO;
        par->codec_id = AV_CODEC_ID_H264;
        par->width = impl.width;
        par->height = impl.height;
        // Extradata gets zeroed padding beyond sets.size(), as FFmpeg input buffers need.
        par->extradata = static_cast<std::uint8_t*>(Av().av_mallocz(sets.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!par->extradata) {
            impl.failed = true;
            error = Errors::kCreateFileFailed;
            return false;
        }
        std::copy(sets.begin(), sets.end(), par->extradata);
        par->extradata_size = static_cast<int>(sets.size());
        // A millisecond time base; the muxer may change it when writing the header, so times are
        // rescaled below.
        impl.stream->time_base = AVRational{1, 1000};
        AVDictionary* options = nullptr;
        // Fragments start at each key unit after an empty index and every packet is flushed, so
        // the file stays readable while it grows.
        if (impl.finish == Finish::Growing) {
            // The header goes out now: the begin time with it, the end is the last picture's.
            const std::string begin = std::to_string(osdTimeMs / 1000);
            Av().av_dict_set(&impl.format->metadata, kBeginKey, begin.c_str(), 0);
            Av().av_dict_set(&options, "movflags", "use_metadata_tags+frag_keyframe+empty_moov+default_base_moof",
                             0);
            impl.format->flags |= AVFMT_FLAG_FLUSH_PACKETS;
        } else {
            // A regular MP4 whose index comes with the trailer at Close; use_metadata_tags lets
            // the custom keys be stored.
            Av().av_dict_set(&options, "movflags", "use_metadata_tags", 0);
        }
        const int written = Av().avformat_write_header(impl.format, &options);
        Av().av_dict_free(&options);
        if (written < 0) {
            impl.failed = true;
            error = Errors::kCreateFileFailed;
            return false;
        }
        impl.headerWritten = true;
        // beginMs becomes this first unit's clock time, so its pts is 0.
        impl.beginMs = osdTimeMs;
    }
    // Times from the picture's own clock; never backwards (reverse play),
    // never an absurd jump.
    std::int64_t pts = 0;
    // With beginMs 10000 and lastPts 40, a unit stamped 10120 gets 120; one stamped 9000 gives
    // -1000, not above 40, so it gets 80; one more than an hour past the last time also gets
    // lastPts + 40.
    if (__builtin_sub_overflow(osdTimeMs, impl.beginMs, &pts) || pts <= impl.lastPts ||
        pts - impl.lastPts > kMaxJumpMs)
        pts = impl.lastPts + kPaceMs;
    impl.lastPts = pts;
    // One packet is reused: refilled for each unit and unreffed after writing.
    if (Av().av_new_packet(impl.packet, static_cast<int>(unit.size())) < 0) {
        error = Errors::kBadData;
        return false;
    }
    std::copy(unit.begin(), unit.end(), reinterpret_cast<char*>(impl.packet->data));
    impl.packet->stream_index = impl.stream->index;
    impl.packet->pts = impl.packet->dts = Av().av_rescale_q(pts, AVRational{1, 1000}, impl.stream->time_base);
    impl.packet->duration = 0;
    if (key)
        impl.packet->flags |= AV_PKT_FLAG_KEY;
    const int result = Av().av_write_frame(impl.format, impl.packet);
    Av().av_packet_unref(impl.packet);
    // A failed write, or an error left in the I/O context, is reported as a full disk and ends the
    // recording.
    if (result < 0 || (impl.format->pb && impl.format->pb->error < 0)) {
        impl.failed = true;
        error = Errors::kDiskFull;
        return false;
    }
    std::int64_t end = 0;
    // endMs is the largest beginMs + pts seen, in clock time; an overflowing sum leaves it
    // unchanged.
    impl.endMs = __builtin_add_overflow(impl.beginMs, pts, &end) ? impl.endMs : std::max(impl.endMs, end);
    impl.bytes += unit.size();
    return true;
}

bool CMp4Writer::HasPictures() const
{
    return m_impl->headerWritten;
}

std::int64_t CMp4Writer::BeginMs() const
{
    return m_impl->beginMs;
}

std::int64_t CMp4Writer::EndMs() const
{
    return m_impl->endMs;
}

std::uint64_t CMp4Writer::BytesWritten() const
{
    return m_impl->bytes;
}

const std::string& CMp4Writer::Path() const
{
    return m_impl->path;
}

bool CMp4Writer::Close(VideoFileInfo* info)
{
    Impl& impl = *m_impl;
    if (!impl.format)
        return false;
    // No header means no picture was written, so there is nothing worth keeping.
    bool ok = impl.headerWritten;
    bool whole = false;
    if (impl.headerWritten) {
        // Metadata holds whole seconds: 12345678 ms gives 12345.
        const std::string begin = std::to_string(impl.beginMs / 1000);
        const std::string end = std::to_string(impl.endMs / 1000);
        Av().av_dict_set(&impl.format->metadata, kBeginKey, begin.c_str(), 0);
        Av().av_dict_set(&impl.format->metadata, kEndKey, end.c_str(), 0);
        // The trailer even after a failed write: what was written stays readable.
        whole = Av().av_write_trailer(impl.format) >= 0;
        ok = whole && ok;
    }
    const bool closed = impl.CloseOutput();
    whole = whole && closed;
    impl.Free();
    // Whole keeps the file only if the trailer and final flush both worked; Growing keeps whatever
    // was written even when they failed, returning false through ok.
    if (!impl.headerWritten || (impl.finish == Finish::Whole && !whole)) {
        impl.ReleaseFile(false);
        return false;
    }
    // For Growing, a failed close of the descriptor does not stop info being filled.
    if (!impl.ReleaseFile(true) && impl.finish == Finish::Whole)
        return false;
    if (info) {
        info->filePath = impl.path;
        info->beginTime = impl.beginMs / 1000;
        info->endTime = impl.endMs / 1000;
        std::error_code ignored;
        // With an error code, file_size gives (uintmax_t)-1 on failure, and that value lands in
        // fileSize.
        info->fileSize = std::filesystem::file_size(impl.path, ignored);
    }
    return ok;
}

// Drops the recording without a trailer: frees the context, then unlinks the file or discards the
// temporary.
void CMp4Writer::Discard()
{
    Impl& impl = *m_impl;
    if (!impl.format)
        return;
    impl.Free();
    impl.ReleaseFile(false);
}

} // namespace engine
} // namespace Mediafen

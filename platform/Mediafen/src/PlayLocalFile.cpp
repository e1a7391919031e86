/*
 * Opens a local MP4 file through libav, picks its first H.264 video stream and reads the file's
 * time span. A snapshot then saves the first decodable picture as a JPEG. StartPlayLocalFile must
 * run first: it fills Impl with the open format context, the stream index, and either a begin/end
 * pair from the writer's metadata keys (kind 0) or the container's creation time (kind 1). The
 * getters only read those fields. SnapshotByCBFunc rewinds the file, rewrites its packets for the
 * decoder, sets the OSD time from the decoded picture and writes it out. StopPlay, the destructor
 * and every new start close the file and reset each field to -1.
 */
#include <Mediafen/PlayLocalFile.h>

#include <Mediafen/engine/Decoder.h>
#include <Mediafen/engine/MediaFiles.h>

#include "AvLib.h"

#include <cstdlib>
#include <ctime>

namespace Mediafen {

using engine::Av;

namespace {

// Pictures read through at most, looking for the first one that decodes.
constexpr int kMaxPacketsForPicture = 600;

// Accepts only a whole, non-negative decimal number; a missing or empty value or any trailing
// character returns false and leaves `value` as it was.
bool ReadSeconds(const AVDictionary* metadata, const char* key, std::int64_t& value)
{
    const AVDictionaryEntry* entry = Av().av_dict_get(metadata, key, nullptr, 0);
    if (!entry || !entry->value || !*entry->value)
        return false;
    char* end = nullptr;
    const long long number = std::strtoll(entry->value, &end, 10);
    if (!end || *end != '\0' || number < 0)
        return false;
    value = number;
    return true;
}

// "2024-01-02T03:04:05.000000Z" (UTC) to seconds; -1 when unreadable.
std::int64_t ReadCreationTime(const AVDictionary* metadata)
{
    const AVDictionaryEntry* entry = Av().av_dict_get(metadata, "creation_time", nullptr, 0);
    if (!entry || !entry->value)
        return -1;
    std::tm tm{};
    // Parsing stops after the seconds, so a fractional part and a trailing zone letter are
    // ignored.
    if (!strptime(entry->value, "%Y-%m-%dT%H:%M:%S", &tm))
        return -1;
    // timegm reads the fields as UTC, whatever the local zone is.
    const std::time_t value = timegm(&tm);
    // A time at or before the epoch also counts as unreadable.
    return value <= 0 ? -1 : static_cast<std::int64_t>(value);
}

// The time of the stream's last picture after its first, in ms; -1 when
// none. Reads the packets through, then goes back to the start.
std::int64_t LastPictureMs(AVFormatContext* format, int stream)
{
    AVPacket* packet = Av().av_packet_alloc();
    if (!packet)
        return -1;
    const AVRational base = format->streams[stream]->time_base;
    std::int64_t first = AV_NOPTS_VALUE;
    std::int64_t last = AV_NOPTS_VALUE;
    while (Av().av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream && packet->pts != AV_NOPTS_VALUE) {
            // Packets can arrive out of presentation order, so the smallest and largest pts are
            // kept rather than the first and last seen.
            if (first == AV_NOPTS_VALUE || packet->pts < first)
                first = packet->pts;
            if (last == AV_NOPTS_VALUE || packet->pts > last)
                last = packet->pts;
        }
        Av().av_packet_unref(packet);
    }
    Av().av_packet_free(&packet);
    // Rewinds so that the caller's later reads start from the beginning; its result is not
    // checked.
    Av().av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
    if (first == AV_NOPTS_VALUE)
        return -1;
    // Example: with a time base of 1/90000 and a spread of 900000 ticks, the result is 10000 ms.
    return Av().av_rescale_q(last - first, base, AVRational{1, 1000});
}

} // namespace

struct CPlayLocalFile::Impl {
    AVFormatContext* format = nullptr;
    int stream = -1;
    // 0 when begin and end came from the metadata, 1 when they did not, -1 while closed.
    int kind = -1;
    std::int64_t begin = -1;
    std::int64_t end = -1;
    std::int64_t created = -1;
    // Seconds of the last snapshot picture; -1 when its base time is unknown.
    std::int64_t osd = -1;

    void Close()
    {
        if (format)
            Av().avformat_close_input(&format);
        stream = -1;
        kind = -1;
        begin = end = created = osd = -1;
    }
    ~Impl() { Close(); }
};

CPlayLocalFile::CPlayLocalFile(StateCallback, std::intptr_t) : m_impl(std::make_unique<Impl>()) {}

CPlayLocalFile::~CPlayLocalFile() = default;

bool CPlayLocalFile::StartPlayLocalFile(const std::string& path, QWidget* window)
{
    Impl& impl = *m_impl;
    // Closing first means a failed start leaves every field at -1.
    impl.Close();
    if (window)
        return engine::Refuse(engine::Errors::kNotSupported); // files are read, not shown
    if (path.empty())
        return engine::Refuse(engine::Errors::kInvalidParameter);
    if (!engine::AvLoaded())
        return engine::Refuse(engine::Errors::kOpenFileFailed);
    // MP4 only, read from the file alone: a file that merely claims to be a
    // playlist or another container never makes the reader fetch anything.
    const AVInputFormat* mp4 = Av().av_find_input_format("mp4");
    AVDictionary* options = nullptr;
    // Limits the reader to the file protocol.
    Av().av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = Av().avformat_open_input(&impl.format, path.c_str(), mp4, &options);
    Av().av_dict_free(&options);
    if (opened < 0) {
        // After a failed open the pointer is kept null, so Close has nothing to free.
        impl.format = nullptr;
        // Only a missing file counts as an open failure; every other error counts as a bad format.
        return engine::Refuse(opened == AVERROR(ENOENT) ? engine::Errors::kOpenFileFailed
                                                        : engine::Errors::kBadFileFormat);
    }
    // Limits stream probing to five seconds of input, in AV_TIME_BASE units.
    impl.format->max_analyze_duration = 5 * AV_TIME_BASE;
    if (Av().avformat_find_stream_info(impl.format, nullptr) < 0) {
        impl.Close();
        return engine::Refuse(engine::Errors::kBadFileFormat);
    }
    // The first H.264 video stream wins; any later ones are ignored.
    for (unsigned i = 0; i < impl.format->nb_streams; ++i) {
        const AVCodecParameters* par = impl.format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && par->codec_id == AV_CODEC_ID_H264) {
            impl.stream = static_cast<int>(i);
            break;
        }
    }
    if (impl.stream < 0) {
        impl.Close();
        return engine::Refuse(engine::Errors::kBadFileFormat);
    }
    std::int64_t begin = -1;
    std::int64_t end = -1;
    const bool hasBegin = ReadSeconds(impl.format->metadata, engine::CMp4Writer::kBeginKey, begin);
    if (hasBegin && !ReadSeconds(impl.format->metadata, engine::CMp4Writer::kEndKey, end)) {
        // Written in fragments (a recording, maybe cut short): its end is its last picture's.
        const std::int64_t lastMs = LastPictureMs(impl.format, impl.stream);
        // Example: begin 1000 and lastMs 65432 give end 1065. An overflow, or a scan that found no
        // picture (-1), leaves end at -1.
        if (lastMs >= 0 && __builtin_add_overflow(begin, lastMs / 1000, &end))
            end = -1;
    }
    // A missing end, or one before begin, falls back to kind 1 and the creation time.
    if (hasBegin && end >= begin) {
        impl.kind = 0;
        impl.begin = begin;
        impl.end = end;
    } else {
        impl.kind = 1;
        impl.created = ReadCreationTime(impl.format->metadata);
    }
    return true;
}

bool CPlayLocalFile::StopPlay()
{
    m_impl->Close();
    return true;
}

int CPlayLocalFile::GetDecoderCompany() const
{
    return m_impl->kind;
}

std::int64_t CPlayLocalFile::GetBegTime() const
{
    return m_impl->begin;
}

std::int64_t CPlayLocalFile::GetEndTime() const
{
    return m_impl->end;
}

bool CPlayLocalFile::SnapshotByCBFunc(const std::string& picturePath, int type)
{
    Impl& impl = *m_impl;
    if (!impl.format || impl.stream < 0)
        return engine::Refuse(engine::Errors::kWrongOrder);
    if (type != 0 || picturePath.empty())
        return engine::Refuse(engine::Errors::kInvalidParameter);
    // If the seek by stream time fails, a seek anywhere up to timestamp 0 is tried instead.
    if (Av().av_seek_frame(impl.format, impl.stream, 0, AVSEEK_FLAG_BACKWARD) < 0)
        Av().avformat_seek_file(impl.format, impl.stream, INT64_MIN, 0, INT64_MAX, 0);
    const AVStream* stream = impl.format->streams[impl.stream];
    engine::CH264Decoder decoder;
    AVPacket* packet = Av().av_packet_alloc();
    if (!packet)
        return engine::Refuse(engine::Errors::kBadData);
    // The file's packets are length-prefixed; the decoder takes Annex B, so
    // the parameter sets go first and each NAL unit gets a start code.
    const AVCodecParameters* par = stream->codecpar;
    std::string prefix;
    int lengthSize = 4;
    // An avcC record starts with version 1. The low two bits of byte 4 give the length-field size
    // minus one (0xFF gives 4), and byte 5 starts the SPS list.
    if (par->extradata_size > 6 && par->extradata[0] == 1) {
        lengthSize = (par->extradata[4] & 3) + 1;
        const std::uint8_t* p = par->extradata + 5;
        const std::uint8_t* limit = par->extradata + par->extradata_size;
        for (int set = 0; set < 2 && p < limit; ++set) {
            // Set 0 holds the SPS, whose count uses five bits; set 1 holds the PPS, whose count
            // uses the full byte.
            int count = *p++ & (set == 0 ? 0x1f : 0xff);
            while (count-- > 0 && p + 2 <= limit) {
                const int size = (p[0] << 8) | p[1];
                p += 2;
                // A parameter set that runs past the extradata ends that list.
                if (p + size > limit)
                    break;
                prefix += std::string("\0\0\0\1", 4) + std::string(reinterpret_cast<const char*>(p), size);
                p += size;
            }
        }
    } else if (par->extradata_size > 0) {
        // Extradata that is not avcC is passed on unchanged, ahead of each packet.
        prefix.assign(reinterpret_cast<const char*>(par->extradata), static_cast<std::size_t>(par->extradata_size));
    }
    bool saved = false;
    engine::ErrorPair error = engine::Errors::kBadFileFormat;
    for (int read = 0; read < kMaxPacketsForPicture && !saved; ++read) {
        if (Av().av_read_frame(impl.format, packet) < 0)
            break;
        if (packet->stream_index != impl.stream) {
            Av().av_packet_unref(packet);
            continue;
        }
        // Every packet carries the parameter sets in front, so whichever packet first decodes has
        // them.
        std::string unit = prefix;
        if (par->extradata_size > 6 && par->extradata[0] == 1) {
            int at = 0;
            while (at + lengthSize <= packet->size) {
                std::uint32_t size = 0;
                for (int b = 0; b < lengthSize; ++b)
                    size = (size << 8) | packet->data[at + b];
                at += lengthSize;
                // A length running past the packet's end stops the split, and the rest of the
                // packet is dropped.
                if (size > static_cast<std::uint32_t>(packet->size - at))
                    break;
                unit += std::string("\0\0\0\1", 4) +
                        std::string(reinterpret_cast<const char*>(packet->data + at), size);
                at += static_cast<int>(size);
            }
        } else {
            unit.append(reinterpret_cast<const char*>(packet->data), static_cast<std::size_t>(packet->size));
        }
        // Falls back to the decode timestamp when the packet has no pts.
        const std::int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        engine::FramePtr picture;
        if (decoder.Decode(unit, true, pts, picture) == engine::CH264Decoder::Result::Picture) {
            // If writing fails, the loop keeps reading and tries the next picture; `error` keeps
            // the writer's reason.
            saved = engine::WriteJpeg(picture.get(), picturePath, error);
            // Example: pts 450000 with a time base of 1/90000 gives an offset of 5.0 s.
            const double offset =
                pts == AV_NOPTS_VALUE || pts < 0 ? 0.0 : static_cast<double>(pts) * av_q2d(stream->time_base);
            const std::int64_t base = impl.kind == 0 ? impl.begin : impl.created;
            // The offset is truncated to whole seconds before it is added to the base.
            impl.osd = base < 0 ? -1 : base + static_cast<std::int64_t>(offset);
        }
        Av().av_packet_unref(packet);
    }
    Av().av_packet_free(&packet);
    // With no picture decoded, the error stays kBadFileFormat.
    return saved ? true : engine::Refuse(error);
}

std::int64_t CPlayLocalFile::GetOSDTime() const
{
    return m_impl->osd;
}

} // namespace Mediafen

/*
 * Wraps FFmpeg's H.264 decoder so that whole units go in one at a time and only undamaged pictures
 * come out, alongside small reference-counted frame helpers. CH264Decoder::Decode copies a unit
 * into a reused packet, sends it, then drains every picture the decoder has ready. Any send or
 * receive failure, or a picture flagged as damaged or with no size, counts one corrupt unit and
 * flushes the decoder. At the start and after each flush, units are skipped until a key unit
 * arrives.
 */
#include <Mediafen/engine/Decoder.h>

#include "AvLib.h"

#include <mutex>

namespace Mediafen {
namespace engine {

void FrameDeleter::operator()(AVFrame* frame) const
{
    // The address is passed because av_frame_free also sets the pointer to null; only this local
    // copy is cleared.
    Av().av_frame_free(&frame);
}

FramePtr AllocFrame()
{
    // Without the library there is nothing to allocate with, so callers get an empty pointer.
    if (!AvLoaded())
        return nullptr;
    return FramePtr(Av().av_frame_alloc());
}

FramePtr MakeRef(const AVFrame* frame)
{
    if (!frame)
        return nullptr;
    FramePtr copy = AllocFrame();
    // The copy takes a new reference to the source's buffers through av_frame_ref; if that fails,
    // FramePtr's deleter frees the empty frame.
    if (!copy || Av().av_frame_ref(copy.get(), frame) < 0)
        return nullptr;
    return copy;
}

int FrameWidth(const AVFrame* frame)
{
    return frame ? frame->width : 0;
}

int FrameHeight(const AVFrame* frame)
{
    return frame ? frame->height : 0;
}

namespace {
// Pictures larger than this are refused as corrupt (memory bound).
constexpr std::int64_t kMaxPixels = 4096ll * 2304ll;
} // namespace

struct CH264Decoder::Impl {
    AVCodecContext* context = nullptr;
    AVPacket* packet = nullptr;
    // True until a key unit is accepted, and set again by every flush.
    bool waitKey = true;
    // Count of units refused as corrupt since construction; Reset does not clear it.
    std::uint64_t corrupt = 0;

    Impl()
    {
        if (!AvLoaded())
            return; // no context: every unit is corrupt
        // Damaged streams are expected and reported through the libraries'
        // own notices; FFmpeg's complaints about them are noise.
        static std::once_flag quiet;
        std::call_once(quiet, [] {
            if (Av().av_log_get_level() > AV_LOG_FATAL)
                Av().av_log_set_level(AV_LOG_FATAL);
        });
        const AVCodec* codec = Av().avcodec_find_decoder(AV_CODEC_ID_H264);
        context = codec ? Av().avcodec_alloc_context3(codec) : nullptr;
        if (context) {
            context->thread_count = 1;
            context->flags |= AV_CODEC_FLAG_LOW_DELAY;
            context->err_recognition |= AV_EF_EXPLODE; // damaged units fail, rather than half-decode
            // 4096 × 2304 = 9,437,184 pixels; a larger picture fails inside the decoder and so
            // counts as corrupt.
            context->max_pixels = kMaxPixels;
            // A context that fails to open is freed, so Decode then reports every unit as corrupt.
            if (Av().avcodec_open2(context, codec, nullptr) < 0)
                Av().avcodec_free_context(&context);
        }
        packet = Av().av_packet_alloc();
    }
    ~Impl()
    {
        if (packet)
            Av().av_packet_free(&packet);
        if (context)
            Av().avcodec_free_context(&context);
    }
    void Flush()
    {
        if (context)
            Av().avcodec_flush_buffers(context);
        waitKey = true;
    }
};

CH264Decoder::CH264Decoder() : m_impl(std::make_unique<Impl>()) {}
CH264Decoder::~CH264Decoder() = default;

CH264Decoder::Result CH264Decoder::Decode(const std::string& unit, bool key, std::int64_t pts, FramePtr& picture)
{
    Impl& impl = *m_impl;
    if (!impl.context || !impl.packet)
        return Result::Corrupt;
    // Non-key units cannot be decoded on their own, so they are dropped until a key unit starts a
    // clean run.
    if (impl.waitKey && !key)
        return Result::Skipped;
    // The bound keeps the size plus FFmpeg's input padding inside int range for av_new_packet; an
    // empty unit is skipped, not counted as corrupt.
    if (unit.empty() || unit.size() > static_cast<std::size_t>(INT32_MAX - AV_INPUT_BUFFER_PADDING_SIZE))
        return Result::Skipped;
    if (Av().av_new_packet(impl.packet, static_cast<int>(unit.size())) < 0)
        return Result::Corrupt;
    std::copy(unit.begin(), unit.end(), reinterpret_cast<char*>(impl.packet->data));
    impl.packet->pts = pts;
    if (key)
        impl.packet->flags |= AV_PKT_FLAG_KEY;
    const int sent = Av().avcodec_send_packet(impl.context, impl.packet);
    Av().av_packet_unref(impl.packet);
    // EAGAIN, the decoder asking for its pictures to be taken first, is not counted as damage.
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
        ++impl.corrupt;
        impl.Flush();
        return Result::Corrupt;
    }
    impl.waitKey = false;
    FramePtr frame = AllocFrame();
    Result result = Result::NoPicture;
    // Drains every ready picture; with several, picture ends as the last one and earlier ones are
    // released as it is reassigned.
    for (;;) {
        const int received = Av().avcodec_receive_frame(impl.context, frame.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            break;
        // One bad picture rejects the whole unit and flushes, even if picture already holds an
        // earlier one from this call.
        if (received < 0 || frame->decode_error_flags != 0 || (frame->flags & AV_FRAME_FLAG_CORRUPT) ||
            frame->width <= 0 || frame->height <= 0) {
            ++impl.corrupt;
            impl.Flush();
            return Result::Corrupt;
        }
        picture = std::move(frame);
        // A fresh frame for the next receive, since the old one now belongs to the caller.
        frame = AllocFrame();
        result = Result::Picture;
    }
    return result;
}

void CH264Decoder::Reset()
{
    m_impl->Flush();
}

std::uint64_t CH264Decoder::CorruptUnits() const
{
    return m_impl->corrupt;
}

} // namespace engine
} // namespace Mediafen

/*
 * Wraps libx264 through libavcodec for one fixed picture size and rate. Open builds the codec
 * context and one reusable YUV 4:2:0 frame. The caller draws into the buffer that Frame hands out.
 * Encode then stamps that frame with a pts and drains every packet the encoder has ready into
 * EncodedUnit values. Open may be called again, and it first drops all earlier state.
 */
#include "sitesim/media/H264Encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

namespace sitesim {

struct CH264Encoder::Impl {
    AVCodecContext* context = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    // Each free call takes the pointer's address, accepts a null and nulls it, so an Impl from an
    // Open that failed halfway is torn down the same way as a complete one.
    ~Impl()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
    }
};

CH264Encoder::CH264Encoder() : m_impl(std::make_unique<Impl>()) {}
CH264Encoder::~CH264Encoder() = default;

bool CH264Encoder::Open(int width, int height, int fps, int gop)
{
    // Reopening drops the previous context, frame and packet. After a failed Open, IsOpen answers
    // false because the context, the frame or the frame's buffer is missing.
    m_impl = std::make_unique<Impl>();
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return false;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    m_impl->context = context;
    if (!context)
        return false;
    context->width = width;
    context->height = height;
    context->time_base = AVRational{1, fps};
    context->framerate = AVRational{fps, 1};
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame every gop frames and no B-frames, so no frame is reordered. CLiveEncoder passes
    // two seconds' worth of frames.
    context->gop_size = gop;
    context->max_b_frames = 0;
    context->thread_count = 1;
    av_opt_set(context->priv_data, "preset", "superfast", 0);
    av_opt_set(context->priv_data, "tune", "zerolatency", 0);
    av_opt_set(context->priv_data, "crf", "26", 0);
    av_opt_set_int(context->priv_data, "forced-idr", 1, 0);
    if (avcodec_open2(context, codec, nullptr) < 0)
        return false;
    m_impl->frame = av_frame_alloc();
    m_impl->packet = av_packet_alloc();
    if (!m_impl->frame || !m_impl->packet)
        return false;
    m_impl->frame->format = AV_PIX_FMT_YUV420P;
    m_impl->frame->width = width;
    m_impl->frame->height = height;
    return av_frame_get_buffer(m_impl->frame, 0) >= 0;
}

bool CH264Encoder::IsOpen() const
{
    // The frame's buffer is checked as well, because av_frame_get_buffer can fail after the codec
    // has opened.
    return m_impl->context && m_impl->frame && m_impl->frame->data[0];
}

AVFrame* CH264Encoder::Frame()
{
    // The encoder may still hold a reference to the last buffer. av_frame_make_writable then gives
    // the frame a buffer of its own, so drawing never touches a picture being encoded. On failure
    // the caller gets null, draws nothing, and encodes the previous picture again.
    if (m_impl->frame && av_frame_make_writable(m_impl->frame) < 0)
        return nullptr;
    return m_impl->frame;
}

bool CH264Encoder::Encode(std::int64_t pts, bool forceKey, std::vector<EncodedUnit>& out)
{
    if (!IsOpen())
        return false;
    AVFrame* frame = m_impl->frame;
    frame->pts = pts;
    // AV_PICTURE_TYPE_NONE leaves the frame type to the encoder.
    frame->pict_type = forceKey ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (avcodec_send_frame(m_impl->context, frame) < 0)
        return false;
    for (;;) {
        const int result = avcodec_receive_packet(m_impl->context, m_impl->packet);
        // EAGAIN means the encoder wants more input. The units appended so far, possibly none, are
        // kept, and the call still succeeds.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0)
            return false;
        EncodedUnit unit;
        unit.data.assign(reinterpret_cast<const char*>(m_impl->packet->data), static_cast<std::size_t>(m_impl->packet->size));
        unit.key = (m_impl->packet->flags & AV_PKT_FLAG_KEY) != 0;
        unit.pts = m_impl->packet->pts;
        out.push_back(std::move(unit));
        // Releases the packet's data so the same AVPacket can receive the next one.
        av_packet_unref(m_impl->packet);
    }
}

} // namespace sitesim

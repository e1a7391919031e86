#pragma once

// FFmpeg for the engine, opened on first use rather than with the program:
// its libraries and their dependencies (some 150 shared objects) would be
// loaded and relocated at every start, before the log-in dialog, though
// video plays only after the log-in. The engine's sources include this
// header instead of FFmpeg's and call FFmpeg through Av().
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace Mediafen {
namespace engine {

// Every FFmpeg function the engine calls.
#define LW_AV_FUNCTIONS(X)                                                                                         \
    X(av_dict_free) X(av_free) X(av_freep) X(av_malloc) X(av_dict_get) X(av_dict_set) X(av_find_input_format) X(av_frame_alloc) X(av_frame_free)     \
    X(av_frame_get_buffer) X(av_frame_ref) X(av_log_get_level) X(av_log_set_level) X(av_mallocz)                  \
    X(av_new_packet) X(av_packet_alloc) X(av_packet_free) X(av_packet_unref) X(av_pix_fmt_desc_get)               \
    X(av_read_frame) X(av_rescale_q) X(av_seek_frame) X(av_write_frame) X(av_write_trailer)                       \
    X(avcodec_alloc_context3) X(avcodec_find_decoder) X(avcodec_flush_buffers) X(avcodec_free_context)            \
    X(avcodec_open2) X(avcodec_receive_frame) X(avcodec_send_packet) X(avformat_alloc_output_context2)            \
    X(avformat_close_input) X(avformat_find_stream_info) X(avformat_free_context) X(avformat_new_stream)          \
    X(avformat_open_input) X(avformat_seek_file) X(avformat_write_header) X(avio_alloc_context) X(avio_context_free) X(avio_flush)              \
    X(sws_freeContext) X(sws_getCachedContext) X(sws_scale)

struct AvLib {
#define LW_AV_MEMBER(name) decltype(&::name) name = nullptr;
    LW_AV_FUNCTIONS(LW_AV_MEMBER)
#undef LW_AV_MEMBER
    // All of the above were found.
    bool loaded = false;
};

// The functions, loaded by the first call (any thread). When the libraries
// cannot be opened, `loaded` is false, every function is null and the
// reason was logged once: callers check AvLoaded() where they start work.
const AvLib& Av();
inline bool AvLoaded()
{
    return Av().loaded;
}

} // namespace engine
} // namespace Mediafen

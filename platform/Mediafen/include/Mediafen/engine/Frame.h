#pragma once

#include <Mediafen/Mediafen.h>

#include <memory>

struct AVFrame;

namespace Mediafen {
namespace engine {

struct FrameDeleter {
    MEDIAFEN_API void operator()(AVFrame* frame) const;
};
// A decoded picture (a reference; cheap to share with MakeRef).
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

MEDIAFEN_API FramePtr AllocFrame();
// A new reference to the same picture; null for null.
MEDIAFEN_API FramePtr MakeRef(const AVFrame* frame);
MEDIAFEN_API int FrameWidth(const AVFrame* frame);
MEDIAFEN_API int FrameHeight(const AVFrame* frame);

} // namespace engine
} // namespace Mediafen

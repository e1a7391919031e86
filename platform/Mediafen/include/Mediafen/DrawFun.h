#pragma once

#include <cstdint>

class QPainter;

namespace Mediafen {

// The per-frame draw callback of the rendering libraries. It runs on the
// library's decoding thread, once for every picture composed for a window,
// after the picture and the region shapes are drawn: the painter paints on
// that picture in window pixels (0,0 is the window's top-left corner) and is
// only valid during the call. `port` is the play port of the stream, `user`
// the value handed over with the callback.
using DrawFun = void (*)(long port, QPainter* painter, std::intptr_t user);

} // namespace Mediafen

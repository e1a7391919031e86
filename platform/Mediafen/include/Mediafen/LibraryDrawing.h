#pragma once

#include <Mediafen/Mediafen.h>

class QWidget;

namespace Mediafen {

// Whether the rendering libraries paint a window. On, the window's paint
// events show the library's last picture of it (black until there is one)
// and the widget's own painting is skipped; children paint as always. Off
// (the default), the widget paints itself and pictures are kept but not
// shown. This stands for switching a video window's updates off while the
// library draws into it. GUI thread only; a null window is ignored.
MEDIAFEN_API void SetLibraryDrawing(QWidget* window, bool on);
MEDIAFEN_API bool IsLibraryDrawing(const QWidget* window);

} // namespace Mediafen

/*
 * Builds a region of a rectangle with its two top corners rounded and its bottom corners square.
 */
#include <CorvelGUIToolkit/WindowShape.h>

#include <QPainterPath>

#include <algorithm>

namespace CorvelGUIToolkit {

QRegion RoundedTopRect(const QRect& rect, int radius)
{
    if (rect.isEmpty())
        return QRegion();
    // The radius is clamped to half the width and half the height. For example, a 20x40 rect with
    // radius 30 uses 10, and a negative radius gives the plain rect.
    const int r = std::max(0, std::min({radius, rect.width() / 2, rect.height() / 2}));
    if (r == 0)
        return QRegion(rect);
    QPainterPath path;
    // The +1 is needed because QRect's right and bottom are inclusive, so the path must cover the
    // last pixel row and column.
    path.moveTo(rect.left(), rect.bottom() + 1);
    path.lineTo(rect.left(), rect.top() + r);
    path.quadTo(rect.left(), rect.top(), rect.left() + r, rect.top());
    path.lineTo(rect.right() + 1 - r, rect.top());
    path.quadTo(rect.right() + 1, rect.top(), rect.right() + 1, rect.top() + r);
    path.lineTo(rect.right() + 1, rect.bottom() + 1);
    path.closeSubpath();
    return QRegion(path.toFillPolygon().toPolygon());
}

} // namespace CorvelGUIToolkit

/*
 * Works out where the search form's fields and buttons go from the form's width alone. Columns
 * give the left edges of the labels, and slots fill those columns row by row, left to right. The
 * Search and Reset buttons stay at the right edge. Nothing is cached: callers ask again whenever
 * the width changes.
 */
#include "ui/ParkingLot/PLSearch/SearchConditionLayout.h"

#include <algorithm>

namespace ParkingLot {
namespace SearchConditionLayout {

namespace {

constexpr int kFirstRowY = 50;
constexpr int kRowStep = 34;
constexpr int kFirstColumnX = 5;
// Two columns keep at least this much apart.
constexpr int kSecondColumnMinX = 296;

} // namespace

int ColumnCount(int width)
{
    return width >= 1000 ? 3 : 2;
}

std::vector<int> ColumnXs(int width)
{
    // The second column starts at half the space left after the buttons, but never left of 296.
    // For example, width 800 gives (660)/2+5 = 335, and width 600 gives 235, which is raised to
    // 296.
    if (ColumnCount(width) == 2)
        return {kFirstColumnX, std::max(kSecondColumnMinX, (width - 140) / 2 + 5)};
    // For example, width 1200 gives column = 1060/3 = 353, so the columns start at 5, 358 and 711.
    const int column = (width - 140) / 3;
    return {kFirstColumnX, column + 5, 2 * column + 5};
}

std::vector<QPoint> FieldSlots(int width, int count)
{
    const std::vector<int> xs = ColumnXs(width);
    const int columns = static_cast<int>(xs.size());
    std::vector<QPoint> places;
    places.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // With three columns, slot 4 lands in column 4%3 = 1 and row 4/3 = 1, that is at (xs[1], 50+34
    // = 84).
    for (int slot = 0; slot < count; ++slot)
        places.emplace_back(xs[static_cast<std::size_t>(slot % columns)], kFirstRowY + (slot / columns) * kRowStep);
    return places;
}

QPoint SearchButtonPos(int width)
{
    return {width - 95, kFirstRowY};
}

QPoint ResetButtonPos(int width)
{
    return {width - 95, kFirstRowY + kRowStep};
}

} // namespace SearchConditionLayout
} // namespace ParkingLot

#pragma once

#include <QPoint>
#include <QSize>

#include <vector>

// Where the record search forms put their fields: slots of a label (90 x 24)
// and its input (190 x 24, 100 pixels further right), row by row, left to
// right, in two columns below a width of 1000 pixels and three from there.
namespace ParkingLot {
namespace SearchConditionLayout {

constexpr int kFormHeight = 250;
constexpr QSize kLabelSize{90, 24};
constexpr QSize kInputSize{190, 24};
constexpr int kInputOffset = 100;
constexpr QSize kButtonSize{90, 24};

int ColumnCount(int width);
// The left edges of the columns' labels.
std::vector<int> ColumnXs(int width);
// The labels' top-left corners of the first `count` slots.
std::vector<QPoint> FieldSlots(int width, int count);
// Search above Reset, at the right edge.
QPoint SearchButtonPos(int width);
QPoint ResetButtonPos(int width);

} // namespace SearchConditionLayout
} // namespace ParkingLot

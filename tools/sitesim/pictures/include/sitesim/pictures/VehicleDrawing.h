#pragma once

#include <QColor>
#include <QRect>

#include <cstdint>
#include <string>

class QPainter;

namespace sitesim {

// The vehicles of the site as its lane cameras see them, from the front: the
// passage pictures and the cameras' video draw the same ones. `look` (any
// hash; VehicleLookOf gives a plate's) picks the body's colour and width.
// Drawn with the body's top-left at (0, 0) of the painter's coordinates; the
// mirrors reach kVehicleMirror beyond either side and the shadow takes the
// height to kVehicleHeight.
constexpr int kVehicleHeight = 292;
constexpr int kVehicleMirror = 22;

int VehicleWidth(std::uint32_t look);
// The body's colour as the records name it (1 white ... 12 purple, the
// consoles' vehicle colour codes), and how it is drawn.
int VehicleColorCode(std::uint32_t look);
QColor VehicleBodyColor(int colorCode);
// Answers where its plate goes.
QRect DrawVehicle(QPainter& painter, std::uint32_t look);
// The plate with `plate` in the dot font; empty or "NoPlate" leaves it blank.
void DrawPlate(QPainter& painter, const QRect& area, const std::string& plate);

} // namespace sitesim

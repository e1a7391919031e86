#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

namespace lwtest {

// Fusion style, a fixed font and the skin, so grabbed pixels do not depend on
// the desktop the tests run on and show what the operator sees.
void UseFixedLook();
// Saves the skinned screenshot <name>.png (lwtest::GrabScreenshot) and answers it.
QImage SaveScreenshot(QWidget& widget, const QString& name);
// Pixels of `image` inside `area` within `tolerance` of `color` per channel.
int CountPixels(const QImage& image, const QColor& color, const QRect& area, int tolerance = 0);
// Bounding box of those pixels (null when none).
QRect PixelBounds(const QImage& image, const QColor& color, const QRect& area, int tolerance = 0);

} // namespace lwtest

/*
 * Gives UI tests a fixed widget look and pixel checks on grabbed images: UseFixedLook sets the
 * Fusion style, a 12-pixel DejaVu Sans font and the skin. Both scans walk only the part of `area`
 * that lies inside the image, so an area reaching past the edges is clipped and never read out of
 * range.
 */
#include "WidgetLook.h"

#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <QWidget>

#include <cstdlib>

namespace lwtest {

void UseFixedLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    LoadSkin();
}

QImage SaveScreenshot(QWidget& widget, const QString& name)
{
    return GrabScreenshot(&widget, name);
}

namespace {
bool Near(QRgb pixel, const QColor& color, int tolerance)
{
    // Compares red, green and blue only, ignoring alpha; with tolerance 2 the pixel (100,50,0)
    // matches (102,48,1).
    return std::abs(qRed(pixel) - color.red()) <= tolerance && std::abs(qGreen(pixel) - color.green()) <= tolerance &&
           std::abs(qBlue(pixel) - color.blue()) <= tolerance;
}
} // namespace

int CountPixels(const QImage& image, const QColor& color, const QRect& area, int tolerance)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += Near(image.pixel(x, y), color, tolerance) ? 1 : 0;
    return count;
}

QRect PixelBounds(const QImage& image, const QColor& color, const QRect& area, int tolerance)
{
    QRect bounds;
    const QRect r = area.intersected(image.rect());
    // A null QRect unites as nothing, so the first match sets the bounds and the result stays null
    // when no pixel matches.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Near(image.pixel(x, y), color, tolerance))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace lwtest

#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace lwtest {

// Saves what widget shows, with the skin loaded (LoadSkin) and its layouts
// settled, as <build>/test-output/screenshots/<name>.png for review; answers
// the file path (empty when it could not be written).
QString SaveScreenshot(QWidget* widget, const QString& name);
// The same, answering the picture saved (null when there is no widget), for
// tests that look at its pixels.
QImage GrabScreenshot(QWidget* widget, const QString& name);

// Applies the skin when that has not happened yet and lets `widget` and its
// children take their style sheets and sizes, as before a grab.
void SettleLook(QWidget* widget);

} // namespace lwtest

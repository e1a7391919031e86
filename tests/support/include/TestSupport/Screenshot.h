#pragma once

#include <QString>

class QWidget;

namespace lwtest {

// Saves what widget shows as <build>/test-output/screenshots/<name>.png for
// review; answers the file path (empty when it could not be written).
QString SaveScreenshot(QWidget* widget, const QString& name);

} // namespace lwtest

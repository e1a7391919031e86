#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

namespace skinart {

// Writes `frames` (all of one size) as a looping GIF89a animation, each frame
// shown `delayMs`; partly transparent pixels are laid on `matte` first, since
// a GIF pixel is either opaque or not there. Up to 256 colours; more are
// reduced channel by channel. False when the file cannot be written.
bool WriteGif(const QString& path, const std::vector<QImage>& frames, int delayMs, const QColor& matte);

} // namespace skinart

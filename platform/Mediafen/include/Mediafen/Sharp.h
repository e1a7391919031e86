#pragma once

#include <Mediafen/Mediafen.h>

#include <QMetaType>
#include <QPoint>
#include <QVector>

#include <cstdint>
#include <vector>

namespace Mediafen {

// One shape the rendering libraries draw over the picture, in window pixels.
// Kind 1 is a rectangle given by two corners (top-left, bottom-right); other
// kinds are not drawn. The colour is a Windows colour value, 0x00BBGGRR.
// Flag 0 draws the outline; any other flag fills the shape as well.
struct MEDIAFEN_API Sharp {
    int type = 0;
    unsigned char flag = 0;
    std::uint32_t color = 0;
    std::vector<QPoint> points;

    Sharp() = default;
    Sharp(int shapeType, unsigned char shapeFlag, std::uint32_t windowsColor, std::vector<QPoint> shapePoints = {})
        : type(shapeType), flag(shapeFlag), color(windowsColor), points(std::move(shapePoints))
    {
    }
};

MEDIAFEN_API bool operator==(const Sharp& a, const Sharp& b);
inline bool operator!=(const Sharp& a, const Sharp& b) { return !(a == b); }

// Registers "Mediafen::Sharp" and "QVector<Mediafen::Sharp>" as Qt meta
// types, so shape lists cross queued connections; registering twice keeps
// the first registration.
MEDIAFEN_API void RegisterSharpMetaTypes();

} // namespace Mediafen

Q_DECLARE_METATYPE(Mediafen::Sharp)
Q_DECLARE_METATYPE(QVector<Mediafen::Sharp>)

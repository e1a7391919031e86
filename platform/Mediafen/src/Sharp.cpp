/*
 * Equality compares type, flag, color and points. Registration makes Sharp and QVector<Sharp>
 * known to Qt's meta-type system, registering each name only when it is still unknown.
 */
#include <Mediafen/Sharp.h>

namespace Mediafen {

bool operator==(const Sharp& a, const Sharp& b)
{
    return a.type == b.type && a.flag == b.flag && a.color == b.color && a.points == b.points;
}

void RegisterSharpMetaTypes()
{
    if (!QMetaType::type("Mediafen::Sharp"))
        qRegisterMetaType<Mediafen::Sharp>("Mediafen::Sharp");
    if (!QMetaType::type("QVector<Mediafen::Sharp>"))
        qRegisterMetaType<QVector<Mediafen::Sharp>>("QVector<Mediafen::Sharp>");
}

} // namespace Mediafen

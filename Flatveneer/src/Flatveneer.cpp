/*
 * Trivial bodies for the skin's plug-in object: one fixed key, and an operation that ignores its
 * parameter and reports success.
 */
#include "Flatveneer.h"

namespace Flatveneer {

CFlatveneer::CFlatveneer(QObject* parent)
    : QObject(parent)
{
}

CFlatveneer::~CFlatveneer() = default;

QStringList CFlatveneer::keys() const
{
    return {QStringLiteral("Flatveneer")};
}

bool CFlatveneer::SkinPluginOperation(void* /*param*/)
{
    return true;
}

} // namespace Flatveneer

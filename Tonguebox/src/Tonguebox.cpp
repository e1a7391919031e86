/*
 * The plug-in root answers to the single key "Tonguebox"; its language operation ignores its
 * argument and reports success.
 */
#include "Tonguebox.h"

namespace Tonguebox {

CTonguebox::CTonguebox(QObject* parent)
    : QObject(parent)
{
}

CTonguebox::~CTonguebox() = default;

QStringList CTonguebox::keys() const
{
    return {QStringLiteral("Tonguebox")};
}

bool CTonguebox::LanguagePluginOperation(void* /*param*/)
{
    return true;
}

} // namespace Tonguebox

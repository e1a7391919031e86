/*
 * A regular-expression validator whose pattern is chosen by a kind number at construction, and
 * unknown kinds accept any text.
 */
#include <CorvelGUIToolkit/RegExpValidator.h>

namespace CorvelGUIToolkit {

namespace {

QRegularExpression PatternOf(int kind)
{
    switch (kind) {
    // The validator matches the whole text, so {0,32} caps the length at 32 and control characters
    // are refused.
    case CRegExpValidator::NameKind: return QRegularExpression(QStringLiteral("[^\\x00-\\x1f\\x7f]{0,32}"));
    case CRegExpValidator::AddressKind: return QRegularExpression(QStringLiteral("[A-Za-z0-9.\\-]{0,255}"));
    // Marks belong to the letters of many scripts.
    case CRegExpValidator::PlateKind: return QRegularExpression(QStringLiteral("[\\p{L}\\p{M}\\p{Nd} \\-]{0,16}"));
    case CRegExpValidator::PresetNameKind:
        // Also refuses backslash, slash, colon, wildcards, quotes, angle brackets, the pipe and
        // percent.
        return QRegularExpression(QStringLiteral("[^\\x00-\\x1f\\x7f\\\\/:*?\"<>|'%]{0,32}"));
    default: return QRegularExpression(QStringLiteral(".*"));
    }
}

} // namespace

CRegExpValidator::CRegExpValidator(int kind, QObject* parent)
    : QRegularExpressionValidator(PatternOf(kind), parent), m_nKind(kind)
{
}

CRegExpValidator::~CRegExpValidator() = default;

} // namespace CorvelGUIToolkit

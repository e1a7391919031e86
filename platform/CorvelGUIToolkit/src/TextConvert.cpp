/*
 * Converts between byte strings and QString through a named QTextCodec. A null, empty or unknown
 * codec name falls back to UTF-8 both ways. The Ansi conversions copy the bytes unchanged, with
 * null giving an empty string.
 */
#include <CorvelGUIToolkit/TextConvert.h>

#include <QTextCodec>

#include <cstring>

namespace CorvelGUIToolkit {

namespace {

// Null for the local code page (UTF-8) and for unknown names.
QTextCodec* NamedCodec(const char* codec)
{
    // A null or empty name returns null without asking Qt; an unknown name returns null from
    // codecForName.
    return codec && *codec ? QTextCodec::codecForName(codec) : nullptr;
}

QString ToUnicode(const char* data, size_t size, const char* codec)
{
    if (!data)
        return QString();
    const int length = static_cast<int>(size);
    if (QTextCodec* named = NamedCodec(codec))
        return named->toUnicode(data, length);
    return QString::fromUtf8(data, length);
}

} // namespace

QString ConvertToUnicode(const char* text, const char* codec)
{
    // Null text gives an empty QString; the length comes from strlen, so the text ends at its
    // first zero byte.
    return ToUnicode(text, text ? std::strlen(text) : 0, codec);
}

QString ConvertToUnicode(const std::string& text, const char* codec)
{
    return ToUnicode(text.data(), text.size(), codec);
}

std::string ConvertFromUnicode(const QString& text, const char* codec)
{
    const QByteArray bytes = [&] {
        if (QTextCodec* named = NamedCodec(codec))
            return named->fromUnicode(text);
        return text.toUtf8();
    }();
    // The byte count is taken from the array, so zero bytes inside the result are kept.
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::string ConvertUtf8ToAnsi(const char* text)
{
    return text ? std::string(text) : std::string();
}

std::string ConvertUtf8ToAnsi(const std::string& text)
{
    return text;
}

} // namespace CorvelGUIToolkit

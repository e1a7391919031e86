#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QString>

#include <string>

namespace CorvelGUIToolkit {

// Between Qt text and 8-bit text: the local 8-bit code page (UTF-8) when
// codec is null, else the codec of that name ("UTF-8"); an unknown name
// falls back to the local code page. A null text converts to empty.
CORVELGUI_API QString ConvertToUnicode(const char* text, const char* codec = nullptr);
CORVELGUI_API QString ConvertToUnicode(const std::string& text, const char* codec = nullptr);
CORVELGUI_API std::string ConvertFromUnicode(const QString& text, const char* codec = nullptr);

// UTF-8 to the local 8-bit code page, which is UTF-8 itself: a copy.
CORVELGUI_API std::string ConvertUtf8ToAnsi(const char* text);
CORVELGUI_API std::string ConvertUtf8ToAnsi(const std::string& text);

} // namespace CorvelGUIToolkit

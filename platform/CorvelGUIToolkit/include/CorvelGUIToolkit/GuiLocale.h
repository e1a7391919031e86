#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QLocale>

class QTextCodec;

namespace CorvelGUIToolkit {

// The text codec and locale of the chosen language, handed over once at
// start-up for the toolkit's widgets. Before that the codec is the locale's
// and the locale is Qt's default.
CORVELGUI_API void InitGuiTextCodec(QTextCodec* codec);
CORVELGUI_API void InitGuiLocale(const QLocale& locale);
CORVELGUI_API QTextCodec* GetGuiTextCodec();
CORVELGUI_API QLocale GetGuiLocale();

} // namespace CorvelGUIToolkit

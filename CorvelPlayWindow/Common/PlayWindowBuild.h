#pragma once

// Which build of the component this is: the console's (LW_PLAYWINDOW_PLUGIN 0)
// or the plate plug-in's (1). The build's targets define it for their users.
// Tell the builds apart in source files only: an inline function (or a class
// layout) that differs between them would be merged across the console and
// the plug-in when both are loaded.

#ifndef LW_PLAYWINDOW_PLUGIN
#error "LW_PLAYWINDOW_PLUGIN comes from the CorvelPlayWindow or CorvelPlayWindowPlugin target"
#endif

#if !LW_PLAYWINDOW_PLUGIN
#include <Plinth/Assert.h>
#endif

namespace CorvelPlayWindow {

// The plug-in build's argument-check hook: checks stay quiet there.
inline void AssertNoop(const char* /*expression*/, const char* /*file*/, int /*line*/) {}

constexpr bool kPluginBuild = LW_PLAYWINDOW_PLUGIN != 0;

} // namespace CorvelPlayWindow

// Checks a caller's argument: evaluates to the condition; a failed check is
// reported through the build's assertion hook (the console's logs it, the
// plug-in's does nothing) and the caller carries on with a neutral answer.
#if LW_PLAYWINDOW_PLUGIN
#define CORVELPLAYWND_ASSERT(expr) \
    ((expr) ? true : (::CorvelPlayWindow::AssertNoop(#expr, __FILE__, __LINE__), false))
#else
#define CORVELPLAYWND_ASSERT(expr) PLINTH_ASSERT(expr)
#endif

#pragma once

// The interfaces cross library boundaries (console, stand-ins, plug-ins):
// their vtables and type information must stay visible in every build.
#define TESSEL_API __attribute__((visibility("default")))

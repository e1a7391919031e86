#pragma once

// Marks what the component's shared library offers to both builds (the
// plug-in build compiles with hidden symbols).
#define CORVELPLAYWND_SHARED_API __attribute__((visibility("default")))

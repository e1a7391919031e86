#pragma once

// Marks what the component's shared library offers to both builds, so it
// stays visible to a module that compiles with hidden symbols.
#define CORVELPLAYWND_SHARED_API __attribute__((visibility("default")))

/*
 * Exports the marked library functions and classes from the shared object.
 */
#pragma once

#define PLINTH_API __attribute__((visibility("default")))

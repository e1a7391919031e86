/*
 * Marks declarations for export from the shared library under GCC/Clang visibility.
 */
#pragma once

#define DATAWICK_API __attribute__((visibility("default")))

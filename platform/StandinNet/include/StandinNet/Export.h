/*
 * Marks StandinNet's public symbols for export with default visibility.
 */
#pragma once

#define STANDINNET_API __attribute__((visibility("default")))

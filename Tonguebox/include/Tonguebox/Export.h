/*
 * Makes declarations marked TONGUEBOX_API visible outside the shared library.
 */
#pragma once

#define TONGUEBOX_API __attribute__((visibility("default")))

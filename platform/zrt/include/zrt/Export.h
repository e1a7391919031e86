/*
 * ZRT_API exports the runtime's functions and classes from its shared object.
 */
#pragma once

#define ZRT_API __attribute__((visibility("default")))

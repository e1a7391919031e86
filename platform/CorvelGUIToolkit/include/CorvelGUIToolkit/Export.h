/*
 * Gives the toolkit's classes and functions default symbol visibility, so the shared library
 * exports them.
 */
#pragma once

#define CORVELGUI_API __attribute__((visibility("default")))

#pragma once

#include <Qt>

namespace CorvelGUIToolkit {

// Header data role of the toolkit's item models: true draws a check box in
// that header section, whose state is the section's Qt::CheckStateRole.
constexpr int HeaderCheckBoxRole = 162;

// Completion role of the log-in forms' completers: items that take part in
// completion carry their text under it. (Other models use 132 for their own
// data; the toolkit model itself does not answer it.)
constexpr int CompletionRole = 132;

// Header data role of a column's width in pixels: the toolkit's tables give
// a column that width when it first appears (a later model with as many
// columns keeps the widths the header has).
constexpr int HeaderWidthRole = Qt::UserRole + 132;

} // namespace CorvelGUIToolkit

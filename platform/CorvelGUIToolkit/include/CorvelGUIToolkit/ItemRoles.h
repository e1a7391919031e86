#pragma once

#include <Qt>

namespace CorvelGUIToolkit {

// Header data role of the toolkit's item models: true draws a check box in
// that header section, whose state is the section's Qt::CheckStateRole.
constexpr int HeaderCheckBoxRole = 162;

// Completion role of the toolkit's item models: the text a QCompleter
// matches, which is the item's display text.
constexpr int CompletionRole = 132;

} // namespace CorvelGUIToolkit

#pragma once

#include <QMetaType>
#include <Qt>

namespace CorvelGUIToolkit {

// Header data role of the toolkit's item models: true draws a check box in
// that header section, whose state is the section's Qt::CheckStateRole.
constexpr int HeaderCheckBoxRole = 162;

// Completion role of the log-in forms' completers: items that take part in
// completion carry their text under it. (Other models use 132 for their own
// data; the toolkit model itself does not answer it.)
constexpr int CompletionRole = 132;

// Picture role of CListImageView's rows: the QPixmap drawn as the row.
constexpr int ListImagePixmapRole = 165;

// Header data role of a column's width in pixels: the toolkit's tables give
// a column that width when it first appears (a later model with as many
// columns keeps the widths the header has).
constexpr int HeaderWidthRole = Qt::UserRole + 132;

// Item data roles of the parts of a table cell. A cell may carry a picture
// (a QPixmap under ItemPixmapRole), drawn at the view's pixmap left margin
// with the text under ItemPixmapTextRole beside it, and a removal picture
// (ItemDeletePixmapRole) after them. A click reports the part it hit: one of
// the two picture roles (a picture's text counts as its picture), else
// ItemTextRole.
enum CItemDataRole {
    ItemTextRole = Qt::DisplayRole,
    ItemPixmapRole = 212,
    ItemDeletePixmapRole = 213,
    ItemPixmapTextRole = 242,
};

} // namespace CorvelGUIToolkit

Q_DECLARE_METATYPE(CorvelGUIToolkit::CItemDataRole)

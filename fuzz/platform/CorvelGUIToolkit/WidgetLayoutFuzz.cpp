// The play areas' layout file reader on arbitrary bytes: it never crashes,
// and every division it accepts lies inside its grid without overlaps.
#include <CorvelGUIToolkit/WidgetLayoutFile.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Parses arbitrary bytes as a layout file and aborts if a refused input still leaves entries in
// the map, or an accepted one gives an empty map or more than MaxSplitTypes. Each accepted entry
// must be keyed by its own positive splitType, with rows and columns from 1 to MaxGridSide and at
// least one cell. Each cell is checked against its grid before it is marked in a per-entry counter
// array, so indexes stay in range; a second mark on any square, as a 2x2 cell at 0,0 plus a 1x1
// cell at 1,1 give, is an overlap.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using CorvelGUIToolkit::CWidgetLayoutFile;
    QMap<int, CorvelGUIToolkit::struSplitTypeData> splits;
    if (!CWidgetLayoutFile::Parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)), splits)) {
        if (!splits.isEmpty())
            std::abort();
        return 0;
    }
    if (splits.isEmpty() || splits.size() > CWidgetLayoutFile::MaxSplitTypes)
        std::abort();
    for (auto it = splits.cbegin(); it != splits.cend(); ++it) {
        const auto& split = it.value();
        if (it.key() != split.splitType || split.splitType <= 0 || split.rows < 1 || split.columns < 1
            || split.rows > CWidgetLayoutFile::MaxGridSide || split.columns > CWidgetLayoutFile::MaxGridSide
            || split.cells.isEmpty())
            std::abort();
        int covered[CWidgetLayoutFile::MaxGridSide][CWidgetLayoutFile::MaxGridSide] = {};
        for (const auto& cell : split.cells) {
            if (cell.row < 0 || cell.column < 0 || cell.rowSpan < 1 || cell.columnSpan < 1
                || cell.row + cell.rowSpan > split.rows || cell.column + cell.columnSpan > split.columns)
                std::abort();
            for (int r = cell.row; r < cell.row + cell.rowSpan; ++r)
                for (int c = cell.column; c < cell.column + cell.columnSpan; ++c)
                    if (++covered[r][c] > 1)
                        std::abort();
        }
    }
    return 0;
}

/*
 * Reads a grid layout description from XML: a WidgetLayout root holding Split elements, each with
 * a type, a grid size and optional Cell children that give position and span. Parse checks the
 * size, well-formedness, root name, ranges, overlaps and duplicates, and fills the output map,
 * keyed by split type, only when every check passes. Load reads a file and hands its bytes to
 * Parse.
 */
#include <CorvelGUIToolkit/WidgetLayoutFile.h>

#include <CorvelGUIToolkit/GenericDS.h>

#include <QFile>

namespace CorvelGUIToolkit {

namespace {

// Stores the trimmed integer attribute only when it parses and lies within low..high inclusive. A
// missing optional attribute succeeds and leaves value untouched. A missing required one fails
// with a message.
bool ReadInt(const CGenericDS& element, const QString& name, int low, int high, int& value, bool required,
             QString& error)
{
    if (!element.HasAttribute(name)) {
        if (required)
            error = QStringLiteral("<%1> lacks \"%2\"").arg(element.GetName(), name);
        return !required;
    }
    bool ok = false;
    const int read = element.GetAttribute(name).trimmed().toInt(&ok);
    if (!ok || read < low || read > high) {
        error = QStringLiteral("<%1> has %2=\"%3\" outside %4..%5")
                    .arg(element.GetName(), name, element.GetAttribute(name))
                    .arg(low)
                    .arg(high);
        return false;
    }
    value = read;
    return true;
}

bool ReadSplit(const CGenericDS& element, struSplitTypeData& split, QString& error)
{
    // Rows and columns are bounded by MaxGridSide, which also sizes the occupancy grid, so every
    // cell index stays inside it.
    const int side = CWidgetLayoutFile::MaxGridSide;
    if (!ReadInt(element, QStringLiteral("type"), 1, 0x7fffffff, split.splitType, true, error)
        || !ReadInt(element, QStringLiteral("rows"), 1, side, split.rows, true, error)
        || !ReadInt(element, QStringLiteral("columns"), 1, side, split.columns, true, error))
        return false;
    split.name = element.GetAttribute(QStringLiteral("name"));
    bool taken[CWidgetLayoutFile::MaxGridSide][CWidgetLayoutFile::MaxGridSide] = {};
    for (int i = 0; i < element.GetChildrenCount(); ++i) {
        const CGenericDS child = element.GetChild(i);
        // Children other than Cell are skipped.
        if (child.GetName() != QLatin1String("Cell"))
            continue;
        struSplitTypeData::Cell cell;
        // A span may reach only the grid's edge, e.g. a cell at row 2 of a 4-row grid spans at
        // most 2 rows. An absent span keeps the value the Cell starts with.
        if (!ReadInt(child, QStringLiteral("row"), 0, split.rows - 1, cell.row, true, error)
            || !ReadInt(child, QStringLiteral("column"), 0, split.columns - 1, cell.column, true, error)
            || !ReadInt(child, QStringLiteral("rowSpan"), 1, split.rows - cell.row, cell.rowSpan, false, error)
            || !ReadInt(child, QStringLiteral("columnSpan"), 1, split.columns - cell.column, cell.columnSpan, false,
                        error))
            return false;
        for (int r = cell.row; r < cell.row + cell.rowSpan; ++r) {
            for (int c = cell.column; c < cell.column + cell.columnSpan; ++c) {
                // A square already claimed by an earlier cell rejects the whole split.
                if (taken[r][c]) {
                    error = QStringLiteral("split type %1: cells overlap at row %2, column %3")
                                .arg(split.splitType)
                                .arg(r)
                                .arg(c);
                    return false;
                }
                taken[r][c] = true;
            }
        }
        split.cells.append(cell);
    }
    // A split without cells gets one 1x1 cell for each square, row by row, e.g. a 2x3 grid gives
    // six cells.
    if (split.cells.isEmpty()) {
        for (int r = 0; r < split.rows; ++r) {
            for (int c = 0; c < split.columns; ++c)
                split.cells.append(struSplitTypeData::Cell{r, c, 1, 1});
        }
    }
    return true;
}

} // namespace

bool CWidgetLayoutFile::Parse(const QByteArray& data, QMap<int, struSplitTypeData>& out, QString* error)
{
    // out is cleared first, so a failure leaves it empty rather than holding old entries.
    out.clear();
    QString reason;
    QMap<int, struSplitTypeData> splits;
    CGenericDS doc;
    // Oversized input is refused before any parsing.
    if (data.size() > MaxFileSize) {
        reason = QStringLiteral("larger than %1 bytes").arg(MaxFileSize);
    } else if (!doc.LoadXMLData(data)) {
        reason = QStringLiteral("not well-formed XML, or it declares a document type or entities");
    } else if (doc.GetName() != QLatin1String("WidgetLayout")) {
        reason = QStringLiteral("the root element is <%1>, not <WidgetLayout>").arg(doc.GetName());
    } else {
        // The loop stops at the first error; elements other than Split are ignored.
        for (int i = 0; i < doc.GetChildrenCount() && reason.isEmpty(); ++i) {
            const CGenericDS element = doc.GetChild(i);
            if (element.GetName() != QLatin1String("Split"))
                continue;
            struSplitTypeData split;
            if (!ReadSplit(element, split, reason))
                break;
            // A split type given twice, or more than MaxSplitTypes types, fails the whole file.
            if (splits.contains(split.splitType))
                reason = QStringLiteral("split type %1 is defined twice").arg(split.splitType);
            else if (splits.size() >= MaxSplitTypes)
                reason = QStringLiteral("more than %1 split types").arg(MaxSplitTypes);
            else
                splits.insert(split.splitType, split);
        }
        // A well-formed file with no Split element still fails.
        if (reason.isEmpty() && splits.isEmpty())
            reason = QStringLiteral("it defines no split type");
    }
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    // out is filled only after every check has passed.
    out = splits;
    return true;
}

bool CWidgetLayoutFile::Load(const QString& path, QMap<int, struSplitTypeData>& out, QString* error)
{
    // out is cleared even when the file cannot be opened.
    out.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // One byte more than allowed tells a file that is too large.
    return Parse(file.read(MaxFileSize + 1), out, error);
}

} // namespace CorvelGUIToolkit

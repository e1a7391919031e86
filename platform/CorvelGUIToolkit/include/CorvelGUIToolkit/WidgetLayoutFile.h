#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

namespace CorvelGUIToolkit {

// One division of a play area: a grid of rows by columns and the cells the
// windows take, in window order (a cell may span several rows and columns).
struct CORVELGUI_API struSplitTypeData {
    // The split types of the shipped layout file by their window counts. The
    // file may define others; 0 means no division yet.
    enum SplitType : int {
        SplitNone = 0,
        Split1 = 1,
        Split4 = 2,
        Split6 = 3,
        Split9 = 4,
        Split8 = 5,
        Split13 = 7,
        Split16 = 8,
        Split2Across = 60,
        Split2Down = 61,
    };

    struct Cell {
        int row = 0;
        int column = 0;
        int rowSpan = 1;
        int columnSpan = 1;
    };

    int splitType = SplitNone;
    QString name;
    int rows = 1;
    int columns = 1;
    QVector<Cell> cells;

    int WindowCount() const { return cells.size(); }
};

// The layout file "WidgetLayout/WidgetLayout.xml":
//
//   <WidgetLayout>
//     <Split type="2" name="4" rows="2" columns="2"/>      every cell, row by row
//     <Split type="3" name="1+5" rows="3" columns="3">     or the cells listed
//       <Cell row="0" column="0" rowSpan="2" columnSpan="2"/>
//       <Cell row="0" column="2"/> ...
//     </Split>
//   </WidgetLayout>
//
// Types are positive and unique; a grid has 1 to MaxGridSide rows and
// columns; cells lie inside it and do not overlap. Other elements are
// skipped. The file is outside input: read bounded (MaxFileSize), without a
// document type declaration or entities; anything wrong rejects the whole
// file.
class CORVELGUI_API CWidgetLayoutFile {
public:
    static constexpr qint64 MaxFileSize = 256 * 1024;
    static constexpr int MaxGridSide = 8;
    static constexpr int MaxSplitTypes = 256;

    // The divisions of the file's contents by split type; false (out empty,
    // the reason in error) when the contents are not an acceptable layout file.
    static bool Parse(const QByteArray& data, QMap<int, struSplitTypeData>& out, QString* error = nullptr);
    static bool Load(const QString& path, QMap<int, struSplitTypeData>& out, QString* error = nullptr);
};

} // namespace CorvelGUIToolkit

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdio>
#include <memory>

class QAbstractItemModel;
class QWidget;

namespace Plinth {
namespace FileUtil {
class CTemporaryFile;
}
} // namespace Plinth

namespace ParkingLot {

// Writes the console's exports as CSV: every field quoted, rows ending with
// CR LF, text in the local 8-bit code page. Rows are queued as CSV lines and
// written on Flush, read back by libcsv and written by its quoting writer.
// Cells that a spreadsheet would run as a formula are written as text.
// One thread at a time.
class CCSVParser : public QObject {
    Q_OBJECT

public:
    explicit CCSVParser(QWidget* waitParent = nullptr);
    // Closes a file left open.
    ~CCSVParser() override;

    // Closes a file still open, empties the queue and opens path for
    // writing (replacing it). A regular file is written under a temporary
    // name and takes its name at Close, so a crash never leaves a partial
    // export that looks whole. False for an empty path or a file that does
    // not open, or a link at the path to a file or to none (never written
    // through).
    bool Open(const QString& path);
    void AddRow(const QStringList& cells);
    // The header row (once after each Open), then one row per top-level row.
    void ExportModel(QAbstractItemModel* model);
    // Writes the queue and empties it; false when nothing could be written
    // or writing failed.
    bool Flush();
    // Writes the queue, which stays; false on a parse or write failure and
    // while no file is open.
    bool WriteQueuedRows();
    // WriteQueuedRows on a worker thread behind a modal busy dialog.
    bool FlushWithWaitDialog();
    // Closes the file (if any) and emits SignalWriteOver; false when a write
    // since Open or the close itself failed.
    bool Close();

    // The field text a cell of AddRow, a header or a model data cell
    // becomes (before quoting).
    static QString RowFieldValue(const QString& cell);
    static QString ModelFieldValue(const QString& cell);

Q_SIGNALS:
    void SignalWriteOver();

private:
    struct Parser;

    // Queued lines hold every field quoted, so libcsv reads each back whole.
    static void AppendField(QString& line, const QString& value);
    // A model data cell's field (ModelFieldValue), quoted for the line.
    static void AppendModelField(QString& line, const QString& cell);

    QVector<QString> m_vecLines;
    // Closes the file; a temporary takes the file's name when `whole`, else goes.
    bool CloseFile(bool whole);

    QString m_strFilePath;
    // The temporary while a regular file is written, else null.
    std::unique_ptr<Plinth::FileUtil::CTemporaryFile> m_pTemporary;
    std::unique_ptr<Parser> m_pParser;
    std::FILE* m_pFile = nullptr;
    bool m_bHeaderWritten = false;
    bool m_bWriteFailed = false;
    QWidget* m_pWaitParent;
};

} // namespace ParkingLot

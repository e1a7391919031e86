#include "ui/ParkingLot/Public/CSVParser/CSVParser.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/WaitWatcher.h>

#include <QAbstractItemModel>
#include <QRegularExpression>

#include <Plinth/FileUtil.h>
#include <csv.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace ParkingLot {

namespace {

constexpr std::size_t kWriteChunk = 64 * 1024;

bool IsCsvSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The blanks libcsv drops around an unquoted field.
QString TrimCsvSpaces(const QString& text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && IsCsvSpace(text.at(begin)))
        ++begin;
    while (end > begin && IsCsvSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// Spreadsheets run a cell starting with one of these as a formula; numbers
// such as "-5" and the pages' "--" are left alone.
QString GuardFormula(const QString& value)
{
    if (value.isEmpty())
        return value;
    const QChar first = value.at(0);
    if (first != QLatin1Char('=') && first != QLatin1Char('+') && first != QLatin1Char('-') &&
        first != QLatin1Char('@'))
        return value;
    static const QRegularExpression harmless(
        QStringLiteral("\\A(?:[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)|-+)\\z"));
    if (harmless.match(value).hasMatch())
        return value;
    return QLatin1Char('\'') + value;
}

} // namespace

// The parser and what its callbacks write into.
struct CCSVParser::Parser {
    csv_parser parser{};
    bool initialised = false;
    std::FILE* file = nullptr;
    std::string buffer;
    bool firstField = true;

    bool FlushBuffer()
    {
        if (buffer.empty())
            return true;
        const bool ok = std::fwrite(buffer.data(), 1, buffer.size(), file) == buffer.size();
        buffer.clear();
        return ok;
    }

    static void OnField(void* data, std::size_t length, void* self)
    {
        auto* p = static_cast<Parser*>(self);
        if (!p->firstField)
            p->buffer.push_back(',');
        p->firstField = false;
        // An empty field may come without a buffer; the writer takes none.
        static const char empty = '\0';
        const void* source = data ? data : &empty;
        const std::size_t old = p->buffer.size();
        const std::size_t room = 2 * length + 2;
        p->buffer.resize(old + room);
        const std::size_t written = csv_write(&p->buffer[old], room, source, length);
        p->buffer.resize(old + written);
    }

    static void OnRow(int, void* self)
    {
        auto* p = static_cast<Parser*>(self);
        p->buffer.append("\r\n");
        p->firstField = true;
    }
};

CCSVParser::CCSVParser(QWidget* waitParent)
    : m_pParser(std::make_unique<Parser>()), m_pWaitParent(waitParent)
{
    m_pParser->initialised = csv_init(&m_pParser->parser, 0) == 0;
}

CCSVParser::~CCSVParser()
{
    CloseFile(!m_bWriteFailed);
    if (m_pParser->initialised)
        csv_free(&m_pParser->parser);
}

bool CCSVParser::Open(const QString& path)
{
    if (path.isEmpty())
        return false;
    CloseFile(!m_bWriteFailed);
    m_vecLines.clear();
    m_bHeaderWritten = false;
    m_bWriteFailed = false;
    m_strFilePath = path;
    const std::string localPath = CorvelGUIToolkit::ConvertFromUnicode(path);
    struct stat named {};
    struct stat st {};
    const bool link = ::lstat(localPath.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
    const bool exists = ::stat(localPath.c_str(), &st) == 0;
    // Devices and pipes are written as they are (also through a link such
    // as /dev/stdout); they have no name to take.
    if (exists && !S_ISREG(st.st_mode)) {
        m_pFile = std::fopen(localPath.c_str(), "wb");
        return m_pFile != nullptr;
    }
    // A link to a file, or to none, is never written through nor replaced.
    if (link)
        return false;
    // Created by this export alone and held while it is written; half
    // exports a killed run left in this folder go first.
    m_pTemporary = std::make_unique<Plinth::FileUtil::CTemporaryFile>();
    if (!m_pTemporary->Create(localPath)) {
        m_pTemporary.reset();
        return false;
    }
    const int stream = ::fcntl(m_pTemporary->Descriptor(), F_DUPFD_CLOEXEC, 0);
    m_pFile = stream < 0 ? nullptr : ::fdopen(stream, "wb");
    if (!m_pFile) {
        if (stream >= 0)
            ::close(stream);
        m_pTemporary.reset();
    }
    return m_pFile != nullptr;
}

bool CCSVParser::CloseFile(bool whole)
{
    bool ok = true;
    if (m_pFile) {
        ok = std::fclose(m_pFile) == 0;
        m_pFile = nullptr;
    }
    if (m_pTemporary) {
        if (!ok || !whole || !m_pTemporary->Commit()) {
            m_pTemporary->Discard();
            ok = false;
        }
        m_pTemporary.reset();
    }
    return ok;
}

QString CCSVParser::RowFieldValue(const QString& cell)
{
    // A cell with a comma is read back whole; any other loses its blanks.
    if (cell.contains(QLatin1Char(',')))
        return GuardFormula(cell);
    return GuardFormula(TrimCsvSpaces(cell));
}

QString CCSVParser::ModelFieldValue(const QString& cell)
{
    if (cell.contains(QLatin1Char(',')))
        return RowFieldValue(cell);
    // A formula yielding the text, so the spreadsheet keeps it as text; its
    // own quotes doubled so the formula stays one string.
    QString text = cell;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("=\"") + text + QLatin1Char('"');
}

void CCSVParser::AppendField(QString& line, const QString& value)
{
    // Left empty, a line of one empty field is an empty line, which libcsv
    // skips: such a row writes nothing.
    if (value.isEmpty())
        return;
    line += QLatin1Char('"');
    if (value.contains(QLatin1Char('"'))) {
        for (const QChar c : value) {
            if (c == QLatin1Char('"'))
                line += QLatin1Char('"');
            line += c;
        }
    } else {
        line += value;
    }
    line += QLatin1Char('"');
}

void CCSVParser::AppendModelField(QString& line, const QString& cell)
{
    if (cell.contains(QLatin1Char(','))) {
        AppendField(line, RowFieldValue(cell));
        return;
    }
    // ModelFieldValue, quoted for the line: each quote of the text is
    // doubled in the formula and again in the line.
    line += QLatin1String("\"=\"\"");
    if (cell.contains(QLatin1Char('"'))) {
        for (const QChar c : cell) {
            if (c == QLatin1Char('"'))
                line += QLatin1String("\"\"\"");
            line += c;
        }
    } else {
        line += cell;
    }
    line += QLatin1String("\"\"\"");
}

void CCSVParser::AddRow(const QStringList& cells)
{
    QString line;
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        AppendField(line, RowFieldValue(cells.at(i)));
    }
    line += QLatin1Char('\n');
    m_vecLines.append(line);
}

void CCSVParser::ExportModel(QAbstractItemModel* model)
{
    if (!model)
        return;
    const int columns = model->columnCount();
    if (!m_bHeaderWritten) {
        m_bHeaderWritten = true;
        QStringList header;
        for (int column = 0; column < columns; ++column)
            header << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        AddRow(header);
    }
    const int rows = model->rowCount();
    m_vecLines.reserve(m_vecLines.size() + rows);
    QString line;
    for (int row = 0; row < rows; ++row) {
        line.clear();
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                line += QLatin1Char(',');
            AppendModelField(line, model->index(row, column).data(Qt::DisplayRole).toString());
        }
        line += QLatin1Char('\n');
        m_vecLines.append(line);
    }
}

bool CCSVParser::Flush()
{
    const bool ok = WriteQueuedRows();
    m_vecLines.clear();
    return ok;
}

bool CCSVParser::WriteQueuedRows()
{
    // Never write to a file this writer does not hold.
    if (!m_pFile || !m_pParser->initialised)
        return false;
    Parser& p = *m_pParser;
    p.file = m_pFile;
    p.firstField = true;
    p.buffer.clear();
    bool ok = true;
    for (const QString& line : qAsConst(m_vecLines)) {
        const std::string bytes = CorvelGUIToolkit::ConvertFromUnicode(line);
        const std::size_t taken = csv_parse(&p.parser, bytes.data(), bytes.size(), &Parser::OnField,
                                            &Parser::OnRow, &p);
        if (taken != bytes.size()) {
            std::fprintf(stderr, "Error parsing file: %s\n", csv_strerror(csv_error(&p.parser)));
            ok = false;
            break;
        }
        if (p.buffer.size() >= kWriteChunk && !p.FlushBuffer()) {
            ok = false;
            break;
        }
    }
    csv_fini(&p.parser, &Parser::OnField, &Parser::OnRow, &p);
    csv_free(&p.parser);
    if (!p.FlushBuffer())
        ok = false;
    p.buffer.shrink_to_fit();
    // A full disk shows only once the stream's buffer goes out.
    if (std::fflush(m_pFile) != 0 || std::ferror(m_pFile))
        ok = false;
    if (!ok)
        m_bWriteFailed = true;
    return ok;
}

bool CCSVParser::FlushWithWaitDialog()
{
    bool ok = false;
    CorvelGUIToolkit::CWaitWatcher::Instance()->Run(m_pWaitParent,
                                                    QStringLiteral(":/ParkingLot/Images/ParkingLot/Loading.gif"),
                                                    tr("Processing..."), [this, &ok] { ok = WriteQueuedRows(); });
    return ok;
}

bool CCSVParser::Close()
{
    bool ok = !m_bWriteFailed;
    // An export whose write failed is not left looking whole.
    if (!CloseFile(ok))
        ok = false;
    m_bWriteFailed = false;
    Q_EMIT SignalWriteOver();
    return ok;
}

} // namespace ParkingLot

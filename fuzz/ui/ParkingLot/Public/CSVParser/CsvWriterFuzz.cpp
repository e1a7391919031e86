// Any cell texts given to AddRow and ExportModel must come back, read as CSV,
// as one field per cell holding the value the writer promises for it.
// Input: rows separated by 0x1E, cells by 0x1F, as UTF-8.
#include "ui/ParkingLot/Public/CSVParser/CSVParser.h"

#include <CorvelGUIToolkit/TextConvert.h>

#include <QApplication>
#include <QStandardItemModel>

#include <csv.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct Reader {
    Rows rows;
    std::vector<std::string> row;
};

void OnField(void* data, std::size_t length, void* self)
{
    static_cast<Reader*>(self)->row.emplace_back(data ? static_cast<const char*>(data) : "", length);
}

void OnRow(int, void* self)
{
    auto* reader = static_cast<Reader*>(self);
    reader->rows.push_back(reader->row);
    reader->row.clear();
}

Rows ReadBack(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        std::abort();
    Reader reader;
    if (csv_parse(&parser, bytes.data(), bytes.size(), OnField, OnRow, &reader) != bytes.size())
        std::abort();
    if (csv_fini(&parser, OnField, OnRow, &reader) != 0)
        std::abort();
    csv_free(&parser);
    // Every row ends with CR LF and no field outside quotes.
    if (!bytes.empty() && bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
        std::abort();
    return reader.rows;
}

std::vector<std::string> Expected(const QStringList& cells, bool model)
{
    std::vector<std::string> fields;
    for (const QString& cell : cells)
        fields.push_back(CorvelGUIToolkit::ConvertFromUnicode(model ? ParkingLot::CCSVParser::ModelFieldValue(cell)
                                                                    : ParkingLot::CCSVParser::RowFieldValue(cell)));
    // A lone empty field is an empty line, which is skipped.
    if (fields.empty() || (fields.size() == 1 && fields.front().empty()))
        fields.clear();
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "csvparser_fuzz";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
    static const std::string path = [] {
        char name[] = "/tmp/csvparser_fuzz_XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0)
            std::abort();
        ::close(fd);
        return std::string(name);
    }();

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    std::vector<QStringList> rows;
    for (const QString& row : text.split(QChar(0x1E)))
        rows.push_back(row.split(QChar(0x1F)));

    ParkingLot::CCSVParser parser;
    if (!parser.Open(QString::fromStdString(path)))
        std::abort();
    std::vector<std::vector<std::string>> expected;
    for (const QStringList& cells : rows) {
        parser.AddRow(cells);
        const auto fields = Expected(cells, false);
        if (!fields.empty())
            expected.push_back(fields);
    }
    // The same texts as a one-column model: a header, then one row per text.
    QStandardItemModel model(0, 1);
    model.setHorizontalHeaderItem(0, new QStandardItem(rows.front().value(0)));
    const auto header = Expected({rows.front().value(0)}, false);
    if (!header.empty())
        expected.push_back(header);
    for (const QStringList& cells : rows) {
        for (const QString& cell : cells) {
            model.appendRow(new QStandardItem(cell));
            expected.push_back(Expected({cell}, true));
        }
    }
    parser.ExportModel(&model);
    if (!parser.Flush() || !parser.Close())
        std::abort();
    if (ReadBack(path) != expected)
        std::abort();
    return 0;
}

/*
 * Reads CSV bytes back through libcsv's callback parser. csv_parse calls OnField for each field
 * and OnRow at each row end, both given the Reader, which gathers fields and moves each finished
 * row into the caller's rows. csv_fini delivers a last row that lacks a terminator.
 */
#include "CsvReadBack.h"

#include <csv.h>

#include <fstream>
#include <iterator>

namespace lwtest {

namespace {

struct Reader {
    CsvRows* rows;
    std::vector<std::string> row;
};

void OnField(void* data, std::size_t length, void* self)
{
    auto* reader = static_cast<Reader*>(self);
    reader->row.emplace_back(data ? static_cast<const char*>(data) : "", length);
}

void OnRow(int, void* self)
{
    auto* reader = static_cast<Reader*>(self);
    reader->rows->push_back(reader->row);
    reader->row.clear();
}

} // namespace

bool ReadCsv(const std::string& bytes, CsvRows& rows)
{
    rows.clear();
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return false;
    Reader reader{&rows, {}};
    // csv_parse returns the number of bytes it consumed, and fewer than all means the strict
    // parser refused them.
    const bool parsed = csv_parse(&parser, bytes.data(), bytes.size(), OnField, OnRow, &reader) == bytes.size();
    const bool finished = csv_fini(&parser, OnField, OnRow, &reader) == 0;
    csv_free(&parser);
    return parsed && finished;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace lwtest

#pragma once

#include <string>
#include <vector>

namespace lwtest {

using CsvRows = std::vector<std::vector<std::string>>;

// Reads CSV bytes back with libcsv as a spreadsheet would: one vector of
// fields per row. False when the parser refuses the bytes.
bool ReadCsv(const std::string& bytes, CsvRows& rows);

std::string ReadFileBytes(const std::string& path);

} // namespace lwtest

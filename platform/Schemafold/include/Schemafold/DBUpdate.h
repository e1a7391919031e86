#pragma once

#include <string>

#define SCHEMAFOLD_API __attribute__((visibility("default")))

namespace Schemafold {

// Carries the data of an older local database into a newer, empty copy of the
// shipped schema: for every table that both files have, the new file's rows
// are replaced by the old file's rows, over the columns that both tables have
// (matched by name). The `Unit` table stays as the new file has it, so the
// result carries the new schema's identity and version. All or nothing: the
// copy runs in one transaction.
class SCHEMAFOLD_API CDBUpdate {
public:
    CDBUpdate();
    ~CDBUpdate();
    CDBUpdate(const CDBUpdate&) = delete;
    CDBUpdate& operator=(const CDBUpdate&) = delete;

    // Both paths UTF-8; both files must exist. The old file is only read.
    bool ImportData(const std::string& oldDatabase, const std::string& newDatabase);
    // Why the last ImportData failed; empty after a success.
    std::string GetLastErrorMsg() const;

private:
    std::string m_strLastError;
};

} // namespace Schemafold

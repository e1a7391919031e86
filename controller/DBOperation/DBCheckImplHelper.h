#pragma once

#include <QString>

#include <string>

namespace ParkingLot {

// Puts the local database in place before anything opens it: the live file of
// the program folder must exist and be at least as new as the shipped
// benchmark "maintain/<name>.benchmark"; an older file is upgraded by
// importing its rows into a fresh copy of the benchmark.
class CDBCheckImplHelper {
public:
    virtual ~CDBCheckImplHelper() = default;

    // Carries the rows of the old database into the new one (UTF-8 paths);
    // false with the reason in `error`.
    virtual bool ImportData(QString& error, const std::string& oldPathUtf8, const std::string& newPathUtf8) = 0;

    // The start-up check of the database file `fileName`; false with the
    // reason in `error`. A live file that cannot be read is kept aside as
    // "<name>.bad.<time stamp>" before the benchmark replaces it.
    bool CheckDatabase(QString& error, const std::string& fileName);

    // Copies a database chosen by the user into the maintenance folder as
    // `fileName`, provided it carries a valid version.
    bool ImportDatabaseFile(QString& error, const QString& sourcePath, const QString& fileName);
    // The same copy without the version test.
    bool CopyDatabaseFile(QString& error, const QString& sourcePath, const QString& fileName);
};

} // namespace ParkingLot

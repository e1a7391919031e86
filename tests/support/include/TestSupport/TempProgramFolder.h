#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>

class QTemporaryDir;

namespace lwtest {

// A fresh program folder for one test: LOTWARDEN_HOME points at it while the
// object lives; the folder is deleted and the old value restored afterwards.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    // With a trailing '/'.
    std::string path() const;
    QString qpath() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::optional<std::string> m_previous;
};

} // namespace lwtest

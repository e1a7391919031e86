#pragma once

#include <CorvelPlayWindow/controller/Playback/AbstractSearchFileController.h>

#include <memory>
#include <string>

namespace Rewindle {
class CSearchLabelFile;
}

namespace CorvelPlayWindow {

// The tags of a camera's record files: searched, inserted, renamed and
// deleted, with success and failure notices and operation-log entries. The
// changes need the camera of an earlier tag search. GUI thread.
class CSearchLabelFileController : public CAbstractSearchFileController {
    Q_OBJECT

public:
    explicit CSearchLabelFileController(QObject* parent = nullptr);
    ~CSearchLabelFileController() override;

    // The name is handed to the library unchanged; an empty list is refused.
    bool SearchLabelFiles(tessel::ICamera* camera, std::vector<Rewindle::CPlaybackFile*> files,
                          const std::string& name);
    // The new tag's index; all bits set on failure.
    uint InsertLabelFile(std::int64_t time, const std::string& name);
    bool ModifyLabelFile(uint index, const std::string& name);
    bool DeleteLabelFiles(uint index);

    tessel::ICamera* GetCamera() const { return m_pCamera; }

    void InterruptSearch() override;
    void ClearFiles() override;
    void ClearSearch() override;
    std::uint64_t CalculateTotalSizeByTime(std::int64_t begin, std::int64_t end) override;
    QString GetSearchFailedText() override;

Q_SIGNALS:
    void SignalInsertLabelFile(uint index);
    void SignalDeleteLabelFile(uint index);
    void SignalModifyLabelName(uint index, std::string name);

public Q_SLOTS:
    void OnSearchFileEvent(CorvelPlayWindow::CSearchFileEvent event);

private:
    QString CameraName() const;

    std::unique_ptr<Rewindle::CSearchLabelFile> m_pSearch;
};

} // namespace CorvelPlayWindow

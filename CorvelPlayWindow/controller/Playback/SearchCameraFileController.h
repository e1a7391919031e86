#pragma once

#include <CorvelPlayWindow/controller/Playback/AbstractSearchFileController.h>

#include <tessel/Types.h>

#include <memory>

namespace Rewindle {
class CSearchFileCamera;
}

namespace CorvelPlayWindow {

// The record files of one camera over a time span (record types 1, 2, 3, 4,
// 5, 8 and 20), and the locking of found files. GUI thread.
class CSearchCameraFileController : public CAbstractSearchFileController {
    Q_OBJECT

public:
    explicit CSearchCameraFileController(QObject* parent = nullptr);
    ~CSearchCameraFileController() override;

    // A refused request shows the message and also emits start, failed and
    // complete, so listeners see a finished search.
    bool SearchRecordFiles(tessel::ICamera* camera, std::int64_t begin, std::int64_t end);
    // A refused request only shows the message.
    bool SearchRecordFilesNoSignal(tessel::ICamera* camera, std::int64_t begin, std::int64_t end);
    // Whether a found file overlaps the span (false while searching).
    bool HasFileInTimeSpan(std::int64_t begin, std::int64_t end);
    // By index in the found files; the results come as locking events.
    bool LockRecordFile(const std::vector<uint>& fileIndexes);
    bool UnlockRecordFile(const std::vector<uint>& fileIndexes);

    tessel::ICamera* GetCamera() const { return m_pCamera; }
    tessel::CameraStruct GetCameraStruct() const { return m_cameraStruct; }
    std::int64_t GetSearchBeginTime() const { return m_nSearchBegin; }
    std::int64_t GetSearchEndTime() const { return m_nSearchEnd; }

    void InterruptSearch() override;
    void ClearFiles() override;
    void ClearSearch() override;
    std::uint64_t CalculateTotalSizeByTime(std::int64_t begin, std::int64_t end) override;
    QString GetSearchFailedText() override;

Q_SIGNALS:
    // Every locking event (kinds 5 to 14).
    void SignalRecordLockingEvent(CorvelPlayWindow::CSearchFileEvent event);

public Q_SLOTS:
    void OnSearchFileEvent(CorvelPlayWindow::CSearchFileEvent event);

private:
    bool Search(tessel::ICamera* camera, std::int64_t begin, std::int64_t end, bool signalRefusal);

    std::unique_ptr<Rewindle::CSearchFileCamera> m_pSearch;
    tessel::CameraStruct m_cameraStruct;
    std::int64_t m_nSearchBegin = -1;
    std::int64_t m_nSearchEnd = -1;
};

} // namespace CorvelPlayWindow

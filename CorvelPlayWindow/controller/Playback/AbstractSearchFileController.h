#pragma once

#include <CorvelPlayWindow/controller/Event/SearchFileEvent.h>

#include <Rewindle/SearchObserver.h>

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace Rewindle {
class CBaseSearchFile;
class CPlaybackFile;
} // namespace Rewindle

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

// What the record search and the tag search share: the library's
// notifications turned into search events on the GUI thread, whether a
// search runs, and the search's progress as plain signals (with a message
// when it fails). The subclass owns the library's search object. GUI thread.
class CAbstractSearchFileController : public QObject, public Rewindle::CSearchObserver {
    Q_OBJECT

public:
    explicit CAbstractSearchFileController(QObject* parent = nullptr);
    ~CAbstractSearchFileController() override;

    virtual void InterruptSearch() = 0;
    virtual void ClearFiles() = 0;
    // Empties `files`; false while searching or without a search object.
    // The files stay the library's (valid until the next search or clear).
    virtual bool GetFiles(std::vector<Rewindle::CPlaybackFile*>& files);
    // The same as copies the caller owns.
    virtual bool CopyFiles(std::vector<Rewindle::CPlaybackFile*>& files);
    virtual void ClearSearch() = 0;
    virtual std::uint64_t CalculateTotalSizeByTime(std::int64_t begin, std::int64_t end) = 0;
    virtual QString GetSearchFailedText() = 0;

    bool IsSearching() const { return m_bSearching; }

    // Library thread: handed to the GUI thread.
    void OnSearchNotify(const Rewindle::SearchNotify& notify) override;

Q_SIGNALS:
    void SignalAboutToClearSearch();
    void SignalClearSearch();
    void SignalSearchFileStart();
    void SignalSearchFileFailed();
    void SignalSearchFileSucc();
    void SignalSearchFileInterrupt();
    void SignalSearchFileComplete();
    // Every search event, on the GUI thread.
    void SignalSearchFileEvent(CorvelPlayWindow::CSearchFileEvent event);
    // The library's notification on its way to the GUI thread (this
    // controller's own connection; listeners take SignalSearchFileEvent).
    void SignalLibraryNotify(CorvelPlayWindow::CSearchFileEvent event);

public Q_SLOTS:
    void OnSearchFileEvent(CorvelPlayWindow::CSearchFileEvent event);

private Q_SLOTS:
    void OnLibraryNotify(CorvelPlayWindow::CSearchFileEvent event);

protected:
    QWidget* ParentWindow();
    // The common part of a refused request: the message with the thread's
    // last error.
    void ShowRefusal(const QString& resourceName, const QString& operation);

    bool m_bSearching = false;
    Rewindle::CBaseSearchFile* m_pSearchFile = nullptr;
    tessel::ICamera* m_pCamera = nullptr;
};

} // namespace CorvelPlayWindow

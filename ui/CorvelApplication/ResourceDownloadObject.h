#pragma once

#include "ui/CorvelApplication/DownloadResourceEvent.h"

#include <QObject>

#include <memory>

namespace ParkingLot {

class IResourceDownloadRun;
struct DownloadNotice;

// Runs one download of the site's resources on the GUI thread without
// blocking its events, turns the downloader's notices into a success flag
// and a splash percentage between low and high, and afterwards gathers the
// cameras no area claims in the area "Ungrouped".
class CResourceDownloadObject : public QObject {
    Q_OBJECT

public:
    CResourceDownloadObject(int low, int high, QObject* parent = nullptr);
    ~CResourceDownloadObject() override;

    // Runs one download and waits for its end; true on success. A call while
    // one runs answers true at once.
    bool DownloadResource();
    // The "Ungrouped" area of the cameras without area; false when it could
    // not be added.
    bool CreateSpecialGroup();

    bool IsRunning() const { return m_bRunning; }
    // The percentage a progress notice moves to (unsigned 32-bit arithmetic).
    static unsigned ProgressOf(int low, int high, unsigned position, unsigned count);

Q_SIGNALS:
    void SignalDownloadResourceState(const ParkingLot::CDownloadResourceEvent& event);
    void SignalDownloadProgress(int percent);

public Q_SLOTS:
    void OnDownloadResourceState(const ParkingLot::CDownloadResourceEvent& event);

private:
    // Downloader's thread: hands the notice over.
    void OnDownloadResource(const DownloadNotice& notice);

    bool m_bRunning = false;
    bool m_bSucceeded = false;
    int m_nLow;
    int m_nHigh;
    std::unique_ptr<IResourceDownloadRun> m_pDownloader;
};

} // namespace ParkingLot

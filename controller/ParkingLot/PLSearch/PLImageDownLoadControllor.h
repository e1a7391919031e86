#pragma once

#include "logical/ParkingLot/LPRDataCenter/ImageData.h"
#include "logical/ParkingLot/LPRDataCenter/ImageDownloader.h"
#include "logical/ParkingLot/LPRDataCenter/ImageDownloaderObserver.h"

#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>

#include <list>
#include <string>

Q_DECLARE_METATYPE(ParkingLot::CImageDownloaderObserver::Param)

namespace ParkingLot {

// A picture downloader behind a GUI-thread object: starts it on a list of
// URLs, remembers which URL arrived or failed, hands out the pictures and
// turns the downloader's notices into signals. The notices reach the GUI
// thread queued, never blocking the notification loop, and only those of
// the current job are passed on: a restarted job never sees the last one's.
class CPLImageDownLoadControllor : public QObject, public CImageDownloaderObserver {
    Q_OBJECT

public:
    explicit CPLImageDownLoadControllor(QObject* parent = nullptr);
    // Stops listening, then waits for the downloader's job to end.
    ~CPLImageDownLoadControllor() override;

    // Virtual so that tests can stand in for the picture servers.
    // Stops a running job, forgets its results and starts on these URLs;
    // returns at once, also while the stopped job still ends.
    virtual bool StartDownLoad(const std::list<std::string>& urls);
    // False at once for a URL that failed; otherwise the downloader's
    // answer (false while the picture is pending).
    virtual bool GetImage(ImageData& image, const std::string& url);
    virtual void StopDownLoad();
    // False while a job runs.
    bool ClearImages();
    // The job whose notices are passed on (GUI thread).
    int CurrentJob() const { return m_nJob; }

    // On the notification loop's thread: queues the notice to this object.
    void OnImageDownloaderState(const Param& param) override;

Q_SIGNALS:
    // On the GUI thread, for the current job only.
    void SignalUpdateImageDownLoaderState(ParkingLot::CImageDownloaderObserver::Param param);
    void SignalDownLoadFinished();
    void SignalUpdateImageDownLoaderStatePrivate(ParkingLot::CImageDownloaderObserver::Param param);

private Q_SLOTS:
    void OnUpdateImageDownLoaderState(ParkingLot::CImageDownloaderObserver::Param param);

private:
    CImageDownloader m_downloader;
    std::list<std::string> m_listUrls;
    int m_nJob = 0;
    QMutex m_mutexResults;
    QMap<QString, bool> m_mapResults;
};

} // namespace ParkingLot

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
// turns the downloader's notices into signals.
class CPLImageDownLoadControllor : public QObject, public CImageDownloaderObserver {
    Q_OBJECT

public:
    explicit CPLImageDownLoadControllor(QObject* parent = nullptr);
    // Stops listening, then waits for the downloader's job to end.
    ~CPLImageDownLoadControllor() override;

    // Virtual so that tests can stand in for the picture servers.
    // Stops a running job, forgets its results and starts on these URLs.
    virtual bool StartDownLoad(const std::list<std::string>& urls);
    // False at once for a URL that failed; otherwise the downloader's
    // answer (false while the picture is pending).
    virtual bool GetImage(ImageData& image, const std::string& url);
    virtual void StopDownLoad();
    // False while a job runs.
    bool ClearImages();

    void OnImageDownloaderState(const Param& param) override;

Q_SIGNALS:
    void SignalUpdateImageDownLoaderState(ParkingLot::CImageDownloaderObserver::Param param);
    void SignalDownLoadFinished();
    void SignalUpdateImageDownLoaderStatePrivate(ParkingLot::CImageDownloaderObserver::Param param);

private Q_SLOTS:
    void OnUpdateImageDownLoaderState(ParkingLot::CImageDownloaderObserver::Param param);

private:
    CImageDownloader m_downloader;
    std::list<std::string> m_listUrls;
    QMutex m_mutexResults; // written on the notification thread
    QMap<QString, bool> m_mapResults;
};

} // namespace ParkingLot

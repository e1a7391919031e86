/*
 * Wraps a picture downloader for the GUI thread. StartDownLoad empties the per-URL results and
 * records the downloader's current job number. The downloader's notices travel from its
 * notification thread to the GUI thread through a queued private signal, and the slot keeps only
 * those of the current job. Notices of state 1 or 2 mark the URL as arrived or failed in a map
 * that GetImage reads under the same mutex, and state 3 becomes SignalDownLoadFinished.
 */
#include "controller/ParkingLot/PLSearch/PLImageDownLoadControllor.h"

#include <QMutexLocker>

#include <vector>

namespace ParkingLot {

CPLImageDownLoadControllor::CPLImageDownLoadControllor(QObject* parent) : QObject(parent)
{
    // A queued connection copies its argument through the meta-type system, so Param must be
    // registered before the connect below.
    qRegisterMetaType<CImageDownloaderObserver::Param>("CImageDownloaderObserver::Param");
    m_downloader.AddObserver(this);
    // Queued: the notification loop that every subsystem shares never waits
    // for the GUI thread, which itself waits for that loop in places.
    connect(this, &CPLImageDownLoadControllor::SignalUpdateImageDownLoaderStatePrivate, this,
            &CPLImageDownLoadControllor::OnUpdateImageDownLoaderState, Qt::QueuedConnection);
}

CPLImageDownLoadControllor::~CPLImageDownLoadControllor()
{
    m_downloader.RemoveObserverAndWait(this);
}

bool CPLImageDownLoadControllor::StartDownLoad(const std::list<std::string>& urls)
{
    m_listUrls = urls;
    {
        QMutexLocker lock(&m_mutexResults);
        // Emptied before the new job starts, so GetImage never refuses a URL because of a failure
        // recorded in the old job.
        m_mapResults.clear();
    }
    const bool started = m_downloader.StartDownload(std::vector<std::string>(urls.begin(), urls.end()));
    // From here on the stopped job's notices still on their way are dropped.
    m_nJob = m_downloader.CurrentJob();
    return started;
}

bool CPLImageDownLoadControllor::GetImage(ImageData& image, const std::string& url)
{
    {
        QMutexLocker lock(&m_mutexResults);
        const auto found = m_mapResults.constFind(QString::fromStdString(url));
        // Only a recorded failure (value false) answers at once; an unknown URL or one that
        // arrived is passed to the downloader.
        if (found != m_mapResults.constEnd() && !found.value())
            return false;
    }
    return m_downloader.GetImage(image, url);
}

void CPLImageDownLoadControllor::StopDownLoad()
{
    m_downloader.StopDownload();
}

bool CPLImageDownLoadControllor::ClearImages()
{
    {
        QMutexLocker lock(&m_mutexResults);
        // The map is emptied even when ResetImageBuffers returns false because a job runs.
        m_mapResults.clear();
    }
    return m_downloader.ResetImageBuffers();
}

void CPLImageDownLoadControllor::OnImageDownloaderState(const Param& param)
{
    Q_EMIT SignalUpdateImageDownLoaderStatePrivate(param);
}

void CPLImageDownLoadControllor::OnUpdateImageDownLoaderState(CImageDownloaderObserver::Param param)
{
    // Example: once StartDownLoad has moved m_nJob from 4 to 5, a notice of job 4 that is still
    // queued ends here.
    if (param.nJob != m_nJob)
        return;
    switch (param.nState) {
    case 1:
    case 2: {
        {
            QMutexLocker lock(&m_mutexResults);
            // State 1 stores true (arrived) and state 2 stores false (failed); QMap::insert
            // replaces, so a repeated URL keeps its latest state.
            m_mapResults.insert(QString::fromStdString(param.strUrl), param.nState == 1);
        }
        Q_EMIT SignalUpdateImageDownLoaderState(param);
        break;
    }
    // State 3 ends the job; every other state is ignored.
    case 3:
        Q_EMIT SignalDownLoadFinished();
        break;
    default:
        break;
    }
}

} // namespace ParkingLot

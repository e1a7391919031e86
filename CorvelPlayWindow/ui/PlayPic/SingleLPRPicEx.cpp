#include <CorvelPlayWindow/ui/PlayPic/SingleLPRPicEx.h>

#include <CorvelGUIToolkit/SkinPicture.h>
#include <Plinth/Log.h>

#include <QResizeEvent>

namespace CorvelPlayWindow {

namespace {
const char kSingleLPRPicExLogger[] = "CorvelPlayWindow.SingleLPRPicEx";
constexpr int kPictureDownloaded = 1;
constexpr int kPictureFailed = 2;
} // namespace

CSingleLPRPicEx::CSingleLPRPicEx(QWidget* parent) : CorvelGUIToolkit::CLabel(parent)
{
    m_downloader.RegisterObserver(this);
    // The console holds another type under the short name: the full one.
    qRegisterMetaType<Platescope::CImageDownloaderObserver::Param>("Platescope::CImageDownloaderObserver::Param");
    connect(this, &CSingleLPRPicEx::SignalUpdateImageDownloaderState, this,
            &CSingleLPRPicEx::OnUpdateImageDownloaderState);
}

CSingleLPRPicEx::~CSingleLPRPicEx()
{
    // Returns once no notification runs: none reaches a half-destroyed label.
    m_downloader.UnregisterObserver(this);
}

void CSingleLPRPicEx::SetLPRInfo(const ::LPRDataStruct&, const std::string& url)
{
    m_nDownloadState = 0;
    m_image = Platescope::ImageItem();
    m_strUrl = url;
    if (url.empty()) {
        PLINTH_LOG_INFO(kSingleLPRPicExLogger, "CSingleLPRPicEx SetLPRInfo url is empty");
        return;
    }
    m_downloader.StartDownload({url}, this);
}

void CSingleLPRPicEx::UpdateImageDownloaderState(const Param& param)
{
    Q_EMIT SignalUpdateImageDownloaderState(param);
}

void CSingleLPRPicEx::OnUpdateImageDownloaderState(Platescope::CImageDownloaderObserver::Param param)
{
    if (param.requester != this)
        return;
    switch (param.state) {
    case 1:
        // A late notice of an earlier request shows what is held for the
        // current address.
        m_nDownloadState = m_downloader.GetImage(m_image, m_strUrl) ? kPictureDownloaded : kPictureFailed;
        ShowPicture();
        break;
    case 2:
        // Only the current address's failure: the picture shown may belong to
        // another vehicle, so the default picture takes its place.
        if (param.url != m_strUrl)
            break;
        m_nDownloadState = kPictureFailed;
        ShowPicture();
        break;
    default:
        break;
    }
}

void CSingleLPRPicEx::ShowPicture()
{
    QPixmap loaded;
    if (m_nDownloadState == kPictureDownloaded && m_image.data && m_image.size > 0)
        loaded.loadFromData(reinterpret_cast<const uchar*>(m_image.data), m_image.size);
    if (loaded.isNull())
        m_picture = CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/churukou_default.png"))
                        .scaled(width(), height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else
        m_picture = loaded.scaled(width(), height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!m_picture.isNull())
        setPixmap(m_picture.scaled(size(), Qt::IgnoreAspectRatio));
}

void CSingleLPRPicEx::resizeEvent(QResizeEvent* event)
{
    clear();
    if (!m_picture.isNull())
        setPixmap(m_picture.scaled(event->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    CorvelGUIToolkit::CLabel::resizeEvent(event);
}

} // namespace CorvelPlayWindow

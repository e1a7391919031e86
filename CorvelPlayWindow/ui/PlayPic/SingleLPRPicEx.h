#pragma once

#include <Platescope/logical/ImageDownloader.h>
#include <Platescope/logical/ImageDownloaderObserver.h>
#include <Platescope/logical/ImageItem.h>

#include <CorvelGUIToolkit/Label.h>

#include <QPixmap>

#include <string>

// The plug-in's plate record (in the global namespace there).
struct LPRDataStruct;

namespace CorvelPlayWindow {

// The vehicle picture a live pane shows in place of its video: fetched by
// address through the plug-in's downloader, shown stretched over the
// label; the default picture when the download fails or the bytes are no
// picture.
class CSingleLPRPicEx : public CorvelGUIToolkit::CLabel, public Platescope::CImageDownloaderObserver {
    Q_OBJECT

public:
    explicit CSingleLPRPicEx(QWidget* parent = nullptr);
    ~CSingleLPRPicEx() override;

    // The plate record is not read.
    void SetLPRInfo(const ::LPRDataStruct& plate, const std::string& url);

    // 0 nothing requested or pending, 1 picture available, 2 failed.
    int GetDownloadState() const { return m_nDownloadState; }
    const QPixmap& GetPicture() const { return m_picture; }

signals:
    void SignalUpdateImageDownloaderState(Platescope::CImageDownloaderObserver::Param param);

private slots:
    void OnUpdateImageDownloaderState(Platescope::CImageDownloaderObserver::Param param);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateImageDownloaderState(const Param& param) override;
    void ShowPicture();

    QPixmap m_picture;
    std::string m_strUrl;
    Platescope::CImageDownloader m_downloader;
    Platescope::ImageItem m_image;
    int m_nDownloadState = 0;
};

} // namespace CorvelPlayWindow

#pragma once

#include <tessel/IBaseObserver.h>

#include <QMetaType>

#include <string>

class QWidget;

namespace Platescope {

// Hears of a picture batch: its start, each picture downloaded or failed,
// its end. Called on the base library's notification loop.
class CImageDownloaderObserver : public tessel::IBaseObserver {
public:
    struct Param {
        int state = 1;       // 0 batch started, 1 one picture downloaded, 2 one failed, 3 batch finished
        int errorModule = 0; // 104 storage server, 107 HTTP, 1 no route left, else the last error's module
        int errorCode = 0;   // 0 or 200 delivered, -1, the HTTP result, or the last error's code
        std::string url;     // as requested; empty in states 0 and 3
        QWidget* requester = nullptr; // handed through untouched; null in states 0 and 3
    };

    ~CImageDownloaderObserver() override;
    virtual void UpdateImageDownloaderState(const Param& param) = 0;
};

} // namespace Platescope

Q_DECLARE_METATYPE(Platescope::CImageDownloaderObserver::Param)

#pragma once

#include <QObject>

namespace CorvelPlayWindow {

class CPlaybackRemoteEvent;

// Gets every playback event after the playback controller has handled it.
class CAbstractCameraPlaybackDelegate : public QObject {
    Q_OBJECT

public:
    explicit CAbstractCameraPlaybackDelegate(QObject* parent = nullptr);
    ~CAbstractCameraPlaybackDelegate() override;

    virtual void HandlePlaybackEvent(const CPlaybackRemoteEvent& event) = 0;
};

// Tells the operator when a playback has ended: "Playback complete." after
// one that showed pictures, the still-storing text after one that never
// started. GUI thread.
class CCameraPlaybackDelegate : public CAbstractCameraPlaybackDelegate {
    Q_OBJECT

public:
    explicit CCameraPlaybackDelegate(QObject* parent = nullptr);
    ~CCameraPlaybackDelegate() override;

    void HandlePlaybackEvent(const CPlaybackRemoteEvent& event) override;
    bool IsPlaybackRunning() const { return m_bPlaybackRunning; }

private:
    bool m_bPlaybackRunning = false;
};

} // namespace CorvelPlayWindow

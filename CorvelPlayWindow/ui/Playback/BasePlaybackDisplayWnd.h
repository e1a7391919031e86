#pragma once

#include <CorvelPlayWindow/controller/Event/PlaybackRemoteEvent.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuParam.h>
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayDisplayWnd.h>

#include <QPointer>
#include <QString>

#include <ctime>

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

class CBaseCameraPlaybackController;
class CInstantPlaybackController;
class CPlaybackMenuManager;

// What a host that plays several windows in step offers the windows: whether
// they play in step, ending that, and moving them all to one time.
class CSyncPlaybackCoordinator : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~CSyncPlaybackCoordinator() override;

    virtual bool IsSyncPlayback() = 0;
    virtual void StopSyncPlayback() = 0;
    virtual void SetSyncPlaybackTime(std::time_t time) = 0;
};

// The display window of a playback pane: the library renders into it, and
// every playback command of the pane's menu and tool bars is carried out
// here (OnBasePlaybackDisplayMenu) on the pane's playback controller. Tags
// and the tag editor belong to the plug-in build; in the console's the tag
// commands and slots do nothing.
class CBasePlaybackDisplayWnd : public CBasePlayDisplayWnd {
    Q_OBJECT

public:
    explicit CBasePlaybackDisplayWnd(QWidget* parent = nullptr);
    CBasePlaybackDisplayWnd(QWidget* playbackMenu, QWidget* parent);
    ~CBasePlaybackDisplayWnd() override;

    // The controller must be a CBaseCameraPlaybackController.
    void SetController(QObject* controller) override;
    virtual void SetPlaybackMenu(QWidget* menu);
    // A CSyncPlaybackCoordinator, or null.
    virtual void SetSyncPlaybackController(QObject* coordinator);

    CPlaybackMenuManager* GetPlaybackMenu() const;
    // The tag editor once the Edit Tag command made it (a CPlaybackEditTag).
    QWidget* GetEditTagDialog() const;

public Q_SLOTS:
    void OnBasePlaybackDisplayMenu(CorvelPlayWindow::PlaybackMenuParam param);
    void OnEditTagActionChanged();
    void OnAddCustomTag(const QString& time, const QString& name);
    void OnSetPlaybackTime(time_t time);

protected:
    void paintEvent(QPaintEvent* event) override;
    CBaseCameraPlaybackController* PlaybackController() const;

private:
    // False when the operator keeps synchronous playback for a camera that
    // cannot take part in it.
    bool PassSyncPlaybackCheck(CBaseCameraPlaybackController* controller);
    void Play(CBaseCameraPlaybackController* controller);
    void ReversePlay(CBaseCameraPlaybackController* controller);
    void Snapshot(CBaseCameraPlaybackController* controller, bool print);
    void InsertTag(std::time_t time, const QString& name);
    void AddCustomTag(CBaseCameraPlaybackController* controller);
    void ShowEditTag();

    QPointer<CPlaybackMenuManager> m_pPlaybackMenu;
    QPointer<QWidget> m_pEditTag;
    QPointer<CSyncPlaybackCoordinator> m_pSyncCoordinator;
    QMetaObject::Connection m_menuConnection;
    QMetaObject::Connection m_editTagActionConnection;
};

} // namespace CorvelPlayWindow

#pragma once

#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>

#include <Datawick/VoiceTalkEvent.h>
#include <Livewell/PreviewObserver.h>
#include <Mediafen/DrawFun.h>
#include <Mediafen/Sharp.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLiveViewControllerPlugin;
class CLiveViewMenuMgr;
class QWidget;

namespace Livewell {
class CPreviewICamera;
}

namespace tessel {
class ICamera;
struct CameraStruct;
} // namespace tessel

namespace CorvelPlayWindow {
class CPreviewCycleWrapper;
}

// The non-visual half of one live pane: the live-view library's preview of
// the pane's display window and its camera cycle. It starts and stops the
// preview, switches the stream type, records and finishes the recorded
// files, takes and prints snapshots, opens sound, talks to the camera,
// cycles cameras, and keeps the pane's context menu in step. The library's
// notifications come on its thread and are handled on the GUI thread;
// everything else runs on the GUI thread.
class CLiveViewController : public QObject, public Livewell::CPreviewObserver {
    Q_OBJECT

public:
    enum CycleState {
        CycleStopped = 0,
        Cycling = 1,
        CyclePaused = 2,
    };
    Q_ENUM(CycleState)

    // pane: the live pane (Qt parent, and parent of every notice); the
    // display window receives the picture. The menu and the camera source may
    // be null; none of the three is owned.
    CLiveViewController(QObject* pane, QWidget* displayWindow, CLiveViewMenuMgr* menu,
                        CLiveViewControllerPlugin* cameraSource);
    ~CLiveViewController() override;

    bool StartPreview(const tessel::CameraStruct& camera, int streamType, unsigned cycleIndex);
    void StopPreview();
    // The host removed the camera: stop showing it, drop it from the cycle.
    void StopPreviewOfCamera(const tessel::CameraStruct& camera);
    bool IsPreview();
    bool IsReconnecting() const;
    Livewell::CPreviewICamera* GetPreviewObject() const;
    tessel::ICamera* GetPreviewCamera();
    CorvelPlayWindow::CPreviewCycleWrapper* GetPreviewCycleWrapper() const;

    bool SetStreamType(int streamType);
    int GetStreamType();

    bool StartRecord();
    bool StopRecord();
    bool IsRecording();
    int GetRecordState();

    bool Snapshot();
    bool Snapshot(tessel::ICamera* camera);
    bool PrintSnapshot();

    bool OpenSound();
    bool CloseSound();
    bool IsOpenSound();
    bool SetVolume(unsigned short volume);
    unsigned short GetVolume();

    bool Display(bool show);
    bool GetPictureSize(unsigned& width, unsigned& height);
    bool RefreshPlay();
    bool SetDisplayRegion(float left, float top, float right, float bottom);
    void ClearAllBuffer();
    bool RegisterDrawFun(Mediafen::DrawFun callback, std::intptr_t user);

    // deviceTalk: with the camera's device; else IP talk with the camera.
    bool StartVoiceTalk(bool deviceTalk);

    bool StartCycle(const std::vector<tessel::CameraStruct>& cameras, int streamType, unsigned cycleSeconds,
                    int value1, int value2);
    void StopCycle();
    bool PauseCycle(bool pause);
    bool IsCycle() const;
    bool IsCyclePaused() const;
    bool InsertCycleCamera(const tessel::CameraStruct& camera, unsigned position);
    bool TemporaryPreview(const tessel::CameraStruct& camera, int streamType);
    bool IsCameraInCycle(const tessel::CameraStruct& camera);
    void GetCycleInfo(QList<tessel::ICamera*>& cameras, int& value1, int& value2);

    void SetPOSList(QList<QString> names, int checkedIndex);
    void SetCheckedPOS(int index);
    void SetPOSTransactionState(bool shown);
    void SetPOSTransactionVisible(bool visible);

    // A record file the library closed (kind 8): renamed with its times, a
    // first picture beside it, logged and shown.
    void SetRecordFinishFileState(const CorvelPlayWindow::CLiveViewEvent& event);

    // Library thread.
    void OnPreviewNotify(const Livewell::PreviewNotify& notify) override;

Q_SIGNALS:
    // Every preview notification passed on (emitted on the library's thread).
    void SignalUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event);
    void SignalUpdateCycleState(CLiveViewController::CycleState state);
    // A preview failed to start.
    void SignalCloseLiveView();
    void SignalUpdateVoiceTalkStateAA(bool talking);

public Q_SLOTS:
    void OnUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event);
    void OnUpdateVoiceTalkState(Datawick::CVoiceTalkEvent event, bool talking);
    void OnUpdateIPVoiceTalkState(Datawick::CVoiceTalkEvent event, bool talking);
    void OnRecordSpaceNotEnough();
    void OnDrawDigitalZoom(QVector<Mediafen::Sharp> shapes);

private:
    tessel::ICamera* FindCamera(const tessel::CameraStruct& record) const;
    // The camera's name for the operator.
    static QString NameOf(tessel::ICamera* camera);
    void UpdateMenuForStartedPreview(tessel::ICamera* camera);
    void UpdateMenuForStoppedPreview();
    void UpdateRecordAction();
    // Whether the voice-talk report is about the camera previewed here.
    bool IsReportOfPreviewCamera(const Datawick::CVoiceTalkEvent& event);
    // Stops a recording still running and finishes its file.
    void FinishRunningRecording();
    // Finishes a closed record file off the GUI thread: its records follow
    // whatever becomes of the controller; the controller's own part (the
    // next file's start, the notice) only while it lives (null: gone).
    static void FinishRecordFile(const std::string& path, const tessel::CameraStruct& record,
                                 std::int64_t recordStart, CLiveViewController* controller);

    QPointer<QWidget> m_pPane;
    QPointer<QWidget> m_pDisplayWindow;
    // The window the library paints into: the display window itself
    // (guarded: a window gone is refused by the library, never touched).
    QPointer<QWidget> m_pWindowHandle;
    std::unique_ptr<Livewell::CPreviewICamera> m_pPreview;
    std::unique_ptr<CorvelPlayWindow::CPreviewCycleWrapper> m_pCycle;
    // Set on the library's thread, cleared on either (atomic).
    std::atomic<bool> m_bReconnecting{false};
    QPointer<CLiveViewMenuMgr> m_pMenu;
    CLiveViewControllerPlugin* m_pCameraSource = nullptr;
    std::int64_t m_nRecordStartTime = 0;
    int m_nCycleValue1 = -1;
    int m_nCycleValue2 = 0;
};

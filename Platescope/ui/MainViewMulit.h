#pragma once

#include "Platescope/logical/LPRDataListener.h"
#include "Platescope/logical/LPRDataStruct.h"
#include "Platescope/logical/VehicleImage.h"

#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>
#include <tessel/IAbstractWidget.h>
#include <tessel/Types.h>

#include <QFrame>
#include <QList>
#include <QModelIndex>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class CLiveViewControllerPlugin;
class CStreamPlayWindow;
class QAbstractItemView;

namespace CorvelGUIToolkit {
class CAction;
class CWidgetLayoutMgr;
} // namespace CorvelGUIToolkit

namespace tessel {
class ICamera;
}

namespace Ui {
class CMainViewMulitClass;
}

namespace Platescope {

class CLPRRealTimeWidget;
class CMWController;
class CMainViewController;
class CMainViewLogicModel;
class CSelectCutNum;

// The plug-in's live-view page: the grid of live panes (the view
// container's, laid out here), the tool bar under it and, right of the
// grid, one plate list of every camera shown. A camera double-clicked in
// the tree or dropped on a pane is subscribed at the event server (when no
// pane shows it yet) and started; its plate records then go to the list of
// every pane that shows it and to the page's own list. The page's host
// operations map onto the host interface by position as the module page's
// do (Activate = EnsureContent, IsWorking = IsBusy, StopWorking = StopWork,
// GetWorkingText = GetBusyText, PrepareQuit = StopWorkAndClearData). GUI
// thread, except the two listener calls, which only queue their record.
class CMainViewMulit : public QFrame, public tessel::IAbstractWidget, public CLPRDataListener {
    Q_OBJECT

public:
    explicit CMainViewMulit(QWidget* parent = nullptr);
    ~CMainViewMulit() override;

    void SetLogicModel(CMainViewLogicModel* model);
    // A null hook keeps the one set before.
    void SetLiveViewControllerPlugin(CLiveViewControllerPlugin* hook);
    // The tree whose double clicks and drags start cameras (not null).
    void SetLogicTree(QAbstractItemView* tree);
    void SetPlayWindows(const QList<CStreamPlayWindow*>& panes);
    // Subscribes (or ends) the plate records of the cameras with these index
    // codes at the event server; false for an empty list or a refusal.
    bool SubscribeLPR(const std::vector<std::string>& keys, bool subscribe, std::vector<std::string>& failedKeys);
    // The same for one camera, off the GUI thread after the plate module's
    // earlier requests; a refusal shows `failedNotice` (nothing when empty),
    // then SignalLPRSubscribed tells the outcome.
    void PostSubscribeLPR(const std::string& key, bool subscribe, const QString& failedNotice);
    // Subscribes the camera when no pane shows it yet, then starts it in
    // the pane through the area's stream media server.
    bool StartLiveViewInWindow(tessel::ICamera* camera, CStreamPlayWindow* pane, tessel::ID areaId,
                               tessel::ID smsId);

    // The view container's mark; nothing else reads it.
    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }

    QString GetKey() override;
    QString GetTitle() override;
    QString GetDescription() override;
    QPixmap GetControlPanelIcon() override;
    QString GetNavigationText() override;
    QPixmap GetNavigationIcon() override;
    QString GetMenuText() override;
    QPixmap GetMenuIcon() override;
    QWidget* GetWidget() override;
    void OnViewsStarted() override;
    bool EnsureContent() override;
    void NotifyContent() override;
    void UpdateAfterSwitchUser() override;
    bool IsBusy() override;
    void StopWork() override;
    void ClearData() override;
    QString GetBusyText() override;
    void StopWorkAndClearData() override;
    bool IsAvailable() const { return true; }

    // The plate data centre's thread.
    void OnLPRData(CLPRData* data) override;
    void OnLPRImage(const VehicleImage& image) override;

    // Parts for the view container and tests.
    CMWController* GetGridController() const { return m_pGrid; }
    CMainViewController* GetController() const { return m_pController; }
    CLPRRealTimeWidget* GetPageLPRList() const;
    CSelectCutNum* GetCutPicker() const { return m_pSelectCutNum; }
    CorvelGUIToolkit::CAction* GetFullScreenAction() const { return m_pFullScreenAction; }
    void SetFullScreen(bool on);

Q_SIGNALS:
    void SignalLPRDataCallBack(const LPRDataStruct& data);
    void SignalLPRImageCallBack(VehicleImage image);

public Q_SLOTS:
    void OnLogicTreeDoubleClicked(const QModelIndex& index);
    void OnStartCameraLiveView(tessel::ID cameraId, int windowIndex, tessel::ID areaId, tessel::ID smsId);
    void OnStopPreviewBtnClicked();
    void OnVolumeChanged(int value);
    void OnOpenVoice(bool on);
    void OnUpdateSoundState();
    void OnUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event);
    void OnFullScreenBtnClicked();
    void OnFullScreenActionTriggered();
    void OnCutMoreBtnClicked();
    void OnCutMoreBtnMouseEnter();
    void OnCutMoreBtnMouseLeave();
    void OnCutBtnNumClicked(int splitType);
    void OnUpdatePlayWindowLayoutType(int windowCount);
    void OnUpdatePlayWindowStreamType(int windowIndex);
    void OnExangePlayWindow(int from, int to);
    // Camera id first, area id second.
    void OnUpdateGroupTreeSelectedCamera(tessel::ID cameraId, tessel::ID areaId);
    void OnGroupMenuShowState(tessel::ID cameraId);
    void OnLPRDataCallBack(const LPRDataStruct& data);
    void OnLPRImageCallBack(VehicleImage image);
    void OnPlateSelected(tessel::ID cameraId);

signals:
    void SignalLPRSubscribed(bool subscribe, bool done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateSoundControls();
    tessel::ICamera* FindCamera(tessel::ID cameraId) const;

    std::unique_ptr<Ui::CMainViewMulitClass> m_pUi;
    QPointer<QAbstractItemView> m_pTree;
    CMainViewLogicModel* m_pLogicModel = nullptr;
    CSelectCutNum* m_pSelectCutNum = nullptr;
    CorvelGUIToolkit::CWidgetLayoutMgr* m_pLayoutMgr = nullptr;
    CMWController* m_pGrid = nullptr;
    CMainViewController* m_pController = nullptr;
    CorvelGUIToolkit::CAction* m_pFullScreenAction = nullptr;
    CLiveViewControllerPlugin* m_pLiveViewPlugin = nullptr;
    bool m_bActive = false;
    bool m_bListening = false;
};

} // namespace Platescope

#pragma once

#include <CorvelGUIToolkit/ObjectSingleton.h>
#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>
#include <tessel/Types.h>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <string>
#include <vector>

class CStreamPlayWindow;
class QWidget;

namespace tessel {
class ICamera;
class ICmsManager;
class IUserManager;
} // namespace tessel

namespace Platescope {

class CLPRRealTimeWidget;
class CLicensePlateLiveViewPlugin;
class CMainViewLogicModel;
class CMainViewMulit;
class CSingleLicensePlateWidget;

// The owner of the plug-in's live-view machinery, made by the UI object
// before the module page: the plug-in's settings, the camera model, the
// camera look-up hook, the live view with its sixteen panes (each with its
// own plate list laid over it), and what follows their events: the tree's
// camera icons, the end of a camera's plate subscription once no pane shows
// it, every preview stopped when memory runs short, and the tiles of a
// plate that a vehicle-list alarm names lit. GUI thread only.
class CMainViewContainer : public QObject, public CorvelGUIToolkit::CObjectSingleton<CMainViewContainer> {
    Q_OBJECT

public:
    static constexpr int kPaneCount = 16;

    explicit CMainViewContainer(QObject* parent = nullptr);
    ~CMainViewContainer() override;

    // Builds what the container holds; once until Uninit. The user manager
    // is not used.
    void Init(tessel::ICmsManager* cmsManager, tessel::IUserManager* userManager, QObject* parent);
    // Lets the live view and the hook go; the camera model stays.
    void Uninit();
    bool IsInited() const { return m_bInited; }

    // The live view; null until Init and after Uninit.
    QWidget* GetMainView() const;
    CMainViewMulit* GetMainViewPage() const;
    // Marks the live view active and answers it (null without one).
    QWidget* ActivateMainView();
    // False for a null caller.
    bool DeactivateMainView(QObject* caller);
    // The camera model behind the tree (kept from the first Init on; a new
    // one after Uninit and Init) and the camera look-up hook of the panes
    // (null when not inited).
    CMainViewLogicModel* GetLogicModel() const { return m_pLogicModel; }
    CLicensePlateLiveViewPlugin* GetLiveViewPlugin() const { return m_pLiveViewPlugin; }
    CStreamPlayWindow* GetPlayWindow(int index) const;
    CLPRRealTimeWidget* GetRealTimeWidget(int index) const;

    // Whether some pane shows this very camera live; false for null or an
    // unbound camera.
    bool IsCameraPreviewing(tessel::ICamera* camera) const;
    // Appends, in pane order, the panes that show the camera live; leaves
    // the vector as it is for an invalid camera.
    void GetPreviewWindows(std::vector<CStreamPlayWindow*>& panes, tessel::ICamera* camera) const;
    // The tiles of the record in the panes' lists, in pane order (emptied first).
    void GetPlateWidgetsByID(std::vector<CSingleLicensePlateWidget*>& tiles, const std::string& recordId) const;
    // The first entry of the pane becomes null.
    void RemovePlayWindow(CStreamPlayWindow* pane);
    // The camera's tree icon: playing while a pane shows it.
    void UpdateCameraState(tessel::ICamera* camera);
    void StopAllPreview();

public Q_SLOTS:
    // Camera id first, central server second, as the model reports them.
    void OnCameraStateChanged(tessel::ID cameraId, tessel::ID cmsId);
    void OnScaleTypeChanged();
    void OnEnablePlayWindowToolBarChanged(bool enable);
    void OnUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event);
    void OnMemoryNotEnough();
    // A vehicle-list alarm about a plate (record id, list name, list colour)
    // from the UI data library: the plate tiles showing that record are
    // marked. Nothing unless the list has three entries, the first and the
    // third not empty.
    void OnDealPlatePicHighLight(QStringList& listNotifyInfo);

private:
    bool m_bInited = false;
    QPointer<CMainViewMulit> m_pMainView;
    std::array<CStreamPlayWindow*, kPaneCount> m_pPlayWindows{};
    std::array<CLPRRealTimeWidget*, kPaneCount> m_pRealTimeWidgets{};
    CMainViewLogicModel* m_pLogicModel = nullptr;
    CLicensePlateLiveViewPlugin* m_pLiveViewPlugin = nullptr;
};

} // namespace Platescope

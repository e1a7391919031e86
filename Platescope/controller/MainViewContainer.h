#pragma once

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <QObject>
#include <QStringList>

class QWidget;

namespace tessel {
class ICmsManager;
class IUserManager;
} // namespace tessel

namespace Platescope {

class CLicensePlateLiveViewPlugin;
class CMainViewLogicModel;

// The owner of the plug-in's live-view machinery, made by the UI object
// before the module page. So far it loads the plug-in's settings and builds
// the camera model and the camera look-up hook; the live view with its
// sixteen panes and their plate lists join it with the live view. GUI
// thread only.
class CMainViewContainer : public QObject, public CorvelGUIToolkit::CObjectSingleton<CMainViewContainer> {
    Q_OBJECT

public:
    explicit CMainViewContainer(QObject* parent = nullptr);
    ~CMainViewContainer() override;

    // Builds what the container holds; once until Uninit. The user manager
    // is not used.
    void Init(tessel::ICmsManager* cmsManager, tessel::IUserManager* userManager, QObject* parent);
    void Uninit();
    bool IsInited() const { return m_bInited; }

    // The live view; null until the live view is built.
    QWidget* GetMainView() const;
    // The camera model behind the tree (kept from the first Init on; a new
    // one after Uninit and Init) and the camera look-up hook of the panes
    // (null when not inited).
    CMainViewLogicModel* GetLogicModel() const { return m_pLogicModel; }
    CLicensePlateLiveViewPlugin* GetLiveViewPlugin() const { return m_pLiveViewPlugin; }

public Q_SLOTS:
    // A vehicle-list alarm about a plate (record id, list name, list colour)
    // from the UI data library: the plate tiles showing that record are
    // marked. Nothing unless the list has three entries, the first and the
    // third not empty.
    void OnDealPlatePicHighLight(QStringList& listNotifyInfo);

private:
    bool m_bInited = false;
    CMainViewLogicModel* m_pLogicModel = nullptr;
    CLicensePlateLiveViewPlugin* m_pLiveViewPlugin = nullptr;
};

} // namespace Platescope

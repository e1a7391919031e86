#pragma once

#include "ui/MainWindow/CorvelString.h"

#include <QtSingleApplication/QtSingleApplication.h>

#include <QList>
#include <QPointer>
#include <QRect>

#include <chrono>

namespace ParkingLot {

class CInitLogicalObject;
class CStartUpObject;
class CInitGuiObject;
class CInitAfterDownloadResourceObject;

// The console's application object: Init runs the start-up from the
// settings file to a logged-in operator with the site downloaded, UnInit
// takes it down again (also after a partial start-up).
class CCorvelApplication : public SharedTools::QtSingleApplication, public CCorvelString {
    Q_OBJECT

public:
    CCorvelApplication(const QString& id, int& argc, char** argv);
    ~CCorvelApplication() override;

    bool Init();
    void UnInit();
    bool InitUiPreLogin();

    // The quit waits for no peer: the device SDK ends its waits for devices
    // at once, and transfers to the central server get a short grace (the
    // log-out at exit goes out when the server answers). At the start of
    // UnInit, and at once when a signal asks for the quit.
    static void LetGoOfPeers();
    // A quit's first step when it comes from outside the main loop's work
    // (a signal, the operator's confirmed close): the device log-ins still
    // waited for are given up, so their waits end at once, and the peers
    // are let go.
    static void GiveUpWaits();
    // How long the quit lets the work loops finish what was asked of them
    // (8 s; tests shorten it). Zero or less: the 8 s again.
    static void SetWorkLoopDrainBound(std::chrono::milliseconds bound);

    bool notify(QObject* receiver, QEvent* event) override;

    // Whether a desktop of these screens passes the 1280*800 check.
    static bool ResolutionFits(const QList<QRect>& screens);

    CInitLogicalObject* GetInitLogicalObject() const;
    CStartUpObject* GetStartUpObject() const;
    CInitGuiObject* GetInitGuiObject() const;
    CInitAfterDownloadResourceObject* GetInitAfterDownloadObject() const;

public Q_SLOTS:
    // The operator's confirmed close: GiveUpWaits, then every event loop
    // ends (a wait's own loop included), as a signal's quit does.
    void QuitWithoutWaiting();
    void OnLastWindowClosed();
    void OnAboutToQuit();
    void OnDownloadProgress(int percent);

protected:
    // F1 asks for the help document (the window manager owns Alt+F4 here).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitConfig();
    void LoadSkin();
    void LoadStyle();
    void LoadLanguage();
    bool CheckResolution();
    void StartMessageLoops();
    // Lets the work loops finish what was asked of them (bounded), stops
    // them and takes their results. Before the logical layer goes.
    void DrainWorkLoops();
    void StopMessageLoops();
    bool InitDatabase();
    bool InitLogical();
    void UnInitLogical();
    bool ShowLogin();
    bool DownloadResource(int low, int high);
    bool InitAfterDownloadResource();
    void UnInitAfterDownloadResource();
    void InitPlugins(int low, int high);
    void UnInitPlugins();
    void InitGui();
    void UnInitGui();
    void ShowBox(const QString& text);

    QPointer<CInitLogicalObject> m_pInitLogicalObject;
    QPointer<CStartUpObject> m_pStartUpObject;
    QPointer<CInitGuiObject> m_pInitGuiObject;
    QPointer<CInitAfterDownloadResourceObject> m_pInitAfterDownloadObject;
    bool m_bUnInitDone = false;
};

} // namespace ParkingLot

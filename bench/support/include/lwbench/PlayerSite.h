#pragma once

// What the player benchmarks stand on: a host that grants every right and
// shows nothing, and the test site's cameras for the live view.

#include <CorvelPlayWindow/controller/LiveView/LiveViewControllerPlugin.h>
#include <Datawick/ClientServiceProvider.h>
#include <sitesim/tessel/SiteTessel.h>
#include <tessel/ICamera.h>

#include <QString>

#include <string>

namespace lwbench {

// Every right granted; nothing shown.
class CGrantingHost : public Datawick::CClientServiceProvider {
public:
    bool CheckCameraOperRight(int, unsigned, const std::string&, QWidget*, int) override { return true; }
    void ShowInfoAtRightBottomANDAddEvent(const QString&, QWidget*) override {}
    void ShowLastErrorInfo(const QString&, const QString&, const QString&, QWidget*) override {}
};

// The live view's cameras, straight from the test site.
class CSiteCameras : public CLiveViewControllerPlugin {
public:
    explicit CSiteCameras(sitesim::CSiteTessel& site) : m_site(site) {}
    tessel::ICamera* GetCamera(int cameraId, int) override { return m_site.Camera(cameraId); }

private:
    sitesim::CSiteTessel& m_site;
};

} // namespace lwbench

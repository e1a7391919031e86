#pragma once

// What the live-view controller's tests put around it: the test site with
// video, a camera source over the site as the console would have downloaded
// it (a camera's abilities can be varied without restarting the site), a
// pane with its display window painted by the library, and the controller's
// notifications as they reach the pane.

#include "MediaTestSite.h"

#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>
#include <CorvelPlayWindow/controller/LiveView/LiveViewController.h>
#include <CorvelPlayWindow/controller/LiveView/LiveViewControllerPlugin.h>

#include <Livewell/PreviewICamera.h>
#include <Mediafen/LibraryDrawing.h>
#include <TestSupport/EventLoops.h>
#include <sitesim/tessel/SiteTessel.h>
#include <tessel/ICamera.h>

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace lwtest {

// The cameras of one or more views of the site, by camera id; the CMS id is
// checked against the camera's own.
class CSiteCameraSource : public CLiveViewControllerPlugin {
public:
    tessel::ICamera* GetCamera(int cameraId, int cmsId) override
    {
        const auto it = cameras.find(cameraId);
        if (it == cameras.end() || !it->second || it->second->GetCmsId() != cmsId)
            return nullptr;
        return it->second;
    }
    std::map<int, tessel::ICamera*> cameras;
};

class CLiveViewSite {
public:
    explicit CLiveViewSite(int cameras = 4) : site(cameras)
    {
        for (int id = 1; id <= cameras; ++id)
            source.cameras[id] = site.Camera(id);
        pane.resize(320, 180);
        display = new QWidget(&pane);
        display->setObjectName(QStringLiteral("display"));
        display->resize(320, 180);
        Mediafen::SetLibraryDrawing(display, true);
    }

    // Another view of the site in which `edit` changed the description (the
    // site's peers stay as they run); its cameras replace the source's.
    sitesim::CSiteTessel& Variant(const std::function<void(sitesim::SiteDescription&)>& edit)
    {
        sitesim::SiteDescription description = site.Description();
        edit(description);
        variants.push_back(std::make_unique<sitesim::CSiteTessel>(description));
        for (const sitesim::SiteCamera& camera : description.cameras)
            source.cameras[camera.id] = variants.back()->Camera(camera.id);
        return *variants.back();
    }

    tessel::CameraStruct Record(int cameraId)
    {
        tessel::ICamera* camera = source.cameras.count(cameraId) ? source.cameras[cameraId] : nullptr;
        return camera ? camera->GetCameraStruct() : tessel::CameraStruct();
    }

    MediaTestSite site;
    CSiteCameraSource source;
    std::vector<std::unique_ptr<sitesim::CSiteTessel>> variants;
    QWidget pane;
    QWidget* display = nullptr;
};

// The controller's notifications as the pane receives them (GUI thread).
class CEventLog {
public:
    explicit CEventLog(CLiveViewController& controller)
    {
        QObject::connect(&controller, &CLiveViewController::SignalUpdateLiveViewState, &m_context,
                         [this](const CorvelPlayWindow::CLiveViewEvent& event) { events.push_back(event); });
        QObject::connect(&controller, &CLiveViewController::SignalUpdateCycleState, &m_context,
                         [this](CLiveViewController::CycleState state) { cycleStates.push_back(state); });
    }
    bool WaitKind(int kind, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return WaitUntil([&] { return Count(kind) > 0; }, timeout);
    }
    int Count(int kind) const
    {
        int count = 0;
        for (const CorvelPlayWindow::CLiveViewEvent& event : events)
            count += event.GetEventType() == kind ? 1 : 0;
        return count;
    }
    const CorvelPlayWindow::CLiveViewEvent* Find(int kind) const
    {
        for (const CorvelPlayWindow::CLiveViewEvent& event : events)
            if (event.GetEventType() == kind)
                return &event;
        return nullptr;
    }

    std::vector<CorvelPlayWindow::CLiveViewEvent> events;
    std::vector<CLiveViewController::CycleState> cycleStates;

private:
    QObject m_context;
};

} // namespace lwtest

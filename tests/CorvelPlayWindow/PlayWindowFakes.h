#pragma once

// Small stand-ins the component's tests put around frames and display
// windows: a controller that records what a window asks of it, a menu that
// records the zoom state, a stream frame that says whether it plays, and a
// hook that records the assertions reported.

#include <CorvelPlayWindow/controller/Playback/AbstractPlaybackController.h>
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWndMenu.h>
#include <CorvelPlayWindow/ui/PlayWnd/BaseStreamPlayWnd.h>

#include <CorvelGUIToolkit/Cursor.h>

#include <Plinth/Assert.h>

#include <QRectF>
#include <QStringList>

#include <vector>

namespace lwtest {

class CFakeController : public CorvelPlayWindow::CAbstractPlaybackController {
public:
    struct Registration {
        Mediafen::DrawFun fun;
        std::intptr_t user;
    };
    int GetPort() override { return 3; }
    bool RegisterDrawFun(Mediafen::DrawFun fun, std::intptr_t user, unsigned) override
    {
        registrations.push_back({fun, user});
        return true;
    }
    bool SetDisplayRegion(float left, float top, float right, float bottom) override
    {
        regions.push_back(QRectF(QPointF(left, top), QPointF(right, bottom)));
        return acceptRegions || (left == -1 && top == -1 && right == -1 && bottom == -1);
    }

    std::vector<Registration> registrations;
    std::vector<QRectF> regions;
    bool acceptRegions = true;
};

class CFakeMenu : public CorvelPlayWindow::CBasePlayWndMenu {
public:
    explicit CFakeMenu(QWidget* parent) : CBasePlayWndMenu(parent) {}
    void SetDigitalZoomState(bool zoomOn) override { zoomStates.push_back(zoomOn); }
    std::vector<bool> zoomStates;
};

class CTestStreamWnd : public CorvelPlayWindow::CBaseStreamPlayWnd {
public:
    using CBaseStreamPlayWnd::CBaseStreamPlayWnd;
    bool IsPlaying() override { return playing; }
    bool playing = false;
};

// A cursor the test moves (global coordinates); Qt's again when it goes.
class CScopedCursor {
public:
    CScopedCursor() { m_previous = CorvelGUIToolkit::SetCursorSource([this] { return pos; }); }
    ~CScopedCursor() { CorvelGUIToolkit::SetCursorSource(m_previous); }
    QPoint pos;

private:
    CorvelGUIToolkit::CursorSource m_previous;
};

// The expressions of the assertions reported while it lives.
class CAssertRecorder {
public:
    CAssertRecorder()
    {
        m_previous = Plinth::AssertEx::SetReportHook(
            [this](const char* expression, const char*, int) { expressions << QString::fromUtf8(expression); });
    }
    ~CAssertRecorder() { Plinth::AssertEx::SetReportHook(m_previous); }
    QStringList expressions;

private:
    Plinth::AssertEx::ReportHook m_previous;
};

} // namespace lwtest

#pragma once

#include <QFrame>

#include <memory>

namespace Ui {
class CPTZControlClass;
class CPTZAddPatrolPath;
} // namespace Ui

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

// The side panel from which an operator steers one pan-tilt-zoom camera:
// direction pad, zoom, focus and iris, speed, switches, the lock strip and
// the preset, patrol and pattern tabs. This base builds the form and names
// what a pane asks of any panel.
class CBasePTZControlWnd : public QFrame {
    Q_OBJECT

public:
    // The PTZ commands a pane forwards to a panel (the on-screen control's
    // and the mouse wheel's), 0 to 22.
    enum PtzControlType {
        PtzNone = 0,
        PtzFocusNear = 1,
        PtzFocusFar = 2,
        PtzZoomIn = 3,
        PtzZoomOut = 4,
        PtzIrisOpen = 5,
        PtzIrisClose = 6,
        PtzLight = 7,
        PtzWiper = 8,
        PtzAutoPan = 9,
        PtzUp = 10,
        PtzUpRight = 11,
        PtzRight = 12,
        PtzDownRight = 13,
        PtzDown = 14,
        PtzDownLeft = 15,
        PtzLeft = 16,
        PtzUpLeft = 17,
        PtzOneTouchFocus = 18,
        PtzLensInit = 19,
        PtzCallPreset = 20,
        PtzCallPatrol = 21,
        PtzCallPattern = 22,
    };
    Q_ENUM(PtzControlType)

    explicit CBasePTZControlWnd(QWidget* parent = nullptr);
    ~CBasePTZControlWnd() override;

    virtual tessel::ICamera* GetCamera() = 0;
    // A shared state of the camera changed: 1 auto pan, 3 light, 4 wiper,
    // 5 preset name (param: the preset number).
    virtual void OnPTZStateChanged(int kind, int param) = 0;
    // Null or an id of -1: no camera. Always true.
    virtual bool SetCamera(tessel::ICamera* camera) = 0;
    // 3D positioning by a frame as the on-screen control delivers it.
    virtual bool Position3D(int x1, int y1, int x2, int y2) = 0;
    // param: the preset or patrol number (20, 21); speed <= 0: the slider's.
    virtual bool PTZControl(PtzControlType type, bool stop, int param, int speed) = 0;
    virtual bool IsWheelZoomEnabled() = 0;

    // Disabling also selects the Preset tab.
    void SetContentEnabled(bool enabled);
    bool IsContentEnabled() const;

signals:
    void SignalClosePresetDlg();
    void SignalPTZWndClosed();
    void SignalOpen3DPos(bool open);

protected:
    std::unique_ptr<Ui::CPTZControlClass> m_pUi;
    // The patrol-point form, built anew into each point dialog.
    std::unique_ptr<Ui::CPTZAddPatrolPath> m_pPatrolUi;
};

// Registers the command type under the names queued connections use.
void RegisterPtzControlTypeMetaType();

} // namespace CorvelPlayWindow

Q_DECLARE_METATYPE(CorvelPlayWindow::CBasePTZControlWnd::PtzControlType)

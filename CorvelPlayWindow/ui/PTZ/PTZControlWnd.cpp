/*
 * Drives a pan-tilt-zoom camera through a CSDKPTZControl owned by the panel. That object sends the
 * device commands and keeps the camera's run states: auto pan, light, wiper, pattern, patrol and
 * preset names. Buttons, arrow keys, pad presses and releases, and outside PTZControl calls all
 * reduce to numeric device codes that go to SendCommand or MoveOrLens. Most commands finish in a
 * callback that updates the control's state, clears conflicting run states and reports the change
 * to the CPTZControlWndRegistry, using the same kinds that OnPTZStateChanged handles. Preset names
 * and patrol points load on request: the request disables the tab or table, and a success or
 * failure slot refills it and enables it again.
 */
#include <CorvelPlayWindow/ui/PTZ/PTZControlWnd.h>

#include "ui_PTZAddPatrolPath.h"
#include "ui_PTZControlWnd.h"

#include <CorvelPlayWindow/Common/ClientServices.h>
#include <CorvelPlayWindow/Common/DeviceBlocks.h>
#include <CorvelPlayWindow/controller/PTZ/InputPresetInfoDlg.h>
#include <CorvelPlayWindow/controller/PTZ/SDKPTZControl.h>
#include <CorvelPlayWindow/ui/PTZ/PTZLockWnd.h>
#include <CorvelPlayWindow/ui/PTZ/PTZSharedState.h>

#include <CorvelGUIToolkit/BaseDialogWithBottom.h>
#include <CorvelGUIToolkit/IntValidator.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <CorvelGUIToolkit/WarningDlg.h>
#include <tessel/ICamera.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <cstring>

namespace CorvelPlayWindow {

namespace {

// Preset numbers run from 1 to 256, and preset n sits in table row n - 1.
constexpr int kPresetRows = 256;
// The patrol combo holds 16 entries, and entry index i selects patrol i + 1.
constexpr int kPatrols = 16;
// The limit on patrol points. The table can hold one more row than this, for the trailing add row.
constexpr int kMaxPatrolPoints = 32;
// The half-period of the light and wiper blinking, so one full on-off cycle takes 1000 ms.
constexpr int kBlinkMs = 500;
const char kPtzImages[] = ":/Tessel/PTZ/Images/Public/Component/PTZ/";
const char kAddPicture[] = ":/Tessel/Icon/Images/Public/Icon/Add.png";
const char kRemovePicture[] = ":/Tessel/Icon/Images/Public/Icon/Remove.png";

// The device code of each command type; -1 none.
int DeviceCodeOf(int type)
{
    // The table is indexed by the PtzControlType value, and its 23 entries cover 0 to 22. Any
    // other value gives -1. PtzNone, PtzOneTouchFocus and PtzLensInit hold -1, because PTZControl
    // handles them before the lookup. As an example, PtzCallPreset (20) gives 39, which
    // SendCommand sends to CallPreset.
    static const int codes[] = {-1, 13, 14, 11, 12, 15, 16, 2, 3, 29, 21, 26, 24, 28, 22, 27, 23, 25, -1, -1, 39, 37, 36};
    return type >= 0 && type < static_cast<int>(sizeof codes / sizeof codes[0]) ? codes[type] : -1;
}

bool IsMoveOrLens(int code)
{
    // These are exactly the codes that CodeOfButton gives the pad and lens buttons. They are sent
    // as a start and stop pair by MoveOrLens, so 29 (auto pan) or 39 fall outside.
    return (code >= 11 && code <= 16) || (code >= 21 && code <= 28);
}

QIcon PtzIcon(const char* name)
{
    // The name is appended to the PTZ image folder prefix, so "Up.png" becomes that folder's
    // Up.png.
    return CorvelGUIToolkit::SkinIcon(QString::fromLatin1(kPtzImages) + QLatin1String(name));
}

} // namespace

CPTZControlWnd::CPTZControlWnd(QWidget* parent) : CBasePTZControlWnd(parent)
{
    m_pLightTimer = new QTimer(this);
    m_pWiperTimer = new QTimer(this);
    // The control object is owned by the panel through the unique_ptr, and the destructor resets
    // it first.
    m_pControl = std::make_unique<CSDKPTZControl>(parent);
    // The lock strip inside the form gets a plain pointer to the same control that this panel
    // drives.
    m_pUi->pPTZWnd->SetPTZControl(m_pControl.get());

    m_pUi->pPattenLabel->setText(tr("Patten") + QLatin1String(" 1"));
    // The tables and the patrol combo are filled before the signals are connected. Adding the 16
    // combo items therefore fires no OnChangePatrolRoute, and no patrol reload runs during
    // construction.
    InitPresetTable();
    InitPatrolTable();

    connect(m_pUi->m_pTabWidget, &QTabWidget::currentChanged, this, &CPTZControlWnd::OnTabChanged);
    connect(m_pUi->m_pBtnPresetRun, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPresetRun);
    connect(m_pUi->m_pTreeViewPreset, &QAbstractItemView::doubleClicked, this, &CPTZControlWnd::OnDoubleClickedPreset);
    connect(m_pUi->m_pBtnPresetEdit, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPresetEdit);
    connect(m_pUi->m_pBtnPresetRemove, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPresetRemove);
    connect(m_pUi->m_pBtnPatternStart, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatternStart);
    connect(m_pUi->m_pBtnPatternEnd, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatternEnd);
    connect(m_pUi->m_pBtnPatternRun, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatternRun);
    connect(m_pUi->m_pBtnPatternStop, &QToolButton::clicked, this, &CPTZControlWnd::OnStopRunPattern);
    connect(m_pUi->m_pComboPatrol, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CPTZControlWnd::OnChangePatrolRoute);
    connect(m_pUi->m_pBtnPatrolRun, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatrolRun);
    connect(m_pUi->m_pBtnPatrolStop, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatrolStop);
    connect(m_pUi->m_pBtnPatrolEdit, &QToolButton::clicked, this, &CPTZControlWnd::OnClickBtnPatrolEdit);
    // The lambda drops the item-role argument, so OnPatrolTableClicked sees only the index.
    connect(m_pUi->m_pTreeViewPatrol, &CorvelGUIToolkit::CTableWidget::SignalClicked, this,
            [this](const QModelIndex& index, CorvelGUIToolkit::CItemDataRole) { OnPatrolTableClicked(index); });
    connect(m_pUi->m_pTreeViewPatrol, &QAbstractItemView::doubleClicked, this, &CPTZControlWnd::OnDoubleClickedPatrol);

    connect(m_pUi->m_pBtnMiddle, &QPushButton::clicked, this, &CPTZControlWnd::OnAutoTurn);
    connect(m_pUi->m_pBtn3D, &QPushButton::clicked, this, &CPTZControlWnd::OnClickBtn3D);
    connect(m_pUi->m_pBtnKeyFocus, &QPushButton::clicked, this, &CPTZControlWnd::ClickBtnOneKeyFocus);
    connect(m_pUi->m_pBtnResetPos, &QPushButton::clicked, this, &CPTZControlWnd::ClickBtnResetPosition);
    connect(m_pUi->m_pBtnLight, &QPushButton::clicked, this, &CPTZControlWnd::OnClickBtnLight);
    connect(m_pUi->m_pBtnWiper, &QPushButton::clicked, this, &CPTZControlWnd::OnClickBtnWiper);
    connect(m_pLightTimer, &QTimer::timeout, this, &CPTZControlWnd::OnUpdateLightIcon);
    connect(m_pWiperTimer, &QTimer::timeout, this, &CPTZControlWnd::OnUpdateWiperIcon);

    m_pUi->m_pBtn3D->setToolTip(tr("3D Positioning"));
    m_pUi->m_pBtnLight->setToolTip(tr("Light"));
    m_pUi->m_pBtnWiper->setToolTip(tr("Wiper"));
    m_pUi->m_pBtnKeyFocus->setToolTip(tr("One-Touch Focus"));
    m_pUi->m_pBtnResetPos->setToolTip(tr("Lens Initialization"));
    m_pUi->m_pBtnFocusDistanceAdd->setToolTip(tr("Zoom In"));
    m_pUi->m_pBtnFocusDistanceSub->setToolTip(tr("Zoom Out"));
    m_pUi->m_pBtnFocusPointAdd->setToolTip(tr("Focus Near"));
    m_pUi->m_pBtnFocusPointSub->setToolTip(tr("Focus Far"));
    m_pUi->m_pBtnApertureAdd->setToolTip(tr("Iris Open"));
    m_pUi->m_pBtnApertureSub->setToolTip(tr("Iris Close"));
    // Pad and lens buttons are watched, not clicked. eventFilter sends a start on left-button
    // press and a stop on release, so the camera moves only while the button is held.
    for (QWidget* button : {static_cast<QWidget*>(m_pUi->m_pBtnLeftUp), static_cast<QWidget*>(m_pUi->m_pBtnUp),
                            static_cast<QWidget*>(m_pUi->m_pBtnRightUp), static_cast<QWidget*>(m_pUi->m_pBtnLeft),
                            static_cast<QWidget*>(m_pUi->m_pBtnRight), static_cast<QWidget*>(m_pUi->m_pBtnLeftDown),
                            static_cast<QWidget*>(m_pUi->m_pBtnDown), static_cast<QWidget*>(m_pUi->m_pBtnRightDown),
                            static_cast<QWidget*>(m_pUi->m_pBtnFocusDistanceAdd),
                            static_cast<QWidget*>(m_pUi->m_pBtnFocusDistanceSub),
                            static_cast<QWidget*>(m_pUi->m_pBtnFocusPointAdd),
                            static_cast<QWidget*>(m_pUi->m_pBtnFocusPointSub),
                            static_cast<QWidget*>(m_pUi->m_pBtnApertureAdd),
                            static_cast<QWidget*>(m_pUi->m_pBtnApertureSub)})
        button->installEventFilter(this);
    m_pUi->m_pBtnMiddle->installEventFilter(this); // hover look only

    // Pictures of the pad and the lens rows.
    const std::pair<QAbstractButton*, const char*> pictures[] = {
        {m_pUi->m_pBtnLeftUp, "LeftUp.png"},       {m_pUi->m_pBtnUp, "Up.png"},
        {m_pUi->m_pBtnRightUp, "RightUp.png"},     {m_pUi->m_pBtnLeft, "Left.png"},
        {m_pUi->m_pBtnRight, "Right.png"},         {m_pUi->m_pBtnLeftDown, "LeftDown.png"},
        {m_pUi->m_pBtnDown, "Down.png"},           {m_pUi->m_pBtnRightDown, "RightDown.png"},
        {m_pUi->m_pBtnFocusDistanceAdd, "Add.png"}, {m_pUi->m_pBtnFocusDistanceSub, "Sub.png"},
        {m_pUi->m_pBtnFocusPointAdd, "Add.png"},   {m_pUi->m_pBtnFocusPointSub, "Sub.png"},
        {m_pUi->m_pBtnApertureAdd, "Add.png"},     {m_pUi->m_pBtnApertureSub, "Sub.png"},
        {m_pUi->m_pBtnApertureSub_2, "Zoom.png"},  {m_pUi->m_pBtnApertureSub_4, "Focus.png"},
        {m_pUi->m_pBtnApertureSub_3, "Iris.png"},  {m_pUi->m_pBtnKeyFocus, "OneTouchFocus.png"},
        {m_pUi->m_pBtnResetPos, "LensInit.png"},   {m_pUi->m_pBtnPresetRun, "Call.png"},
        {m_pUi->m_pBtnPresetEdit, "Edit.png"},     {m_pUi->m_pBtnPresetRemove, "Delete.png"},
        {m_pUi->m_pBtnPatrolRun, "Call.png"},      {m_pUi->m_pBtnPatrolStop, "Stop.png"},
        {m_pUi->m_pBtnPatrolEdit, "Edit.png"},     {m_pUi->m_pBtnPatternRun, "Call.png"},
        {m_pUi->m_pBtnPatternStop, "Stop.png"},    {m_pUi->m_pBtnPatternStart, "Record.png"},
        {m_pUi->m_pBtnPatternEnd, "RecordStop.png"}};
    // Each button gets its picture from the PTZ image folder through PtzIcon.
    for (const auto& picture : pictures)
        picture.first->setIcon(PtzIcon(picture.second));

    // SetCamera emits these three signals rather than calling the refresh slots directly. Each
    // signal is wired here to its refresh, and the lambdas' return values are unused.
    connect(this, &CPTZControlWnd::UpdateBtnsStateSig, this, [this] {
        OnUpdateBtnsState();
        return true;
    });
    connect(this, &CPTZControlWnd::UpdateTableSig, this, [this] {
        OnUpdateTable();
        return true;
    });
    connect(this, &CPTZControlWnd::SetDefaultTableSig, this, [this] {
        OnSetTablesDefault();
        return true;
    });
    // These are the results of RequestPresetNames and RequestPatrolInfo. They are what re-enable
    // the preset tab and the patrol controls.
    connect(m_pControl.get(), &CSDKPTZControl::SignalGetPresetNamesSuc, this, &CPTZControlWnd::OnGetPresetNamesSuc);
    connect(m_pControl.get(), &CSDKPTZControl::SignalGetPatrolInfoSuc, this, &CPTZControlWnd::OnGetPatrolInfoSuc);
    connect(m_pControl.get(), &CSDKPTZControl::SignalGetPatrolInfoFailed, this,
            &CPTZControlWnd::OnGetPatrolInfoFailed);
    // The lock strip is driven only through these signals. The strip's own state-update signal is
    // passed on as this panel's SignalUpdatePTZState.
    CPTZLockWnd* lock = m_pUi->pPTZWnd;
    connect(this, &CPTZControlWnd::SignalLockPTZ, lock, &CPTZLockWnd::OnLockPTZ);
    connect(this, &CPTZControlWnd::SignalUnLockPTZ, lock, &CPTZLockWnd::OnUnLockPTZ);
    connect(this, &CPTZControlWnd::SignalUnLockAllPTZ, lock, &CPTZLockWnd::OnUnLockAllPTZ);
    connect(this, &CPTZControlWnd::SignalInvalidCamera, lock, &CPTZLockWnd::OnSetInvalidCamera);
    connect(this, &CPTZControlWnd::SignalValidCamera, lock, &CPTZLockWnd::OnSetValidCamera);
    connect(lock, &CPTZLockWnd::SignalUpdatePTZState, this, &CPTZControlWnd::SignalUpdatePTZState);

    // Strong focus lets the panel take keyboard focus, so arrow keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // With no camera yet, the buttons show their idle looks and the content stays disabled until
    // SetCamera gets a valid camera.
    OnUpdateBtnsState();
    SetContentEnabled(false);
}

// The control is destroyed before the panel leaves the registry.
CPTZControlWnd::~CPTZControlWnd()
{
    m_pControl.reset();
    CPTZControlWndRegistry::Instance()->Unregister(this);
}

CPTZLockWnd* CPTZControlWnd::LockWnd() const
{
    return m_pUi->pPTZWnd;
}

tessel::ICamera* CPTZControlWnd::GetCamera()
{
    return m_pControl ? m_pControl->GetCamera() : nullptr;
}

// Two paths. A usable camera (non-null, id not -1) re-registers the panel and refreshes
// everything. A null or -1 camera performs one reset, guarded by the registry's no-camera flag.
// Every path returns true, including when the control refuses the camera.
bool CPTZControlWnd::SetCamera(tessel::ICamera* camera)
{
    CPTZControlWndRegistry* registry = CPTZControlWndRegistry::Instance();
    // A valid camera clears the registry's no-camera flag, so a later null camera will reset
    // again.
    if (camera && camera->GetCameraId() != -1) {
        registry->SetNoCameraReset(false);
        // The same camera again changes nothing: no re-registration and no table reload.
        if (camera == m_pControl->GetCamera())
            return true;
        // If the control refuses the new camera, the panel keeps its old registration and tables.
        if (!m_pControl->SetCamera(camera))
            return true;
        // The panel leaves the registry and re-enters under the new camera, then queues a table
        // reload, a button refresh and the lock strip's valid-camera state.
        registry->Unregister(this);
        registry->Register(this);
        emit UpdateTableSig();
        emit UpdateBtnsStateSig();
        emit SignalValidCamera();
        return true;
    }
    // The null or invalid camera is passed to the control only if it differs from the current one.
    // If the control refuses it, no reset happens.
    if (camera != m_pControl->GetCamera() && !m_pControl->SetCamera(camera))
        return true;
    // The flag is held by the single registry instance, not by each panel. Once one reset has set
    // it, later no-camera calls return here until a valid camera clears it.
    if (registry->IsNoCameraReset())
        return true;
    // The reset disables the content, which also selects the Preset tab. It then leaves the
    // registry, restores default preset names, empties the patrol table and marks the lock strip
    // invalid.
    SetContentEnabled(false);
    registry->Unregister(this);
    emit SetDefaultTableSig();
    emit UpdateBtnsStateSig();
    emit SignalInvalidCamera();
    registry->SetNoCameraReset(true);
    return true;
}

bool CPTZControlWnd::Position3D(int x1, int y1, int x2, int y2)
{
    // The frame zoom counts as a move, so auto pan, any running pattern and any running patrol are
    // all cleared first.
    ClearRunningStates(true, true, true);
    // The four corners are passed as given, with the fifth field 0.
    VNS_POINT_FRAME frame{x1, y1, x2, y2, 0};
    return m_pControl->SelZoomIn(&frame);
}

// Translates an enum command into a device code plus one argument, then hands it to SendCommand.
bool CPTZControlWnd::PTZControl(PtzControlType type, bool stop, int param, int speed)
{
    if (type == PtzNone)
        return false;
    // One-touch focus and lens initialisation run directly through their button handlers and
    // report false.
    if (type == PtzOneTouchFocus) {
        ClickBtnOneKeyFocus();
        return false;
    }
    if (type == PtzLensInit) {
        ClickBtnResetPosition();
        return false;
    }
    const int code = DeviceCodeOf(type);
    if (code < 0)
        return false;
    // For calls (20 to 22), the argument is the preset or patrol number. For everything else, it
    // is the stop flag: 1 to stop and 0 to start. As an example, PtzLeft with stop true gives code
    // 23 with 1, so MoveOrLens stops the move. PtzCallPatrol with param 3 gives code 37 with 3, so
    // patrol 3 starts.
    const int flagOrParam = type >= PtzCallPreset ? param : (stop ? 1 : 0);
    return SendCommand(code, flagOrParam, speed);
}

bool CPTZControlWnd::SendCommand(int code, int flagOrParam, int speed)
{
    // Move and lens codes take the start or stop form. A flag of 1 means stop, and any other value
    // starts.
    if (IsMoveOrLens(code))
        return MoveOrLens(code, flagOrParam == 1, speed > 0 ? speed : m_pUi->m_pSliderSpeed->value());
    switch (code) {
    // Auto pan, light and wiper are toggles whose next command depends on the current state, not
    // on the argument.
    case 29:
        return ToggleAutoPan();
    case 2:
        OnClickBtnLight();
        return true;
    case 3:
        OnClickBtnWiper();
        return true;
    case 36:
        // A pattern cannot run while one is being recorded. The user is told, and no command is
        // sent.
        if (m_pControl->IsRecordingPattern()) {
            CClientServices::ShowMessageInfo(tr("Information"), tr("Please stop recording pattern!"), this);
            return false;
        }
        // On success the pattern is marked running, and auto pan and patrol are cleared. The
        // pattern flag is left alone so this call does not undo itself.
        return m_pControl->Track(36, [this](bool ok) {
            if (!ok)
                return;
            m_pControl->SetRunningPattern(true);
            UpdatePatternButtons();
            ClearRunningStates(true, false, true);
        });
    case 37:
        // Auto pan and pattern are cleared before the patrol command is sent, whatever its result.
        // The patrol flag itself is set only in the callback.
        ClearRunningStates(true, true, false);
        return m_pControl->Cruise(37, static_cast<unsigned char>(flagOrParam), 0, 0, [this](bool ok) {
            if (!ok)
                return;
            m_pControl->SetRunningPatrol(true);
            UpdatePatrolButtons();
        });
    // The argument here is the preset number, for example 5 to call preset 5.
    case 39:
        return CallPreset(flagOrParam);
    default:
        return false;
    }
}

// Sends one start or stop for a move or lens code. Any other code returns false without sending.
bool CPTZControlWnd::MoveOrLens(int code, bool stop, int speed)
{
    if (!IsMoveOrLens(code))
        return false;
    // A stop is sent as is, and no run states are cleared.
    if (stop)
        return m_pControl->Control(code, 1, speed);
    // Only a negative speed is replaced by the slider's value, so 0 passes through unchanged.
    if (speed < 0)
        speed = m_pUi->m_pSliderSpeed->value();
    // A successful start of any move clears auto pan, pattern and patrol, because manual movement
    // takes over the camera.
    return m_pControl->Control(code, 0, speed, [this](bool ok) {
        if (ok)
            ClearRunningStates(true, true, true);
    });
}

bool CPTZControlWnd::CallPreset(int preset)
{
    // Code 39 carries the preset number. Reaching a preset ends auto pan, pattern and patrol once
    // the device accepts.
    return m_pControl->Preset(39, preset, [this](bool ok) {
        if (ok)
            ClearRunningStates(true, true, true);
    });
}

// Each state is touched only when its argument asks for it and the control reports it as on. Auto
// pan is also reported to the registry as kind 1 with no parameter. The matching buttons are
// redrawn for the pattern and the patrol.
void CPTZControlWnd::ClearRunningStates(bool autoPan, bool pattern, bool patrol)
{
    // Without a camera there are no run states to clear.
    if (!m_pControl->HasCamera())
        return;
    if (autoPan && m_pControl->IsAutoPanOn()) {
        m_pControl->SetAutoPanOn(false, m_pUi->m_pSliderSpeed->value());
        CPTZControlWndRegistry::Instance()->NotifyStateChanged(this, 1, -1);
    }
    if (pattern && m_pControl->IsRunningPattern()) {
        m_pControl->SetRunningPattern(false);
        UpdatePatternButtons();
    }
    if (patrol && m_pControl->IsRunningPatrol()) {
        m_pControl->SetRunningPatrol(false);
        UpdatePatrolButtons();
    }
}

// The slider speed is read once and captured, so the state records the same speed the command
// used.
bool CPTZControlWnd::ToggleAutoPan()
{
    const int speed = m_pUi->m_pSliderSpeed->value();
    // Auto pan on means flag 1 is sent to stop it, and auto pan off means flag 0 starts it. The
    // state flips only after the device accepts.
    if (m_pControl->IsAutoPanOn())
        return m_pControl->Control(29, 1, speed, [this, speed](bool ok) {
            if (!ok)
                return;
            m_pControl->SetAutoPanOn(false, speed);
            CPTZControlWndRegistry::Instance()->NotifyStateChanged(this, 1, -1);
        });
    return m_pControl->Control(29, 0, speed, [this, speed](bool ok) {
        if (!ok)
            return;
        m_pControl->SetAutoPanOn(true, speed);
        CPTZControlWndRegistry::Instance()->NotifyStateChanged(this, 1, -1);
        // Starting auto pan also ends a running pattern and patrol, but not auto pan itself.
        ClearRunningStates(false, true, true);
    });
}

void CPTZControlWnd::OnAutoTurn()
{
    if (m_pControl->HasCamera())
        ToggleAutoPan();
}

void CPTZControlWnd::OnClickBtnLight()
{
    if (!m_pControl->HasCamera())
        return;
    // The state before the click decides the command: on sends flag 1 and off sends flag 0. On
    // success the state becomes its opposite and is reported as kind 3. The wiper below works the
    // same way with kind 4.
    const bool on = m_pControl->IsLightOn();
    m_pControl->Control(2, on ? 1 : 0, m_pUi->m_pSliderSpeed->value(), [this, on](bool ok) {
        if (!ok)
            return;
        m_pControl->SetLightOn(!on);
        CPTZControlWndRegistry::Instance()->NotifyStateChanged(this, 3, -1);
    });
}

void CPTZControlWnd::OnClickBtnWiper()
{
    if (!m_pControl->HasCamera())
        return;
    const bool on = m_pControl->IsWiperOn();
    m_pControl->Control(3, on ? 1 : 0, m_pUi->m_pSliderSpeed->value(), [this, on](bool ok) {
        if (!ok)
            return;
        m_pControl->SetWiperOn(!on);
        CPTZControlWndRegistry::Instance()->NotifyStateChanged(this, 4, -1);
    });
}

void CPTZControlWnd::OnClickBtn3D()
{
    if (!m_pControl->HasCamera())
        return;
    // The 3D positioning switch is one shared instance, so toggling it here changes it for every
    // user of that instance.
    C3DPositionSwitch* positioning = C3DPositionSwitch::Instance();
    positioning->SetOpen(!positioning->IsOpen());
    Update3DButton();
}

void CPTZControlWnd::ClickBtnOneKeyFocus()
{
    if (m_pControl->HasCamera())
        m_pControl->FocusOnePush();
}

void CPTZControlWnd::ClickBtnResetPosition()
{
    if (m_pControl->HasCamera())
        m_pControl->ResetLens();
}

// The middle pad button shows its selected picture whenever auto pan is on. When auto pan is off,
// the hover flag set in eventFilter picks between the hover picture and the plain one.
void CPTZControlWnd::UpdateAutoPanButton()
{
    const QString folder = QString::fromLatin1(kPtzImages);
    if (m_pControl->IsAutoPanOn())
        m_pUi->m_pBtnMiddle->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1MiddleSel.png);}").arg(folder));
    else
        m_pUi->m_pBtnMiddle->setStyleSheet(
            QStringLiteral("QPushButton{border-image:url(%1%2);}")
                .arg(folder, m_bMiddleHovered ? QStringLiteral("MiddleHov.png") : QStringLiteral("Middle.png")));
}

void CPTZControlWnd::Update3DButton()
{
    const bool open = C3DPositionSwitch::Instance()->IsOpen();
    m_pUi->m_pBtn3D->setIcon(PtzIcon(open ? "LocationSel.png" : "Location.png"));
    // Tells the pane whether 3D positioning is now open, and this happens on every refresh, not
    // only on a toggle.
    emit SignalOpen3DPos(open);
}

// While the light is on, the timer blinks its icon. The checkable flag serves only as the blink's
// on/off bit, starting unchecked with the on picture.
void CPTZControlWnd::UpdateLightButton()
{
    if (m_pControl->IsLightOn()) {
        m_pUi->m_pBtnLight->setIcon(PtzIcon("LightOn.png"));
        m_pUi->m_pBtnLight->setCheckable(false);
        m_pLightTimer->start(kBlinkMs);
    } else {
        // Stopping the timer freezes the blink, and the off picture is then set explicitly.
        m_pLightTimer->stop();
        m_pUi->m_pBtnLight->setIcon(PtzIcon("LightOff.png"));
    }
}

void CPTZControlWnd::OnUpdateLightIcon()
{
    QPushButton* button = m_pUi->m_pBtnLight;
    // Each 500 ms tick flips the bit: checkable shows the off picture and not checkable shows the
    // on picture. The icon therefore alternates every tick. The wiper blink below uses the same
    // scheme with its left and right pictures.
    button->setCheckable(!button->isCheckable());
    button->setIcon(PtzIcon(button->isCheckable() ? "LightOff.png" : "LightOn.png"));
}

void CPTZControlWnd::UpdateWiperButton()
{
    if (m_pControl->IsWiperOn()) {
        m_pUi->m_pBtnWiper->setIcon(PtzIcon("WiperRight.png"));
        m_pUi->m_pBtnWiper->setCheckable(false);
        m_pWiperTimer->start(kBlinkMs);
    } else {
        m_pWiperTimer->stop();
        m_pUi->m_pBtnWiper->setIcon(PtzIcon("WiperLeft.png"));
    }
}

void CPTZControlWnd::OnUpdateWiperIcon()
{
    QPushButton* button = m_pUi->m_pBtnWiper;
    button->setCheckable(!button->isCheckable());
    button->setIcon(PtzIcon(button->isCheckable() ? "WiperLeft.png" : "WiperRight.png"));
}

// Redraws every state-dependent button from the control's current flags. The constructor and
// SetCamera use it.
void CPTZControlWnd::OnUpdateBtnsState()
{
    UpdateAutoPanButton();
    Update3DButton();
    UpdateLightButton();
    UpdateWiperButton();
    UpdatePatternButtons();
    UpdatePatrolButtons();
}

// Applies a state change reported for the camera. Kind 2 and unknown kinds are ignored.
void CPTZControlWnd::OnPTZStateChanged(int kind, int param)
{
    switch (kind) {
    case 1:
        UpdateAutoPanButton();
        break;
    case 3:
        UpdateLightButton();
        break;
    case 4:
        UpdateWiperButton();
        break;
    case 5:
        // Preset numbers outside 1 to 256 have no row and are skipped.
        if (!m_pControl->HasCamera() || param < 1 || param > kPresetRows)
            break;
        // Preset n is row n - 1, so param 5 rewrites row 4's name with the stored name or the
        // default.
        m_pUi->m_pTreeViewPreset->SetText(param - 1, 1, PresetDisplayName(param, false));
        // Patrol rows show preset names copied from the preset table, so an open patrol tab is
        // reloaded to pick up the rename.
        if (m_pUi->m_pTabWidget->currentWidget() == m_pUi->m_pTabCruise)
            ReloadPatrolTable();
        break;
    default:
        break;
    }
}

// Maps a watched pad or lens button to the device code it sends. A disabled button gives -1, so it
// sends nothing.
int CPTZControlWnd::CodeOfButton(QObject* watched) const
{
    const std::pair<QObject*, int> codes[] = {
        {m_pUi->m_pBtnLeftUp, 25},           {m_pUi->m_pBtnUp, 21},
        {m_pUi->m_pBtnRightUp, 26},          {m_pUi->m_pBtnLeft, 23},
        {m_pUi->m_pBtnRight, 24},            {m_pUi->m_pBtnLeftDown, 27},
        {m_pUi->m_pBtnDown, 22},             {m_pUi->m_pBtnRightDown, 28},
        {m_pUi->m_pBtnFocusDistanceAdd, 11}, {m_pUi->m_pBtnFocusDistanceSub, 12},
        {m_pUi->m_pBtnFocusPointAdd, 13},    {m_pUi->m_pBtnFocusPointSub, 14},
        {m_pUi->m_pBtnApertureAdd, 15},      {m_pUi->m_pBtnApertureSub, 16}};
    for (const auto& entry : codes)
        if (entry.first == watched)
            return static_cast<QWidget*>(watched)->isEnabled() ? entry.second : -1;
    return -1;
}

bool CPTZControlWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Enter and leave on the middle button only change its picture.
    if (watched == m_pUi->m_pBtnMiddle && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        m_bMiddleHovered = event->type() == QEvent::Enter;
        UpdateAutoPanButton();
    }
    // Press starts and release stops, and only the left button counts. No camera means no command.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        m_pControl && m_pControl->HasCamera()) {
        const int code = CodeOfButton(watched);
        if (code >= 0 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            MoveOrLens(code, event->type() == QEvent::MouseButtonRelease, m_pUi->m_pSliderSpeed->value());
    }
    // The event is always passed on, never consumed, so the buttons still receive their own
    // presses.
    return CBasePTZControlWnd::eventFilter(watched, event);
}

namespace {

// Only the four arrow keys map to commands, and diagonals have no key.
CBasePTZControlWnd::PtzControlType ArrowCommand(int key)
{
    switch (key) {
    case Qt::Key_Left: return CBasePTZControlWnd::PtzLeft;
    case Qt::Key_Up: return CBasePTZControlWnd::PtzUp;
    case Qt::Key_Right: return CBasePTZControlWnd::PtzRight;
    case Qt::Key_Down: return CBasePTZControlWnd::PtzDown;
    default: return CBasePTZControlWnd::PtzNone;
    }
}

} // namespace

void CPTZControlWnd::keyPressEvent(QKeyEvent* event)
{
    const PtzControlType type = ArrowCommand(event->key());
    // Auto-repeat is skipped, so holding a key sends one start and releasing it sends one stop.
    // The -1 speed makes SendCommand use the slider.
    if (type != PtzNone && !event->isAutoRepeat())
        PTZControl(type, false, -1, -1);
    CBasePTZControlWnd::keyPressEvent(event);
}

void CPTZControlWnd::keyReleaseEvent(QKeyEvent* event)
{
    const PtzControlType type = ArrowCommand(event->key());
    if (type != PtzNone && !event->isAutoRepeat())
        PTZControl(type, true, -1, -1);
    CBasePTZControlWnd::keyReleaseEvent(event);
}

bool CPTZControlWnd::ManualTrack(float x, float y)
{
    return m_pControl && m_pControl->ManualTrack(x, y);
}

// The closed signal goes out before the camera is dropped. The drop runs the no-camera reset
// unless the registry's flag is already set.
void CPTZControlWnd::ClosePanel()
{
    emit SignalPTZWndClosed();
    SetCamera(nullptr);
}

// Gives the control a null camera directly, without SetCamera's registry and table reset, and
// stops the control's info thread and the lock strip's polling.
bool CPTZControlWnd::ReleaseCamera()
{
    if (m_pControl) {
        m_pControl->SetCamera(nullptr);
        m_pControl->StopInfoThread();
    }
    m_pUi->pPTZWnd->StopStatusPolling();
    return true;
}

bool CPTZControlWnd::StartLockStatusPolling()
{
    m_pUi->pPTZWnd->StartStatusPolling();
    return true;
}

void CPTZControlWnd::Set3DButtonVisible(bool visible)
{
    m_pUi->m_pBtn3D->setVisible(visible);
}

void CPTZControlWnd::AdjustSpeed(bool faster)
{
    QSlider* slider = m_pUi->m_pSliderSpeed;
    // Moves the slider by one step, clamped to its range. At the maximum, a faster step leaves the
    // value unchanged.
    slider->setValue(faster ? std::min(slider->maximum(), slider->value() + 1)
                            : std::max(slider->minimum(), slider->value() - 1));
}

bool CPTZControlWnd::IsPTZLocked()
{
    if (!m_pControl)
        return false;
    // The result is the bLocked flag of the status the control fills in.
    Livewell::PTZLockStatus status;
    m_pControl->GetPTZLockStatus(status);
    return status.bLocked;
}

void CPTZControlWnd::UnLockAllPTZ()
{
    emit SignalUnLockAllPTZ();
}

// Places popup level with the anchor's top edge, 2 pixels to its right. If that does not fit on
// the anchor's screen, it goes 2 pixels to the left instead. No vertical clamping is done.
void CPTZControlWnd::PlaceBeside(QWidget* anchor, QWidget* popup)
{
    if (!anchor || !popup)
        return;
    QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QPoint topLeft = anchor->mapToGlobal(QPoint(0, 0));
    const int anchorRight = topLeft.x() + anchor->width();
    // QRect::right is one less than the far edge, hence the + 1. As an example, on a 1920-wide
    // screen an anchor at x 1700 that is 205 wide ends at 1905, which leaves 15 pixels. A 300-wide
    // popup does not fit, so it moves to 1700 - 300 - 2 = 1398.
    const int room = area.right() + 1 - anchorRight;
    if (room < popup->width() + 2)
        popup->move(topLeft.x() - popup->width() - 2, topLeft.y());
    else
        popup->move(anchorRight + 2, topLeft.y());
}

// ---- Tabs: presets, patrols and the pattern.

std::vector<CPTZControlWnd::PatrolPoint> CPTZControlWnd::ReadPatrolPoints(const unsigned char* block,
                                                                          std::size_t size)
{
    // Splits a raw patrol block into its points, each with a preset, a dwell and a speed.
    return DeviceBlocks::ReadPatrolPoints(block, size);
}

QString CPTZControlWnd::PresetDisplayName(int preset, bool defaultOnly) const
{
    // defaultOnly skips the stored name. An empty stored name also falls back to the default
    // "Preset N".
    if (!defaultOnly) {
        const QString stored = m_pControl->GetPresetName(preset);
        if (!stored.isEmpty())
            return stored;
    }
    return tr("Preset ") + QString::number(preset);
}

void CPTZControlWnd::InitPresetTable()
{
    CorvelGUIToolkit::CTableWidget* table = m_pUi->m_pTreeViewPreset;
    table->horizontalHeader()->hide();
    table->SetColumnCount(2);
    table->SetHeaderLabels({tr("No."), tr("Name")});
    table->setColumnWidth(0, 30);
    table->horizontalHeader()->setStretchLastSection(true);
    // Builds all 256 rows once, and later code only rewrites their text. Row r holds preset r + 1.
    for (int n = 1; n <= kPresetRows; ++n) {
        const int row = table->AddBottomLevelItem();
        // The number is at least two digits wide: 5 shows as "05" and 100 as "100".
        table->SetText(row, 0, QString::asprintf("%02d", n));
        table->SetText(row, 1, PresetDisplayName(n, true));
    }
    table->setCurrentCell(0, 0);
}

void CPTZControlWnd::InitPatrolTable()
{
    // The combo entries are "Track 1" to "Track 16", in patrol order.
    for (int k = 0; k < kPatrols; ++k)
        m_pUi->m_pComboPatrol->addItem(tr("Track") + QLatin1Char(' ') + QString::number(k + 1));
    CorvelGUIToolkit::CTableWidget* table = m_pUi->m_pTreeViewPatrol;
    // The columns are the remove or add button, the point number, the preset name, the dwell with
    // an "s" suffix, and the speed.
    table->SetColumnCount(5);
    const int widths[] = {20, 20, 70, 30, 30};
    for (int c = 0; c < 5; ++c)
        table->setColumnWidth(c, widths[c]);
    table->horizontalHeader()->hide();
    // The table always ends with an add row, and IsAddRow treats the last row as that row.
    AppendAddRow();
}

void CPTZControlWnd::AppendAddRow()
{
    CorvelGUIToolkit::CTableWidget* table = m_pUi->m_pTreeViewPatrol;
    const int row = table->AddBottomLevelItem();
    table->SetButtonState(row, 0, QString::fromLatin1(kAddPicture));
}

void CPTZControlWnd::OnTabChanged(int)
{
    OnUpdateTable();
}

// Refreshes whichever tab is showing: the patrol tab reloads from the device, the preset tab
// requests names, and the pattern tab only redraws its buttons.
void CPTZControlWnd::OnUpdateTable()
{
    QWidget* page = m_pUi->m_pTabWidget->currentWidget();
    if (page == m_pUi->m_pTabCruise)
        ReloadPatrolTable();
    else if (page == m_pUi->m_pTabPreset)
        RefreshPresetTab();
    else
        UpdatePatternButtons();
}

void CPTZControlWnd::OnSetTablesDefault()
{
    CorvelGUIToolkit::CTableWidget* presets = m_pUi->m_pTreeViewPreset;
    for (int n = 1; n <= kPresetRows; ++n)
        presets->SetText(n - 1, 1, PresetDisplayName(n, true));
    presets->setCurrentCell(0, 0);
    // Clearing removes the add row as well. The patrol table stays empty until the next reload
    // refills it.
    if (m_pUi->m_pTreeViewPatrol->TopLevelItemCount() > 0)
        m_pUi->m_pTreeViewPatrol->Clear();
}

void CPTZControlWnd::RefreshPresetTab()
{
    if (!m_pControl->HasCamera())
        return;
    // The tab is disabled only while names have never been loaded. A repeat request leaves it
    // usable, and OnGetPresetNamesSuc enables it again.
    if (!m_pControl->IsPresetNamesLoaded())
        SetPresetTabEnabled(false);
    m_pControl->RequestPresetNames();
}

void CPTZControlWnd::SetPresetTabEnabled(bool enabled)
{
    m_pUi->m_pTabPreset->setEnabled(enabled);
}

// Rewrites both columns of all 256 rows, using each preset's stored name where it has one.
void CPTZControlWnd::OnGetPresetNamesSuc()
{
    CorvelGUIToolkit::CTableWidget* table = m_pUi->m_pTreeViewPreset;
    for (int n = 1; n <= kPresetRows; ++n) {
        table->SetText(n - 1, 0, QString::asprintf("%02d", n));
        table->SetText(n - 1, 1, PresetDisplayName(n, false));
    }
    SetPresetTabEnabled(true);
}

// Calls the preset of the selected row, so row 0 calls preset 1.
void CPTZControlWnd::OnClickBtnPresetRun()
{
    const int row = m_pUi->m_pTreeViewPreset->currentRow();
    if (m_pControl->HasCamera() && row >= 0 && row < kPresetRows)
        CallPreset(row + 1);
}

void CPTZControlWnd::OnDoubleClickedPreset(const QModelIndex& index)
{
    if (m_pControl->HasCamera() && index.isValid() && index.row() < kPresetRows)
        CallPreset(index.row() + 1);
}

void CPTZControlWnd::OnClickBtnPresetEdit()
{
    if (!m_pControl->HasCamera())
        return;
    const int row = m_pUi->m_pTreeViewPreset->currentRow();
    if (row < 0) {
        CClientServices::ShowInformationAtScreenRightBottom(tr("Please select a Preset!"), this, false);
        return;
    }
    // A modal dialog on the stack. It sits beside the panel and is prefilled with the stored name
    // or "Preset N".
    CInputPresetInfoDlg dialog(this, false);
    PlaceBeside(this, &dialog);
    QString name = m_pControl->GetPresetName(row + 1);
    if (name.isEmpty())
        name = tr("Preset %1").arg(row + 1);
    dialog.SetTitle(tr("Modify Preset"));
    dialog.SetName(name);
    // Both connections end when the stack dialog is destroyed. SignalClosePresetDlg, emitted after
    // a save is sent, closes the dialog.
    connect(&dialog, &CInputPresetInfoDlg::ClickedOKSig, this, &CPTZControlWnd::OnSavePresetData);
    connect(this, &CBasePTZControlWnd::SignalClosePresetDlg, &dialog, &QDialog::accept);
    dialog.exec();
}

// Saves the name typed for the preset in the selected row. The preset is stored only after the
// device accepts, and the name is then shown and reported to the registry.
void CPTZControlWnd::OnSavePresetData(QString name, int, QPoint position)
{
    CorvelGUIToolkit::CTableWidget* table = m_pUi->m_pTreeViewPreset;
    const int row = table->currentRow();
    if (row < 0)
        return;
    // Names are compared with the displayed text, defaults included. Naming preset 3 "Preset 7"
    // therefore clashes with row 6's default text. On a clash the tooltip shows at the dialog's
    // point and the dialog stays open.
    for (int other = 0; other < kPresetRows; ++other)
        if (other != row && table->GetText(other, 1) == name) {
            CorvelGUIToolkit::CToolTip::ShowText(position, tr("This preset name already exist."), this);
            return;
        }
    // Code 8 is sent for preset row + 1. The callback copies the stored info, sets the name,
    // number and camera id, saves it, updates the row, ends all run states, and reports kind 5
    // with the preset number.
    m_pControl->Preset(8, row + 1, [this, row, name](bool ok) {
        if (!ok)
            return;
        PresetInfo info;
        m_pControl->GetPresetInfo(info, row + 1);
        info.name = CorvelGUIToolkit::ConvertFromUnicode(name);
        info.presetNo = row + 1;
        if (tessel::ICamera* camera = m_pControl->GetCamera())
            info.cameraId = camera->GetCameraId();
        m_pControl->SetPresetName(info);
        m_pUi->m_pTreeViewPreset->SetText(row, 1, name);
        ClearRunningStates(true, true, true);
        CPTZControlWndRegistry::Instance()->NotifyStateChanged(this, 5, row + 1);
    });
    // The dialog closes as soon as the request is sent, before its result is known.
    emit SignalClosePresetDlg();
}

void CPTZControlWnd::OnClickBtnPresetRemove()
{
    if (!m_pControl->HasCamera())
        return;
    CorvelGUIToolkit::CTableWidget* table = m_pUi->m_pTreeViewPreset;
    const int row = table->currentRow();
    if (row < 0) {
        CClientServices::ShowInformationAtScreenRightBottom(tr("Please select a Preset!"), this, false);
        return;
    }
    // A result of 0 from the confirmation means the user declined, and nothing is sent.
    if (CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(tr("Information"), tr("Are you sure want to delete?"),
                                                        this) == 0)
        return;
    // The old name is kept for the failure message, because the row text is reset on success.
    const QString before = table->GetText(row, 1);
    // On success the stored preset is deleted, the row goes back to its default name, run states
    // end, and kind 5 is reported.
    const auto finish = [this, row, before](bool ok) {
        if (!ok) {
            CClientServices::ShowInfoAtRightBottomANDAddEvent(tr("Delete preset failed: ") + before, this);
            return;
        }
        m_pControl->DeletePreset(row + 1);
        m_pUi->m_pTreeViewPreset->SetText(row, 1, PresetDisplayName(row + 1, true));
        ClearRunningStates(true, true, true);
        CPTZControlWndRegistry::Instance()->NotifyStateChanged(this, 5, row + 1);
        CClientServices::ShowInformationAtScreenRightBottom(tr("Delete preset success."), this, false);
    };
    // The same failure message runs when the request cannot be sent at all.
    if (!m_pControl->Preset(9, row + 1, finish))
        finish(false);
}

// There are three states. Idle enables run, start recording and end recording. Running enables
// only stop. Recording enables only end recording.
void CPTZControlWnd::UpdatePatternButtons()
{
    const bool recording = m_pControl->IsRecordingPattern();
    const bool running = m_pControl->IsRunningPattern();
    m_pUi->m_pBtnPatternRun->setEnabled(!recording && !running);
    m_pUi->m_pBtnPatternStop->setEnabled(!recording && running);
    m_pUi->m_pBtnPatternStart->setEnabled(!recording && !running);
    m_pUi->m_pBtnPatternEnd->setEnabled(recording || !running);
}

// Code 34 starts recording. Once the device accepts, recording is marked and every run state,
// including the pattern, is cleared.
void CPTZControlWnd::OnClickBtnPatternStart()
{
    if (!m_pControl->HasCamera())
        return;
    m_pControl->Track(34, [this](bool ok) {
        if (!ok)
            return;
        m_pControl->SetRecordingPattern(true);
        UpdatePatternButtons();
        ClearRunningStates(true, true, true);
    });
}

void CPTZControlWnd::OnClickBtnPatternEnd()
{
    if (!m_pControl->HasCamera())
        return;
    m_pControl->Track(35, [this](bool ok) {
        if (!ok)
            return;
        m_pControl->SetRecordingPattern(false);
        UpdatePatternButtons();
    });
}

// Goes through SendCommand, so the check for a pattern being recorded applies.
void CPTZControlWnd::OnClickBtnPatternRun()
{
    if (m_pControl->HasCamera())
        SendCommand(36, 0, -1);
}

void CPTZControlWnd::OnStopRunPattern()
{
    if (!m_pControl->HasCamera())
        return;
    // Code 44 is sent with no callback, and the running flag is cleared at once whatever the
    // device answers.
    m_pControl->Track(44);
    m_pControl->SetRunningPattern(false);
    UpdatePatternButtons();
}

// Combo index 0 is patrol 1. An empty combo, index -1, would give 0.
int CPTZControlWnd::SelectedPatrol() const
{
    return m_pUi->m_pComboPatrol->currentIndex() + 1;
}

// The last row is the add row. With an empty table no row matches, since the count minus one is
// -1.
bool CPTZControlWnd::IsAddRow(int row) const
{
    return row == m_pUi->m_pTreeViewPatrol->TopLevelItemCount() - 1;
}

void CPTZControlWnd::OnChangePatrolRoute(int)
{
    ReloadPatrolTable();
}

// Empties the table and locks the patrol controls until OnGetPatrolInfoSuc or
// OnGetPatrolInfoFailed rebuilds it. Without a camera it returns false and changes nothing.
bool CPTZControlWnd::ReloadPatrolTable()
{
    if (!m_pControl->HasCamera())
        return false;
    m_pUi->m_pTreeViewPatrol->Clear();
    SetPatrolControlsEnabled(false);
    return m_pControl->RequestPatrolInfo(SelectedPatrol());
}

void CPTZControlWnd::SetPatrolControlsEnabled(bool enabled)
{
    m_pUi->m_pBtnPatrolEdit->setEnabled(enabled);
    m_pUi->m_pBtnPatrolRun->setEnabled(enabled);
    m_pUi->m_pBtnPatrolStop->setEnabled(enabled);
    m_pUi->m_pTreeViewPatrol->setEnabled(enabled);
    // Called last so the running state decides run and stop. Enabling with a patrol running leaves
    // run off and stop on.
    UpdatePatrolButtons();
}

void CPTZControlWnd::UpdatePatrolButtons()
{
    const bool running = m_pControl->IsRunningPatrol();
    const bool ready = m_pUi->m_pTreeViewPatrol->isEnabled();
    m_pUi->m_pBtnPatrolRun->setEnabled(ready && !running);
    m_pUi->m_pBtnPatrolStop->setEnabled(ready && running);
}

void CPTZControlWnd::OnGetPatrolInfoSuc()
{
    CorvelGUIToolkit::CTableWidget* table = m_pUi->m_pTreeViewPatrol;
    table->Clear();
    VNS_CRUISEPOINT block;
    // If the block cannot be read, the table keeps only the add row.
    if (m_pControl->GetPatrolInfo(SelectedPatrol(), block)) {
        for (const PatrolPoint& point :
             ReadPatrolPoints(reinterpret_cast<const unsigned char*>(&block), sizeof block)) {
            const int row = table->AddBottomLevelItem();
            table->SetButtonState(row, 0, QString::fromLatin1(kRemovePicture));
            table->SetText(row, 1, QString::number(row + 1));
            // A point's preset name is copied from the preset table, so renamed presets show their
            // names. A preset outside 1 to 256 gets a default name. As an example, a point on
            // preset 5 with dwell 2 and speed 30 shows "1", row 4's name, "2s" and "30".
            const QString name = point.preset >= 1 && point.preset <= kPresetRows
                                     ? m_pUi->m_pTreeViewPreset->GetText(point.preset - 1, 1)
                                     : PresetDisplayName(point.preset, true);
            table->SetText(row, 2, name);
            table->SetText(row, 3, QString::number(point.dwell) + QLatin1Char('s'));
            table->SetText(row, 4, QString::number(point.speed));
        }
    }
    AppendAddRow();
    table->setCurrentCell(0, 0);
    table->viewport()->update();
    SetPatrolControlsEnabled(true);
}

// Clearing already happened in ReloadPatrolTable, so only the add row is put back.
void CPTZControlWnd::OnGetPatrolInfoFailed()
{
    AppendAddRow();
    m_pUi->m_pTreeViewPatrol->setCurrentCell(0, 0);
    m_pUi->m_pTreeViewPatrol->viewport()->update();
    SetPatrolControlsEnabled(true);
}

// Goes through SendCommand, so auto pan and pattern are cleared before the patrol starts.
void CPTZControlWnd::OnClickBtnPatrolRun()
{
    if (m_pControl->HasCamera())
        SendCommand(37, SelectedPatrol(), -1);
}

void CPTZControlWnd::OnClickBtnPatrolStop()
{
    if (!m_pControl->HasCamera())
        return;
    // Code 38 stops the selected patrol. The running flag is cleared without waiting for the
    // device.
    m_pControl->Cruise(38, static_cast<unsigned char>(SelectedPatrol()), 0, 0);
    m_pControl->SetRunningPatrol(false);
    UpdatePatrolButtons();
}

void CPTZControlWnd::OnPatrolTableClicked(const QModelIndex& index)
{
    if (!m_pControl->HasCamera() || !index.isValid())
        return;
    // A single click on the add row opens the add dialog. A click on any point row deletes that
    // point at once, with no confirmation.
    if (IsAddRow(index.row()))
        AddPatrolPoint(index);
    else
        DeletePatrolPoint(index);
}

void CPTZControlWnd::OnDoubleClickedPatrol(const QModelIndex& index)
{
    if (m_pControl->HasCamera() && index.isValid() && !IsAddRow(index.row()))
        ModifyPatrolPoint(index);
}

void CPTZControlWnd::OnClickBtnPatrolEdit()
{
    if (!m_pControl->HasCamera())
        return;
    const int row = m_pUi->m_pTreeViewPatrol->currentRow();
    if (row < 0 || IsAddRow(row)) {
        CClientServices::ShowInformationAtScreenRightBottom(tr("Please select a Patrol NO.!"), this, false);
        return;
    }
    ModifyPatrolPoint(m_pUi->m_pTreeViewPatrol->model()->index(row, 0));
}

void CPTZControlWnd::DeletePatrolPoint(const QModelIndex& index)
{
    const int row = index.row();
    if (row < 0)
        return;
    // Code 33 deletes point row + 1 of the selected patrol. On success the row is removed and the
    // whole table is reloaded from the device.
    m_pControl->Cruise(33, static_cast<unsigned char>(SelectedPatrol()), static_cast<unsigned char>(row + 1), 1,
                       [this, row](bool ok) {
                           if (!ok)
                               return;
                           if (row < m_pUi->m_pTreeViewPatrol->TopLevelItemCount())
                               m_pUi->m_pTreeViewPatrol->RemoveItem(row);
                           ReloadPatrolTable();
                       });
}

// Runs the add or edit dialog for one patrol point and returns false if it is cancelled. The
// outputs are written only on acceptance.
bool CPTZControlWnd::RunPatrolPointDialog(int row, bool modify, QString& presetName, int& presetNo, QString& time,
                                          QString& speed)
{
    CorvelGUIToolkit::CBaseDialogWithBottom dialog(this);
    // The patrol-point form is set up into a new dialog each time, reusing the one form object.
    m_pPatrolUi->setupUi(dialog.GetSetUpUiWidget());
    Ui::CPTZAddPatrolPath& form = *m_pPatrolUi;
    form.m_pEditTime->SetValidator(new CorvelGUIToolkit::CIntValidator(1, 30, this));
    form.m_pEditSpeed->SetValidator(new CorvelGUIToolkit::CIntValidator(1, 40, this));
    // The combo shows the preset table's name column directly. Combo index i is therefore preset i
    // + 1, and its names match the table.
    form.m_pComboPreset->setModel(m_pUi->m_pTreeViewPreset->model());
    form.m_pComboPreset->setModelColumn(1);
    form.m_pComboPreset->setCurrentIndex(0);
    form.m_pEditTime->setToolTip(QObject::tr("Patrol time ranges from 1 to 30."));
    form.m_pEditSpeed->setToolTip(QObject::tr("Patrol speed ranges from 1 to 40."));
    dialog.SetTitle(modify ? tr("Modify patrol point") : tr("Add patrol point"));
    dialog.resize(300, 225);
    dialog.SetCloseBtnVisible(true);
    PlaceBeside(this, &dialog);
    CorvelGUIToolkit::CTableWidget* table = m_pUi->m_pTreeViewPatrol;
    if (modify) {
        const int found = form.m_pComboPreset->findText(table->GetText(row, 2), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            form.m_pComboPreset->setCurrentIndex(found);
        // The "s" suffix is stripped before parsing, so "2s" becomes 2.
        form.m_pEditTime->SetText(QString::number(table->GetText(row, 3).remove(QLatin1Char('s')).toInt()));
        form.m_pEditSpeed->SetText(QString::number(table->GetText(row, 4).toInt()));
    } else {
        form.m_pEditTime->SetText(QStringLiteral("2"));
        form.m_pEditSpeed->SetText(QStringLiteral("30"));
        form.m_pEditTime->setFocus();
    }
    // An empty time or speed shows a message and reopens the same dialog with the typed values
    // kept. Only a cancel ends the loop without values.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        time = form.m_pEditTime->Text();
        speed = form.m_pEditSpeed->Text();
        if (time.isEmpty()) {
            CClientServices::ShowInformationAtScreenRightBottom(QObject::tr("Time can't be empty."), this, false);
            continue;
        }
        if (speed.isEmpty()) {
            CClientServices::ShowInformationAtScreenRightBottom(QObject::tr("Speed can't be empty."), this, false);
            continue;
        }
        presetName = form.m_pComboPreset->currentText();
        presetNo = form.m_pComboPreset->currentIndex() + 1;
        return true;
    }
}

void CPTZControlWnd::AddPatrolPoint(const QModelIndex& index)
{
    CorvelGUIToolkit::CTableWidget* table = m_pUi->m_pTreeViewPatrol;
    // 33 rows means 32 points plus the add row, so no more can be added.
    if (table->TopLevelItemCount() >= kMaxPatrolPoints + 1) {
        CClientServices::ShowInformationAtScreenRightBottom(
            QObject::tr("The total patrol path number has already achieved maximum."), this, false);
        return;
    }
    // The clicked add row becomes the new point. With three points the add row is row 3, so point
    // 4 is written.
    const int row = index.row();
    QString name;
    int preset = -1;
    QString time;
    QString speed;
    if (!RunPatrolPointDialog(row, false, name, preset, time, speed))
        return;
    // Only after all three values are accepted is the add row turned into a point row and a new
    // add row appended.
    SendPatrolPoint(SelectedPatrol(), row + 1, preset, time.toInt(), speed.toInt(), [this, row, name, time, speed] {
        CorvelGUIToolkit::CTableWidget* rows = m_pUi->m_pTreeViewPatrol;
        rows->SetButtonState(row, 0, QString::fromLatin1(kRemovePicture));
        rows->SetText(row, 2, name);
        rows->SetText(row, 1, QString::number(row + 1));
        rows->SetText(row, 3, time + QLatin1Char('s'));
        rows->SetText(row, 4, speed);
        AppendAddRow();
    });
}

void CPTZControlWnd::ModifyPatrolPoint(const QModelIndex& index)
{
    const int row = index.row();
    QString name;
    int preset = -1;
    QString time;
    QString speed;
    if (!RunPatrolPointDialog(row, true, name, preset, time, speed))
        return;
    // Only the name, dwell and speed columns change. The point keeps its number.
    SendPatrolPoint(SelectedPatrol(), row + 1, preset, time.toInt(), speed.toInt(), [this, row, name, time, speed] {
        CorvelGUIToolkit::CTableWidget* table = m_pUi->m_pTreeViewPatrol;
        table->SetText(row, 2, name);
        table->SetText(row, 3, time + QLatin1Char('s'));
        table->SetText(row, 4, speed);
    });
}

bool CPTZControlWnd::SendPatrolPoint(int patrol, int point, int preset, int time, int speed,
                                     std::function<void()> sent)
{
    // The point's preset, then its dwell, then its speed: each only after
    // the one before was accepted.
    const auto p = static_cast<unsigned char>(patrol);
    const auto k = static_cast<unsigned char>(point);
    // If any step fails, the chain stops silently, and earlier steps stay applied on the device.
    // The return value reflects only whether the first request was sent. Patrol and point numbers
    // are narrowed to a byte, and values up to 255 are kept unchanged.
    return m_pControl->Cruise(30, p, k, static_cast<unsigned short>(preset), [this, p, k, time, speed, sent](bool ok) {
        if (!ok)
            return;
        m_pControl->Cruise(31, p, k, static_cast<unsigned short>(time), [this, p, k, speed, sent](bool dwellSet) {
            if (!dwellSet)
                return;
            m_pControl->Cruise(32, p, k, static_cast<unsigned short>(speed), [sent](bool speedSet) {
                if (speedSet && sent)
                    sent();
            });
        });
    });
}

} // namespace CorvelPlayWindow

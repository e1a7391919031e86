/*
 * Declares the concrete PTZ panel class. The panel owns its command layer through a unique_ptr and
 * reaches the device only through private helpers such as SendCommand, MoveOrLens and CallPreset.
 * Public slots drive the preset, patrol and pattern tabs and the light, wiper and 3D buttons. The
 * panel also hands out its command layer and its lock window to other code.
 */
#pragma once

#include <CorvelPlayWindow/Common/DeviceBlocks.h>
#include <CorvelPlayWindow/ui/PTZ/BasePTZControlWnd.h>

#include <QModelIndex>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Forward-declared because the light and wiper timers are held only by pointer.
class QTimer;

namespace CorvelPlayWindow {

class CSDKPTZControl;
class CPTZLockWnd;

// The concrete PTZ panel: every device action through its own command
// layer, the shared states through the camera's PTZ state object and the
// panel registry, the preset, patrol and pattern tabs. GUI thread.
class CPTZControlWnd : public CBasePTZControlWnd {
    Q_OBJECT

public:
    using PtzControlType = CBasePTZControlWnd::PtzControlType;

    explicit CPTZControlWnd(QWidget* parent = nullptr);
    // The destructor is declared here and defined out of line, because std::unique_ptr can only
    // delete CSDKPTZControl where that class is complete.
    ~CPTZControlWnd() override;

    tessel::ICamera* GetCamera() override;
    void OnPTZStateChanged(int kind, int param) override;
    bool SetCamera(tessel::ICamera* camera) override;
    bool Position3D(int x1, int y1, int x2, int y2) override;
    bool PTZControl(PtzControlType type, bool stop, int param, int speed) override;
    // Wheel zoom is never offered by this panel; the override always returns false.
    bool IsWheelZoomEnabled() override { return false; }

    bool ManualTrack(float x, float y);
    void ClosePanel();
    bool ReleaseCamera();
    bool StartLockStatusPolling();
    void Set3DButtonVisible(bool visible);
    void AdjustSpeed(bool faster);
    bool IsPTZLocked();
    void UnLockAllPTZ();

    // Hands out a borrowed pointer to the owned command layer; callers must not delete it or keep
    // it past the panel's life.
    CSDKPTZControl* Control() const { return m_pControl.get(); }
    CPTZLockWnd* LockWnd() const;

    // Places a pop-up beside the anchor: right of it when the screen has
    // room, else left of it; top edges aligned.
    static void PlaceBeside(QWidget* anchor, QWidget* popup);
    // The points of a patrol block: up to 32, until a preset number 0.
    using PatrolPoint = DeviceBlocks::PatrolPoint;
    static std::vector<PatrolPoint> ReadPatrolPoints(const unsigned char* block, std::size_t size);

signals:
    bool UpdateBtnsStateSig();
    bool UpdateTableSig();
    bool SetDefaultTableSig();
    void SignalUpdatePTZState(bool bLocked, bool bLockEnable, bool bGrabbed);
    void SignalLockPTZ();
    void SignalUnLockPTZ();
    void SignalUnLockAllPTZ();
    void SignalInvalidCamera();
    void SignalValidCamera();

public slots:
    void OnUpdateBtnsState();
    void OnAutoTurn();
    void OnClickBtn3D();
    void OnClickBtnLight();
    void OnClickBtnWiper();
    void ClickBtnOneKeyFocus();
    void ClickBtnResetPosition();
    void OnUpdateLightIcon();
    void OnUpdateWiperIcon();

    void OnUpdateTable();
    void OnSetTablesDefault();
    void OnTabChanged(int index);
    void OnClickBtnPresetRun();
    void OnDoubleClickedPreset(const QModelIndex& index);
    void OnClickBtnPresetEdit();
    void OnSavePresetData(QString name, int preset, QPoint position);
    void OnClickBtnPresetRemove();
    void OnGetPresetNamesSuc();
    void OnClickBtnPatternStart();
    void OnClickBtnPatternEnd();
    void OnClickBtnPatternRun();
    void OnStopRunPattern();
    void OnChangePatrolRoute(int index);
    void OnClickBtnPatrolRun();
    void OnClickBtnPatrolStop();
    void OnClickBtnPatrolEdit();
    void OnPatrolTableClicked(const QModelIndex& index);
    void OnDoubleClickedPatrol(const QModelIndex& index);
    void OnGetPatrolInfoSuc();
    void OnGetPatrolInfoFailed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool SendCommand(int code, int flagOrParam, int speed);
    bool MoveOrLens(int code, bool stop, int speed);
    bool CallPreset(int preset);
    bool ToggleAutoPan();
    void ClearRunningStates(bool autoPan, bool pattern, bool patrol);
    int CodeOfButton(QObject* watched) const;
    void UpdateAutoPanButton();
    void Update3DButton();
    void UpdateLightButton();
    void UpdateWiperButton();

    // Tabs.
    void InitPresetTable();
    void InitPatrolTable();
    void UpdatePatternButtons();
    void UpdatePatrolButtons();
    QString PresetDisplayName(int preset, bool defaultOnly) const;
    void RefreshPresetTab();
    void SetPresetTabEnabled(bool enabled);
    bool ReloadPatrolTable();
    void SetPatrolControlsEnabled(bool enabled);
    void AppendAddRow();
    void AddPatrolPoint(const QModelIndex& index);
    void ModifyPatrolPoint(const QModelIndex& index);
    void DeletePatrolPoint(const QModelIndex& index);
    // The point dialog; false when the operator closed it.
    bool RunPatrolPointDialog(int row, bool modify, QString& presetName, int& presetNo, QString& time,
                              QString& speed);
    bool SendPatrolPoint(int patrol, int point, int preset, int time, int speed, std::function<void()> sent);
    int SelectedPatrol() const;
    bool IsAddRow(int row) const;

    // The panel owns this and destroys it with itself. The lock window holds it only through a
    // QPointer, so its pointer reads null afterwards instead of dangling.
    std::unique_ptr<CSDKPTZControl> m_pControl;
    QTimer* m_pLightTimer = nullptr;
    QTimer* m_pWiperTimer = nullptr;
    bool m_bMiddleHovered = false;
};

} // namespace CorvelPlayWindow

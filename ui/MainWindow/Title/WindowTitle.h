#pragma once

#include <CorvelGUIToolkit/FancyTitle.h>

#include <functional>

class QLabel;
class QToolButton;

namespace ParkingLot {

class CResolutionMenu;

// The title strip of the console's frameless windows: the logo, the lock,
// minimise, maximise/restore and close buttons, dragging and the
// double-click toggle (from the toolkit's title), and the lock loop.
class CWindowTitle : public CorvelGUIToolkit::CFancyTitle {
    Q_OBJECT

public:
    // Runs a lock form modally over the parent and answers its result.
    using LockFormRunner = std::function<int(QWidget* parent)>;

    explicit CWindowTitle(QWidget* parent = nullptr);
    ~CWindowTitle() override;

    // The unlock form (accepted only with the operator's password) and the
    // full-screen lock picture. Until both are set the lock button does
    // nothing.
    static void SetLockForms(LockFormRunner unlockForm, LockFormRunner lockPicture);

    QLabel* GetLogoLabel() const { return m_pLogoLabel; }
    QToolButton* GetLockBtn() const { return m_pLockBtn; }
    QToolButton* GetMinimizeBtn() const { return m_pMinimizeBtn; }
    QToolButton* GetSizeBtn() const { return m_pSizeBtn; }
    QToolButton* GetCloseBtn() const { return m_pCloseBtn; }
    CResolutionMenu* GetResolutionMenu() const { return m_pResolutionMenu; }
    bool IsLocked() const { return m_bLocked; }

Q_SIGNALS:
    void SignalShowSize(int width, int height);
    void SignalCloseApp();

public Q_SLOTS:
    void OnLockUser();
    void OnShowSmall();
    void OnCloseWindow();
    void OnUpdateResolutionBtn();
    // A notice of the central-server manager by its type; type 9 (another
    // user forced the operator out) may end a lock in progress.
    void OnUpdateUserLoginState(int noticeType);

protected:
    // A plain widget holding the four buttons in a row.
    QWidget* CreateButtonBox();

private:
    void SetLockLook(bool locked);

    QLabel* m_pLogoLabel = nullptr;
    QToolButton* m_pLockBtn = nullptr;
    QToolButton* m_pMinimizeBtn = nullptr;
    QToolButton* m_pSizeBtn = nullptr;
    QToolButton* m_pCloseBtn = nullptr;
    CResolutionMenu* m_pResolutionMenu = nullptr;
    bool m_bLockEnd = false;
    bool m_bLocked = false;
};

} // namespace ParkingLot

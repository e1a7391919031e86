#pragma once

#include "ui/MainWindow/BaseDragFrame.h"

namespace ParkingLot {

class CMainWindowTitle;

// The main window's frame: the title bar above the page stack.
class CMainDragFrame : public CBaseDragFrame {
    Q_OBJECT

public:
    explicit CMainDragFrame(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CMainDragFrame() override;

    CMainWindowTitle* GetTitle() const { return m_pTitle; }

protected:
    void CloseFrame() override;

private:
    CMainDragFrame(CMainWindowTitle* title, QWidget* parent, Qt::WindowFlags flags);

    CMainWindowTitle* m_pTitle = nullptr;
    bool m_bClosing = false;
};

} // namespace ParkingLot

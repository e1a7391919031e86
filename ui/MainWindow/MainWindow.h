#pragma once

#include <CorvelGUIToolkit/WidgetSizeFactory.h>
#include <tessel/ICmsManager.h>

#include <QWidget>

namespace ParkingLot {

class CMainDragFrame;

// The console's frameless main window: one main frame, placed from the saved
// layout; closing asks for the close right when logged in and then the quit
// question.
class CMainWindow : public QWidget, public CorvelGUIToolkit::CWidgetSizeFactory {
    Q_OBJECT

public:
    explicit CMainWindow(QWidget* parent = nullptr);
    ~CMainWindow() override;

    CMainDragFrame* GetMainFrame() const { return m_pMainFrame; }
    // The configuration-change prompt; null when the log-in side is absent.
    QWidget* GetUpdateInfoWnd() const { return m_pUpdateInfoWnd; }

public Q_SLOTS:
    // Saves the layout, hides the frames' windows, stops every view and asks
    // the application to quit.
    void OnCloseWindowImmediately();

private Q_SLOTS:
    // Another user forced the operator out (type 9): stop, log out, clear.
    void OnUpdateSpmLoginManagerState(const tessel::ICmsManagerObserver::Param& param);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RestoreLayout(CMainDragFrame* frame);

    CMainDragFrame* m_pMainFrame = nullptr;
    QWidget* m_pUpdateInfoWnd = nullptr;
};

} // namespace ParkingLot

#pragma once

#include <CorvelGUIToolkit/Frame.h>

#include <QString>

class QStackedWidget;

namespace ParkingLot {

// A frame that shows one stored view at a time in its page stack. Other
// classes show a view by sending the frame the show-view event.
class CBaseDragFrame : public CorvelGUIToolkit::CFrame {
    Q_OBJECT

public:
    // title: receives the frame's SignalShowSize.
    CBaseDragFrame(QWidget* title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CBaseDragFrame() override;

    // Shows the frame's window normal at that size (-1 x -1: the last
    // normal size) and tells the title.
    void ShowSize(int width, int height);
    QString GetCurrentViewName() const { return m_strCurrentViewName; }
    QStackedWidget* GetStackedWidget() const { return m_pStackedWidget; }

Q_SIGNALS:
    void SignalShowSize(int width, int height);
    void SignalCloseApp();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    virtual void CloseFrame() = 0;

    void ShowView(const QString& name, const QString& pluginName);

    QStackedWidget* m_pStackedWidget = nullptr;
    QString m_strCurrentViewName;
};

} // namespace ParkingLot

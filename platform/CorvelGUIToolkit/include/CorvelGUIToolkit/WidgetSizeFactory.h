#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QRect>

class QWidget;

namespace CorvelGUIToolkit {

// Shows a (frameless) top-level window normal, maximised or full screen on
// the screen it stands on, and remembers its last normal geometry. The window
// class derives from it and hands itself to the constructor.
class CORVELGUI_API CWidgetSizeFactory {
public:
    enum SizeState { Normal = 0, Maximized = 1, FullScreen = 2 };

    explicit CWidgetSizeFactory(QWidget* widget);
    virtual ~CWidgetSizeFactory();
    CWidgetSizeFactory(const CWidgetSizeFactory&) = delete;
    CWidgetSizeFactory& operator=(const CWidgetSizeFactory&) = delete;

    // Normal state at that size; an empty size (for instance -1 x -1) brings
    // back the last normal geometry.
    void ShowNormal(int width, int height);
    // Both lift a fixed size first, so the window can fill the screen.
    void ShowMaximized();
    void ShowFullScreen();

    bool IsMaximized() const;
    bool IsFullScreen() const;
    SizeState GetSizeState() const { return m_state; }
    QRect GetNormalGeometry() const { return m_normalGeometry; }
    QWidget* GetSizeWidget() const { return m_pSizeWidget; }

    // The factory behind a window, or null when the window is none.
    static CWidgetSizeFactory* FromWidget(QWidget* window);

private:
    void RememberNormalGeometry();
    void LiftFixedSize();

    QWidget* m_pSizeWidget;
    SizeState m_state = Normal;
    QRect m_normalGeometry;
};

} // namespace CorvelGUIToolkit

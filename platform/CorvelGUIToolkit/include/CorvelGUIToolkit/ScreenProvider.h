#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace CorvelGUIToolkit {

struct ScreenInfo {
    QRect geometry;
    QRect availableGeometry;
};

// The screens the toolkit places windows on. Normally Qt's QScreen list;
// tests replace it with a list of their own so multi-screen placement can be
// checked on a headless platform.
class CORVELGUI_API CScreenProvider {
public:
    static QList<ScreenInfo> Screens();
    // Index into Screens() of the primary screen (0 when there is none).
    static int PrimaryIndex();
    // The screen that holds the widget's centre (its window's), else the
    // primary one.
    static int ScreenNumber(const QWidget* widget);
    static int ScreenNumberAt(const QPoint& point);
    // The screen by number; a negative or unknown number gives the primary
    // screen, an empty record when there is no screen at all.
    static ScreenInfo Screen(int number);

    static void SetScreens(const QList<ScreenInfo>& screens, int primary = 0);
    static void ResetScreens();
};

} // namespace CorvelGUIToolkit

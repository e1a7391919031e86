/*
 * Tracks whether its widget is shown normal, maximized to the screen's available area, or full
 * screen on the whole screen. It keeps the normal geometry so ShowNormal can restore it.
 * Maximizing and full screen both record that geometry, lift the size limits, then take their size
 * from the screen the widget is on.
 */
#include <CorvelGUIToolkit/WidgetSizeFactory.h>

#include <CorvelGUIToolkit/ScreenProvider.h>

#include <QWidget>

namespace CorvelGUIToolkit {

CWidgetSizeFactory::CWidgetSizeFactory(QWidget* widget)
    : m_pSizeWidget(widget)
{
}

CWidgetSizeFactory::~CWidgetSizeFactory() = default;

CWidgetSizeFactory* CWidgetSizeFactory::FromWidget(QWidget* window)
{
    // Null when the window is not also a CWidgetSizeFactory.
    return dynamic_cast<CWidgetSizeFactory*>(window);
}

void CWidgetSizeFactory::RememberNormalGeometry()
{
    // Saves only while normal, so going from maximized to full screen keeps the earlier normal
    // geometry.
    if (m_state == Normal && m_pSizeWidget)
        m_normalGeometry = m_pSizeWidget->geometry();
}

void CWidgetSizeFactory::LiftFixedSize()
{
    m_pSizeWidget->setMinimumSize(0, 0);
    m_pSizeWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void CWidgetSizeFactory::ShowNormal(int width, int height)
{
    if (!m_pSizeWidget)
        return;
    const bool wasNormal = m_state == Normal;
    m_state = Normal;
    // An explicit size wins. Otherwise, leaving maximized or full screen reapplies the saved
    // geometry, and a call while already normal leaves the geometry as it is.
    if (width > 0 && height > 0) {
        m_pSizeWidget->resize(width, height);
    } else if (!wasNormal && m_normalGeometry.isValid()) {
        m_pSizeWidget->setGeometry(m_normalGeometry);
    }
    m_pSizeWidget->show();
    m_normalGeometry = m_pSizeWidget->geometry();
}

void CWidgetSizeFactory::ShowMaximized()
{
    if (!m_pSizeWidget)
        return;
    RememberNormalGeometry();
    // Without this, a widget with a fixed size would be clamped and could not cover the screen.
    LiftFixedSize();
    const ScreenInfo screen = CScreenProvider::Screen(CScreenProvider::ScreenNumber(m_pSizeWidget));
    m_state = Maximized;
    // With an invalid screen geometry, the state still changes but the widget keeps its geometry.
    if (screen.availableGeometry.isValid())
        m_pSizeWidget->setGeometry(screen.availableGeometry);
    m_pSizeWidget->show();
}

void CWidgetSizeFactory::ShowFullScreen()
{
    if (!m_pSizeWidget)
        return;
    RememberNormalGeometry();
    LiftFixedSize();
    const ScreenInfo screen = CScreenProvider::Screen(CScreenProvider::ScreenNumber(m_pSizeWidget));
    m_state = FullScreen;
    if (screen.geometry.isValid())
        m_pSizeWidget->setGeometry(screen.geometry);
    m_pSizeWidget->show();
}

bool CWidgetSizeFactory::IsMaximized() const
{
    return m_state == Maximized;
}

bool CWidgetSizeFactory::IsFullScreen() const
{
    return m_state == FullScreen;
}

} // namespace CorvelGUIToolkit

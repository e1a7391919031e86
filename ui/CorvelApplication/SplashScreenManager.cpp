/*
 * Keeps one splash window for the process and drives it through two paths. The start-up path sets
 * the message and shows the window as a splash-type window. The closing path turns the same window
 * into a frameless tool window on top and paints the message after showing it. The window is made
 * on the first show and reused afterwards; CloseSplash only hides it, and the destructor deletes
 * it.
 */
#include "ui/CorvelApplication/SplashScreenManager.h"

#include "ui/MainWindow/ClientReaderProperty.h"
#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/MainWindow/MainWindowManager.h"

#include <CorvelGUIToolkit/ScreenProvider.h>
#include <CorvelGUIToolkit/SplashScreen.h>
#include <Tonguebox/ClientLanguageMgr.h>

#include <QColor>
#include <QRandomGenerator>

namespace ParkingLot {

CSplashScreenManager::~CSplashScreenManager()
{
    // The QPointer reads null if the window was already deleted with its parent, so only a live
    // window is hidden and deleted here.
    if (m_pSplash) {
        m_pSplash->hide();
        delete m_pSplash.data();
    }
}

void CSplashScreenManager::CentreOnScreen(int screen)
{
    const QRect geometry = CorvelGUIToolkit::CScreenProvider::Screen(screen).geometry;
    if (!geometry.isValid())
        return;
    // Example: a 400x300 picture on a 1920x1080 screen at the origin gets its top-left corner at
    // (760, 390).
    QRect area(QPoint(0, 0), m_pSplash->pixmap().size());
    area.moveCenter(geometry.center());
    m_pSplash->move(area.topLeft());
}

void CSplashScreenManager::ShowSplash(const QString& text, QWidget* parent)
{
    Show(text, parent, true);
}

void CSplashScreenManager::ShowClosingSplash(const QString& text)
{
    Show(text, nullptr, false);
}

void CSplashScreenManager::Show(const QString& text, QWidget* parent, bool handleEvents)
{
    if (!m_pSplash) {
        // The parent counts only on this first call; later calls reuse the window and ignore it.
        m_pSplash = new CorvelGUIToolkit::CSplashScreen(
            parent, Tonguebox::CClientLanguageMgr::Instance()->GetSplashPixmap(), Qt::Dialog);
        m_pSplash->setAttribute(Qt::WA_ShowModal, true);
        // The first show centres on the screen of the first reader property; later shows centre on
        // the main window's screen when there is a main window.
        if (CClientReaderProperty* frame = CClientRestoreManager::Instance()->GetReaderProperty(0))
            CentreOnScreen(frame->GetScreenIndex());
    } else if (QWidget* mainWindow = CMainWindowManager::Instance()->GetMainWindow()) {
        CentreOnScreen(CorvelGUIToolkit::CScreenProvider::ScreenNumber(mainWindow));
    }
    const QColor color(84, 85, 85, 255);
    // Qt handles every pending event when a splash-type window shows outside
    // the main loop; a frameless tool window on top shows without that.
    constexpr Qt::WindowFlags kSplash = Qt::SplashScreen | Qt::FramelessWindowHint;
    constexpr Qt::WindowFlags kClosing = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (handleEvents) {
        // setWindowFlags hides a visible widget, so each branch changes the flags only when the
        // type differs and calls show() after that change.
        if (m_pSplash->windowType() != Qt::SplashScreen)
            m_pSplash->setWindowFlags(kSplash);
        m_pSplash->SetMessageInfo(text, Qt::AlignCenter, color);
        m_pSplash->show();
    } else {
        if (m_pSplash->windowType() == Qt::SplashScreen)
            m_pSplash->setWindowFlags(kClosing);
        m_pSplash->show();
        m_pSplash->PaintMessageInfo(text, Qt::AlignCenter, color);
    }
}

QString CSplashScreenManager::ProgressText(int percent, const QString& text)
{
    return text + QStringLiteral("(%1%)").arg(percent);
}

void CSplashScreenManager::ShowProgress(int percent, const QString& text, QWidget* parent)
{
    ShowSplash(ProgressText(percent, text), parent);
}

int CSplashScreenManager::ShowSplashWithRandomProgress(int low, int high, const QString& text, QWidget* parent)
{
    int percent = low;
    // Example: low 20 and high 30 give 20 to 29.
    if (low < high)
        percent += static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(high - low)));
    ShowProgress(percent, text, parent);
    return percent;
}

void CSplashScreenManager::CloseSplash()
{
    if (m_pSplash)
        m_pSplash->hide();
}

} // namespace ParkingLot

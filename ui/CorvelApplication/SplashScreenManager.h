#pragma once

#include <CorvelGUIToolkit/SplashScreen.h>
#include <CorvelGUIToolkit/UiSingleton.h>

#include <QPointer>
#include <QString>

class QWidget;

namespace ParkingLot {

// The splash window of start-up and shut-down: the language's splash picture
// with a one-line message and a percentage. GUI thread.
class CSplashScreenManager : public CorvelGUIToolkit::CUiSingleton<CSplashScreenManager> {
    friend class CorvelGUIToolkit::CUiSingleton<CSplashScreenManager>;

public:
    ~CSplashScreenManager();

    void ShowSplash(const QString& text, QWidget* parent = nullptr);
    // The splash of a quit: shown and painted without handling the GUI
    // thread's pending events (work for windows that are closing).
    void ShowClosingSplash(const QString& text);
    // The text directly followed by "(<percent>%)".
    void ShowProgress(int percent, const QString& text, QWidget* parent = nullptr);
    // Shows and answers low plus a random offset below high - low (low when
    // the bounds are equal).
    int ShowSplashWithRandomProgress(int low, int high, const QString& text, QWidget* parent = nullptr);
    void CloseSplash();

    // The splash window, null before the first ShowSplash.
    CorvelGUIToolkit::CSplashScreen* GetSplash() const { return m_pSplash.data(); }
    static QString ProgressText(int percent, const QString& text);

private:
    CSplashScreenManager() = default;
    void CentreOnScreen(int screen);
    void Show(const QString& text, QWidget* parent, bool handleEvents);

    QPointer<CorvelGUIToolkit::CSplashScreen> m_pSplash;
};

} // namespace ParkingLot

// The saved window layout is read back at every start: any file content must
// be read without a crash, the records must stay within their rules, and the
// main window built from them must land on a screen with a size a screen
// can show.
#include "ui/MainWindow/ClientReaderProperty.h"
#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/MainWindow/MainWindow.h"

#include <CorvelGUIToolkit/ScreenProvider.h>

#include <QApplication>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

// The box around every screen.
QRect Desktop()
{
    QRect desktop;
    for (const CorvelGUIToolkit::ScreenInfo& screen : CorvelGUIToolkit::CScreenProvider::Screens())
        desktop = desktop.united(screen.geometry);
    return desktop;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "clientrestore_fuzz";
        static char* argv[] = {name, nullptr};
        auto* application = new QApplication(argc, argv);
        // Two screens side by side, as an operator's desk often has.
        CorvelGUIToolkit::CScreenProvider::SetScreens(
            {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}, {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 984)}});
        return application;
    }();
    (void)app;
    ParkingLot::CClientRestoreManager* restore = ParkingLot::CClientRestoreManager::Instance();
    const bool usable = restore->LoadData(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    if (usable && restore->GetReaderPropertyCount() == 0)
        std::abort();
    const QRect desktop = Desktop();
    for (int i = 0; i < restore->GetReaderPropertyCount(); ++i) {
        const ParkingLot::CClientReaderProperty* record = restore->GetReaderProperty(i);
        const QSize recorded = record->GetSize();
        if (recorded.width() < 1280 || recorded.height() < 800 || recorded.width() > desktop.width() ||
            recorded.height() > desktop.height())
            std::abort();
    }
    // The window as the console builds it from record 0.
    ParkingLot::CMainWindow window;
    const QRect placed = window.frameGeometry();
    if (!placed.intersects(desktop) || placed.width() > desktop.width() || placed.height() > desktop.height())
        std::abort();
    return 0;
}

// The saved window layout is read back at every start: any file content must
// be read without a crash, and the records must stay within their rules.
#include "ui/MainWindow/ClientReaderProperty.h"
#include "ui/MainWindow/ClientRestoreManager.h"

#include <QApplication>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "clientrestore_fuzz";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
    ParkingLot::CClientRestoreManager* restore = ParkingLot::CClientRestoreManager::Instance();
    const bool usable = restore->LoadData(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    if (usable && restore->GetReaderPropertyCount() == 0)
        std::abort();
    for (int i = 0; i < restore->GetReaderPropertyCount(); ++i) {
        const ParkingLot::CClientReaderProperty* record = restore->GetReaderProperty(i);
        if (record->GetSize().width() < 1280 || record->GetSize().height() < 800)
            std::abort();
    }
    return 0;
}

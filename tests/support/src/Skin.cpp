#include <TestSupport/Skin.h>

#include "ui/CorvelApplication/SkinStyleSheet.h"

#include <QApplication>
#include <QPluginLoader>
#include <QStyleFactory>

namespace lwtest {

bool LoadSkin()
{
    static const bool loaded = [] {
        // The library stays loaded for the rest of the run, as in the console.
        QPluginLoader loader(QStringLiteral(LW_SKIN_PLUGIN));
        if (!loader.load()) {
            qWarning("test skin %s: %s", LW_SKIN_PLUGIN, qUtf8Printable(loader.errorString()));
            return false;
        }
        if (QStyle* style = QStyleFactory::create(QStringLiteral("CCorvelStyle")))
            QApplication::setStyle(style);
        qApp->setStyleSheet(ParkingLot::CSkinStyleSheet::Compose());
        return true;
    }();
    return loaded;
}

} // namespace lwtest

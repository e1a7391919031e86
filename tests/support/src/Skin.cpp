#include <TestSupport/Skin.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QStyleFactory>

namespace lwtest {

bool LoadSkin()
{
    static QPluginLoader* loader = nullptr;
    if (!loader) {
        loader = new QPluginLoader(QStringLiteral(LW_BIN_DIR "/plugins/skins/libFlatveneer.so"));
        if (!loader->load())
            return false;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QString sheets;
    const QDir toolkit(QStringLiteral(":/ParkingLot/Qss/CorvelGUIToolkit/"));
    QStringList files;
    for (const QString& name : toolkit.entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name))
        files << toolkit.filePath(name);
    files << QStringLiteral(":/ParkingLot/Qss/ParkingLot/ParkingLot.qss")
          << QStringLiteral(":/ParkingLot/Qss/ParkingLot/Calendar.qss");
    for (const QString& path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sheets += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    qApp->setStyleSheet(sheets);
    return true;
}

} // namespace lwtest

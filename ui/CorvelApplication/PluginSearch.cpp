#include "ui/CorvelApplication/PluginSearch.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPluginLoader>

namespace ParkingLot {

namespace {

// What the file declares, read without loading it.
bool Declares(const QPluginLoader& loader, const char* iid, const QString& key)
{
    const QJsonObject meta = loader.metaData();
    if (meta.value(QStringLiteral("IID")).toString() != QLatin1String(iid))
        return false;
    const QJsonArray keys = meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
    return keys.contains(QJsonValue(key));
}

void* Select(QPluginLoader& loader, const char* iid, const QString& key, const CPluginSearch::KeyTest& test)
{
    QObject* root = loader.instance();
    void* iface = root ? root->qt_metacast(iid) : nullptr;
    return iface && test(iface, key) ? iface : nullptr;
}

} // namespace

void* CPluginSearch::Find(const char* iid, const QString& key, const QString& folder, const KeyTest& test)
{
    if (key.isNull())
        return nullptr;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.so")}, QDir::Files, QDir::NoSort);
    for (const QString& name : names) {
        QPluginLoader loader(QDir::cleanPath(folder + QLatin1Char('/') + name));
        if (loader.isLoaded()) {
            if (void* iface = Select(loader, iid, key, test))
                return iface;
            continue;
        }
        if (!Declares(loader, iid, key))
            continue;
        // Qt keeps plug-in libraries mapped for ever by default; a library
        // that turns out not to match is really unloaded again.
        loader.setLoadHints(QLibrary::LoadHints());
        if (!loader.load())
            continue;
        if (void* iface = Select(loader, iid, key, test))
            return iface; // the loader goes, the library stays
        loader.unload();
    }
    return nullptr;
}

} // namespace ParkingLot

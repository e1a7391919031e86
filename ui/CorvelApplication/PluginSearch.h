#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace ParkingLot {

// Finds the plug-in of one interface that answers to a key among the
// libraries of one folder of the program, and leaves its library loaded.
// Each file's plug-in metadata (interface identifier and "Keys") is read
// without loading it; only a file that declares the interface and the key
// is loaded, and it is kept only when its root object casts to the
// interface and that answers to the key (case-sensitive). A library that
// was loaded already is asked directly and never unloaded here.
class CPluginSearch {
public:
    // Asks the interface part of a root object whether it answers to the key.
    using KeyTest = std::function<bool(void* iface, const QString& key)>;

    // The interface part of the first selected root object, or null.
    static void* Find(const char* iid, const QString& key, const QString& folder, const KeyTest& test);

    // `keys()` of a QFactoryInterface-derived interface.
    template <class Interface>
    static Interface* FindPlugin(const QString& key, const QString& folder)
    {
        return static_cast<Interface*>(Find(qobject_interface_iid<Interface*>(), key, folder,
            [](void* iface, const QString& k) { return static_cast<Interface*>(iface)->keys().contains(k); }));
    }
};

} // namespace ParkingLot

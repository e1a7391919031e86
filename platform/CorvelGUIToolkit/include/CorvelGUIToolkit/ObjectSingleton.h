#pragma once

#include <QPointer>

#include <utility>

namespace CorvelGUIToolkit {

// QObject singleton with explicit creation and deletion behind a guarded
// pointer: Instance() is null before CreateInstance() and again once the
// object is gone (DeleteInstance(), or deleted by its Qt parent). Create and
// delete on the GUI thread.
template <class T>
class CObjectSingleton {
public:
    // Creates the object with these constructor arguments (usually the Qt
    // parent) unless it exists; answers the instance either way.
    template <class... Args>
    static T* CreateInstance(Args&&... args)
    {
        QPointer<T>& instance = Pointer();
        if (!instance)
            instance = new T(std::forward<Args>(args)...);
        return instance.data();
    }

    static T* Instance() { return Pointer().data(); }

    // Deletes the object; nothing happens when there is none.
    static void DeleteInstance() { delete Pointer().data(); }

    CObjectSingleton(const CObjectSingleton&) = delete;
    CObjectSingleton& operator=(const CObjectSingleton&) = delete;

protected:
    CObjectSingleton() = default;
    ~CObjectSingleton() = default;

private:
    static QPointer<T>& Pointer()
    {
        static QPointer<T> instance;
        return instance;
    }
};

} // namespace CorvelGUIToolkit

#pragma once

#include <QPointer>

#include <utility>

namespace CorvelGUIToolkit {

// Specialise for a T whose Instance() must give a usable object without a
// creation step (a stateless service): it is then made on first use, from
// any thread, and lives until exit; CreateInstance answers that object and
// DeleteInstance does nothing.
template <class T>
struct ObjectSingletonTraits {
    static constexpr bool createdOnFirstUse = false;
};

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
        if constexpr (ObjectSingletonTraits<T>::createdOnFirstUse) {
            return Instance();
        } else {
            QPointer<T>& instance = Pointer();
            if (!instance)
                instance = new T(std::forward<Args>(args)...);
            return instance.data();
        }
    }

    static T* Instance()
    {
        if constexpr (ObjectSingletonTraits<T>::createdOnFirstUse) {
            // Thread-safe one-time construction.
            static T lasting;
            return &lasting;
        } else {
            return Pointer().data();
        }
    }

    // Deletes the object; nothing happens when there is none.
    static void DeleteInstance()
    {
        if constexpr (!ObjectSingletonTraits<T>::createdOnFirstUse)
            delete Pointer().data();
    }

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

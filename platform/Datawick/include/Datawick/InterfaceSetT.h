#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

namespace Datawick {

// Base of a plug-in's store of the host's interfaces, T deriving from
// CInterfaceSetT<T>: one instance, made on the first Instance() (tested
// before and after taking a function-static mutex) and deleted at exit, as
// the toolkit's singletons are. A T whose constructor is not public
// befriends CorvelGUIToolkit::CUiSingleton<T>.
template <class T>
class CInterfaceSetT : private CorvelGUIToolkit::CUiSingleton<T> {
public:
    static T& Instance() { return *CorvelGUIToolkit::CUiSingleton<T>::Instance(); }

protected:
    CInterfaceSetT() = default;
    ~CInterfaceSetT() = default;
};

} // namespace Datawick

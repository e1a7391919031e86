/*
 * Gives IBaseObserver's destructor one defaulted definition in this source file.
 */
#include <tessel/IBaseObserver.h>

namespace tessel {

IBaseObserver::~IBaseObserver() = default;

} // namespace tessel

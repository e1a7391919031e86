/*
 * Gives IReferenceCounterManager's destructor one defaulted definition in this source file.
 */
#include <tessel/IReferenceCounterManager.h>

namespace tessel {

IReferenceCounterManager::~IReferenceCounterManager() = default;

} // namespace tessel

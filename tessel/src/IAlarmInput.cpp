/*
 * Defines the defaulted destructors of IAlarmInputObserver and IAlarmInput in this source.
 */
#include <tessel/IAlarmInput.h>

namespace tessel {

IAlarmInputObserver::~IAlarmInputObserver() = default;
IAlarmInput::~IAlarmInput() = default;

} // namespace tessel

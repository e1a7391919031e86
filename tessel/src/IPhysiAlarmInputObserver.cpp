/*
 * Gives IPhysiAlarmInputObserver's destructor one defaulted definition in this source file.
 */
#include <tessel/IPhysiAlarmInputObserver.h>

namespace tessel {

IPhysiAlarmInputObserver::~IPhysiAlarmInputObserver() = default;

} // namespace tessel

#include <tessel/IAlarm.h>

namespace tessel {

IAlarm::~IAlarm() = default;

} // namespace tessel

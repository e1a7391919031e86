#include <Datawick/ClientAlarmEventPool.h>

namespace Datawick {

CClientAlarmEventPool::CClientAlarmEventPool(const Param& param, QObject* parent) : QObject(parent), m_param(param) {}

CClientAlarmEventPool::~CClientAlarmEventPool() = default;

} // namespace Datawick

/*
 * Receives operation-log entries and discards them; WriteOperateLog is virtual, so a subclass can
 * override it to store them.
 */
#include "controller/Public/LocalLogController.h"

namespace ParkingLot {

CLocalLogController::CLocalLogController(QObject* parent) : QObject(parent) {}

CLocalLogController::~CLocalLogController() = default;

void CLocalLogController::WriteOperateLog(int /*logType*/, const std::string& /*text1*/,
                                          const std::string& /*text2*/, const std::string& /*text3*/,
                                          const std::string& /*text4*/)
{
}

} // namespace ParkingLot

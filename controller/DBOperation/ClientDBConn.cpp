/*
 * Opens the singleton's database "ParkingLotClient" through the logging base connection.
 */
#include "controller/DBOperation/ClientDBConn.h"

namespace ParkingLot {

CClientDBConn::CClientDBConn() : CBaseDBConn("ParkingLotClient") {}

CClientDBConn::~CClientDBConn() = default;

} // namespace ParkingLot

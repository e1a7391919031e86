/*
 * Gives IBaseServer's destructor one defaulted definition in this source file.
 */
#include <tessel/IBaseServer.h>

namespace tessel {

IBaseServer::~IBaseServer() = default;

} // namespace tessel

/*
 * Keeps the storage servers by id and holds one picture-storage library reference for the
 * manager's whole life, apart from the reference each server's connection takes.
 */
#include "logical/PhysicalResource/Server/StorageServerManager.h"

#include <Plinth/Log.h>
#include <Spoolwick/Spoolwick.h>

namespace ParkingLot {
namespace {

const char kStorageServerManagerLogger[] = "StorageServerManager";

} // namespace

CStorageServerManager::CStorageServerManager()
{
    const int result = vs_init();
    m_bLibraryUp = result == VS_OK;
    if (!m_bLibraryUp)
        PLINTH_LOG_ERROR(kStorageServerManagerLogger, "vs_init failed.The error code is %d.", result);
}

CStorageServerManager::~CStorageServerManager()
{
    // Dropping the servers first lets their connections close before this reference is given back.
    CManagerTemplate::Clear();
    // Counted: only the reference this manager took is given back.
    if (m_bLibraryUp)
        vs_fini();
}

bool CStorageServerManager::DoInit()
{
    return true;
}

bool CStorageServerManager::DoUninit()
{
    Clear();
    return true;
}

} // namespace ParkingLot

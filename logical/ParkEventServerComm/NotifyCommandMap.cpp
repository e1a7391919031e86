/*
 * Maps a change notice's command name to a type and a handler. AddCommand fills the table once,
 * and ExecuteCommand later only reads it, so lookups need no locking of their own.
 */
#include "logical/ParkEventServerComm/NotifyCommandMap.h"

#include <utility>

namespace ParkingLot {

void CNotifyCommandMap::AddCommand(const std::string& strName, int type, Handler handler)
{
    // operator[] creates the entry or reuses an existing one, so adding a name twice keeps only
    // the last type and handler.
    Entry& entry = m_mapCommands[strName];
    entry.type = type;
    entry.handler = std::move(handler);
}

bool CNotifyCommandMap::ExecuteCommand(const std::string& strName, CMarkupSTL& document,
                                       const std::string& strSenderPESId) const
{
    const auto it = m_mapCommands.find(strName);
    if (it == m_mapCommands.end())
        return false;
    // An entry with an empty handler still counts as found, and the call answers true.
    if (it->second.handler)
        (void)it->second.handler(it->second.type, document, strSenderPESId);
    return true;
}

} // namespace ParkingLot

#pragma once

#include <functional>
#include <map>
#include <string>

class CMarkupSTL;

namespace ParkingLot {

// The change-notice commands by name (byte for byte, case-sensitive) and
// their handlers. Filled once, then only read.
class CNotifyCommandMap {
public:
    // type, the document positioned at "Command", and the index code of the
    // park event server the notice came from (empty: not known).
    using Handler = std::function<int(int type, CMarkupSTL& document, const std::string& strSenderPESId)>;

    struct Entry {
        int type = 0;
        Handler handler;
    };

    void AddCommand(const std::string& strName, int type, Handler handler);
    // False for a name not in the table; otherwise runs its handler (whose
    // answer is dropped) and answers true.
    bool ExecuteCommand(const std::string& strName, CMarkupSTL& document, const std::string& strSenderPESId) const;

private:
    std::map<std::string, Entry> m_mapCommands;
};

} // namespace ParkingLot

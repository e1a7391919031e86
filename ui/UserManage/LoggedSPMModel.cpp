/*
 * Rebuilds the server list from scratch on each SetLoggedSPMs call. Old rows are removed, then
 * each server that has an address becomes one row whose text and completion value read
 * "address:port". The row also keeps the name, address and port under the log-in roles, so the
 * server panel can refill its fields from a chosen row.
 */
#include "ui/UserManage/LoggedSPMModel.h"

#include "logical/SPM/SPMInfoStruct.h"
#include "ui/UserManage/LoginRoles.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/TextConvert.h>

namespace ParkingLot {

CLoggedSPMModel::CLoggedSPMModel(QObject* parent) : CorvelGUIToolkit::CStandardItemModel(parent) {}

CLoggedSPMModel::~CLoggedSPMModel() = default;

void CLoggedSPMModel::SetLoggedSPMs(const std::vector<SPMInfoStruct>& servers)
{
    removeRows(0, rowCount());
    for (const SPMInfoStruct& server : servers) {
        // Entries without an address are dropped, so there can be fewer rows than servers.
        if (server.address.empty())
            continue;
        const QString name = CorvelGUIToolkit::ConvertToUnicode(server.name);
        const QString address = CorvelGUIToolkit::ConvertToUnicode(server.address);
        const QString port = QString::number(server.port);
        // Address "srv1" with port 8080 gives "srv1:8080".
        const QString text = address + QLatin1Char(':') + port;
        auto* item = new QStandardItem(text);
        item->setData(text, CorvelGUIToolkit::CompletionRole);
        item->setData(name, RoleSPMName);
        item->setData(address, RoleSPMAddress);
        item->setData(static_cast<int>(server.port), RoleSPMPort);
        appendRow(item);
    }
}

} // namespace ParkingLot

/*
 * Binds the generic start-up check to the file "ParkingLotClient" and provides its row import
 * through Schemafold's updater.
 */
#include "controller/DBOperation/DBCheckImpl.h"

#include <Schemafold/DBUpdate.h>

namespace ParkingLot {

CDBCheckImpl::CDBCheckImpl() = default;
CDBCheckImpl::~CDBCheckImpl() = default;

bool CDBCheckImpl::Check()
{
    // CheckDatabase writes a failure's reason into the member that GetErrorMessage returns.
    return CheckDatabase(m_strErrorMessage, "ParkingLotClient");
}

QString CDBCheckImpl::GetErrorMessage() const
{
    return m_strErrorMessage;
}

bool CDBCheckImpl::ImportData(QString& error, const std::string& oldPathUtf8, const std::string& newPathUtf8)
{
    Schemafold::CDBUpdate updater;
    if (updater.ImportData(oldPathUtf8, newPathUtf8))
        return true;
    // The caller's `error` is set only when the import fails; its text is the updater's last
    // message.
    error = QString::fromStdString(updater.GetLastErrorMsg());
    return false;
}

} // namespace ParkingLot

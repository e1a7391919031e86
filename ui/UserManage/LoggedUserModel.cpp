/*
 * Refills the user list on each SetLoggedUsers call. Existing rows are removed, and each
 * remembered user becomes one row showing the name, which also serves as its completion text. The
 * password and the remember-password and auto-login flags are kept under the log-in roles for the
 * form to read back.
 */
#include "ui/UserManage/LoggedUserModel.h"

#include "logical/SPM/DatabaseSession/LoggedUserStruct.h"
#include "ui/UserManage/LoginRoles.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/TextConvert.h>

namespace ParkingLot {

CLoggedUserModel::CLoggedUserModel(QObject* parent) : CorvelGUIToolkit::CStandardItemModel(parent) {}

CLoggedUserModel::~CLoggedUserModel() = default;

void CLoggedUserModel::SetLoggedUsers(const std::vector<LoggedUserStruct>& users)
{
    removeRows(0, rowCount());
    for (const LoggedUserStruct& user : users) {
        if (user.eLoginMode == 0)
            continue;
        const QString name = CorvelGUIToolkit::ConvertToUnicode(user.strName);
        auto* item = new QStandardItem(name);
        item->setData(name, RoleUserName);
        item->setData(name, CorvelGUIToolkit::CompletionRole);
        item->setData(CorvelGUIToolkit::ConvertToUnicode(user.strPassword), RolePassword);
        // Stored as plain bools, so readers take them back with toBool.
        item->setData(user.bRememberPassword, RoleRememberPassword);
        item->setData(user.bAutoLogin, RoleAutoLogin);
        appendRow(item);
    }
}

} // namespace ParkingLot

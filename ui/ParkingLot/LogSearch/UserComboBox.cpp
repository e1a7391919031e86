/*
 * Fills the combo box with the users of the current central server: nothing when there is no
 * server or no log-in, otherwise an "All" entry with data -1 when LogSearchRules asks for one,
 * then each user's name with the user id as data.
 */
#include "ui/ParkingLot/LogSearch/UserComboBox.h"

#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserManager.h"
#include "ui/ParkingLot/LogSearch/LogSearchRules.h"

#include <tessel/Types.h>

namespace ParkingLot {

CUserComboBox::CUserComboBox(QWidget* parent) : CorvelGUIToolkit::CComboBox(parent) {}

CUserComboBox::~CUserComboBox() = default;

void CUserComboBox::FillUsers()
{
    // Cleared first, so a failed check leaves the box empty.
    clear();
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!spm || !spm->IsLogin())
        return;
    std::vector<tessel::UserStruct> users;
    CUserManager::Instance().GetUserList(users);
    const LogSearchRules::UserEntries entries = LogSearchRules::MakeUserEntries(users);
    if (entries.all)
        addItem(tr("All"), -1);
    for (const LogSearchRules::UserEntry& user : entries.users)
        addItem(user.name, user.id);
}

void CUserComboBox::Reset()
{
    FillUsers();
    // An empty box gets no current index.
    if (count() > 0)
        setCurrentIndex(0);
}

} // namespace ParkingLot

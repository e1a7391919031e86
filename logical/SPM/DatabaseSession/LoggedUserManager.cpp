/*
 * Holds the remembered users from the client database in memory, keyed by name, plus a current
 * user taken as the first row QueryAll returns. AddLoggedUser writes to the database first and
 * then rebuilds the whole map with DoUninit and DoInit, so memory follows the table.
 * m_mutexCurrent guards only the current-user pointer.
 */
#include "logical/SPM/DatabaseSession/LoggedUserManager.h"

#include "controller/DBOperation/ClientDBConn.h"
#include "logical/SPM/DatabaseSession/LoggedUserSession.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

namespace ParkingLot {

CLoggedUserManager::~CLoggedUserManager() = default;

bool CLoggedUserManager::DoInit()
{
    std::vector<LoggedUserStruct> users;
    LoggedUserSession::QueryAll(CClientDBConn::Instance(), users);
    // With no rows the map stays empty and the current-user pointer is not touched.
    if (users.empty())
        return false;
    for (const LoggedUserStruct& user : users)
        Add(user.strName, std::make_shared<LoggedUserStruct>(user));
    std::shared_ptr<LoggedUserStruct> current;
    // The result of Find is not checked; the assertion below catches a missing entry.
    Find(current, users.front().strName);
    std::lock_guard<std::mutex> guard(m_mutexCurrent);
    m_pCurrentLoggedUser = current;
    (void)PLINTH_ASSERT(m_pCurrentLoggedUser);
    return true;
}

bool CLoggedUserManager::DoUninit()
{
    Clear();
    return true;
}

bool CLoggedUserManager::AddLoggedUser(const LoggedUserStruct& user)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    CClientDBConn& db = CClientDBConn::Instance();
    if (LoggedUserSession::IsExist(db, user.strName)) {
        if (!LoggedUserSession::Update(db, user))
            PLINTH_LOG_ERROR("LoggedUser", "The user could not be remembered again; the earlier entry stays.");
    } else {
        if (!LoggedUserSession::Insert(db, user))
            PLINTH_LOG_ERROR("LoggedUser", "The user could not be remembered.");
        std::shared_ptr<LoggedUserStruct> held;
        if (!Find(held, user.strName))
            Add(user.strName, std::make_shared<LoggedUserStruct>(user));
    }
    // The reload runs whatever the database write did, and the call returns true even when that
    // write failed.
    DoUninit();
    DoInit();
    return true;
}

bool CLoggedUserManager::GetCurrentLoggedUser(LoggedUserStruct& user) const
{
    std::lock_guard<std::mutex> guard(m_mutexCurrent);
    if (!m_pCurrentLoggedUser)
        return false;
    user = *m_pCurrentLoggedUser;
    return true;
}

bool CLoggedUserManager::QueryCurrentLoggedUser(LoggedUserStruct& user) const
{
    return GetCurrentLoggedUser(user);
}

bool CLoggedUserManager::GetUsersOfMode(std::vector<LoggedUserStruct>& users, int nMode) const
{
    ItemMap matches;
    // matches holds the users whose login mode equals nMode; they are appended to users, so the
    // result is also true when users already held entries.
    GetIf(matches, nMode, &LoggedUserStruct::IsLoginMode);
    for (const auto& entry : matches)
        users.push_back(*entry.second);
    return !users.empty();
}

bool CLoggedUserManager::GetNormalLoggedUsers(std::vector<LoggedUserStruct>& users) const
{
    return GetUsersOfMode(users, tessel::UserStruct::UserNameAndPassword);
}

bool CLoggedUserManager::GetDomainLoggedUsers(std::vector<LoggedUserStruct>& users) const
{
    return GetUsersOfMode(users, tessel::UserStruct::OtherDomainUser);
}

} // namespace ParkingLot

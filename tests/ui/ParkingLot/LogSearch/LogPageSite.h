#pragma once

// What the log search tests share, one per test program: the test central
// server with "admin" logged in and the site's users listed, a site of known
// logs, the operator's rights, and the site's event server linked to the
// console (its configuration notices reach the central-server manager).

#include "../../../logical/log/LogTestSite.h"
#include "FakeUserManager.h"

#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/EventServerComm/AlarmListenerManager.h"
#include "logical/EventServerComm/EventServerCommMgr.h"
#include "logical/PhysicalResource/Server/EventServer.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/User/UserManager.h"

#include "sitesim/SiteDescription.h"
#include "sitesim/es/EventServer.h"

#include <CorvelGUIToolkit/ModalScript.h>

#include <QDateTime>
#include <QDialog>
#include <QSignalSpy>
#include <QStringList>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lwtest {

// 2025-06-15 15:06:40 UTC: the site's logs lie in the hour after.
constexpr std::int64_t kLogTime = 1750000000;
constexpr unsigned kEventServerId = 5;

// The site's logs: `operations` operation logs a minute apart, by users 1
// and 2 in turn, and the six system types, all in the hour after kLogTime.
inline std::vector<sitesim::SiteOperationLog> MakeLogs(int operations)
{
    std::vector<sitesim::SiteOperationLog> logs;
    const int types[] = {1, 18, 36, 2300};
    const char* names[] = {"North lot", "South lot, annex", "=cmd", "B-SM 0042"};
    for (int i = 0; i < operations; ++i) {
        sitesim::SiteOperationLog log;
        log.id = "OP-" + std::to_string(i);
        log.mainType = 3200;
        log.minorType = types[i % 4];
        log.elementId = "element-" + std::to_string(i % 4);
        log.elementName = names[i % 4];
        log.text = "operation " + std::to_string(i);
        log.userId = 1 + i % 2;
        log.triggerTime = kLogTime + 60 + (60 * i) % 3000;
        log.address = "10.0.0." + std::to_string(1 + i % 9);
        logs.push_back(log);
    }
    for (int type = 10000; type <= 10005; ++type) {
        sitesim::SiteOperationLog log;
        log.id = "SY-" + std::to_string(type);
        log.mainType = 4200;
        log.minorType = type;
        log.text = type == 10002 ? "Client locked" : "System event";
        log.userId = type == 10005 ? 3 : 1;
        log.triggerTime = kLogTime + 30 + (type - 10000) * 90;
        log.address = "10.0.0.20";
        logs.push_back(log);
    }
    return logs;
}

class CLogPageSite {
public:
    CLogPageSite()
    {
        // The site's times show as UTC.
        setenv("TZ", "UTC", 1);
        SetLogs(MakeLogs(25));
        EXPECT_TRUE(m_site.LogIn());
        ParkingLot::CUserManager::Instance().Init();
        ListSiteUsers();

        m_controller = ParkingLot::CPublicClientController::CreateInstance(nullptr);
        m_controller->GetRightController()->SetUserManager(&m_rights);
        m_rights.loggedIn = true;
        m_rights.rights = {80008};

        m_es = std::make_unique<sitesim::CEventServer>([this](unsigned userId, const std::string& sessionId) {
            const std::optional<int> owner = m_site.Server().Site().SessionUser(sessionId);
            return owner && static_cast<unsigned>(*owner) == userId;
        });
        EXPECT_TRUE(m_es->Start());
        ParkingLot::ServerConfigStruct config;
        config.base.serverId = static_cast<int>(kEventServerId);
        config.base.name = "event server";
        ParkingLot::CEventServer::NetInfo info;
        info.installSite = true;
        info.address = "127.0.0.1";
        info.netZoneId = 1;
        info.dataPort = m_es->Port();
        EXPECT_TRUE(ParkingLot::CEventServerManager::Instance().Add(
            kEventServerId, std::make_shared<ParkingLot::CEventServer>(config, std::vector{info}, m_es->Port())));
        EXPECT_TRUE(ParkingLot::CEventServerCommMgr::Instance()->InitLib());
        EXPECT_TRUE(ParkingLot::CEventServerCommMgr::Instance()->InitAlarmComm(CmsId()));
        EXPECT_TRUE(ParkingLot::CAlarmListenerManager::Instance()->CreateSPMConfigChangedListener(CmsId()));
    }

    ~CLogPageSite()
    {
        ParkingLot::CAlarmListenerManager::Instance()->DestroySPMConfigChangedListener(CmsId());
        ParkingLot::CEventServerCommMgr::Instance()->UnitAlarmComm(CmsId());
        ParkingLot::CEventServerCommMgr::Instance()->UninitLib();
        ParkingLot::CEventServerManager::Instance().Clear();
        m_es.reset();
        m_controller->GetRightController()->SetUserManager(nullptr);
        ParkingLot::CPublicClientController::DeleteInstance();
        ParkingLot::CUserManager::Instance().Uninit();
    }

    CLogTestSite& Site() { return m_site; }
    sitesim::CEventServer& EventServer() { return *m_es; }
    FakeUserManager& Rights() { return m_rights; }
    unsigned CmsId() { return m_site.SPM() ? m_site.SPM()->GetID() : 0; }

    // Replaces the site's logs (the server's own logs of sessions stay).
    void SetLogs(std::vector<sitesim::SiteOperationLog> logs)
    {
        sitesim::SiteDescription site = m_site.Server().Site().Index()->Site();
        site.operationLogs = std::move(logs);
        m_site.Server().Site().Replace(std::move(site));
    }

    // The user manager's list: the site's users, in the site's order.
    void ListSiteUsers()
    {
        std::vector<tessel::UserStruct> users;
        for (const sitesim::SiteUser& user : m_site.Server().Site().Index()->Site().users) {
            tessel::UserStruct listed;
            listed.id = user.id;
            listed.name = user.name;
            users.push_back(listed);
        }
        EXPECT_TRUE(ParkingLot::CUserManager::Instance().SetUserList(users));
    }

private:
    CLogTestSite m_site;
    FakeUserManager m_rights;
    ParkingLot::CPublicClientController* m_controller = nullptr;
    std::unique_ptr<sitesim::CEventServer> m_es;
};

// The notices shown at the bottom right of the screen since it was made.
class CNotices {
public:
    CNotices()
        : m_spy(ParkingLot::CInformationMgr::Instance(),
                &ParkingLot::CInformationMgr::SignalShowInformationAtScreenRightBottom)
    {
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const QList<QVariant>& notice : m_spy)
            texts << notice.at(0).toString();
        return texts;
    }
    // All in one text, for readable failures.
    std::string Text() const { return Texts().join(QStringLiteral(" | ")).toStdString(); }
    void Clear() { m_spy.clear(); }

private:
    QSignalSpy m_spy;
};

// The program's one site, set up before its first test and taken down after
// its last (null outside).
CLogPageSite* PageSite();

// The modal waits, and modal dialogs in general, run for real until what
// they wait for closes them; a guard ends a forgotten one.
inline int RunModal(QDialog* dialog)
{
    QTimer::singleShot(15000, dialog, [dialog] { dialog->done(QDialog::Rejected); });
    return dialog->QDialog::exec();
}

} // namespace lwtest

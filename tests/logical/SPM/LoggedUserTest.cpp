#include "logical/SPM/DatabaseSession/LoggedUserManager.h"

#include "controller/DBOperation/ClientDBConn.h"
#include "controller/DBOperation/SQLite3Recordset.h"
#include "logical/SPM/DatabaseSession/LoggedUserSession.h"
#include "logical/SPM/DatabaseSession/LoggedCMSStruct.h"
#include "logical/SPM/DatabaseSession/LoggedSPMSession.h"
#include "logical/SPM/DatabaseSession/RememberedPassword.h"
#include "logical/SPM/SPMManager.h"

#include <Plinth/Assert.h>
#include <Plinth/Encrypt.h>
#include <Plinth/FileUtil.h>
#include <TestSupport/ChildProcess.h>
#include <TestSupport/TempProgramFolder.h>

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using ParkingLot::CLoggedUserManager;
using ParkingLot::LoggedUserStruct;
namespace RememberedPassword = ParkingLot::RememberedPassword;

// The shared connection opens its file once: one program folder per binary.
lwtest::TempProgramFolder& Folder()
{
    static lwtest::TempProgramFolder* s_folder = [] {
        auto* folder = new lwtest::TempProgramFolder;
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, folder->path() + "ParkingLotClient");
        return folder;
    }();
    return *s_folder;
}

std::string KeyPath()
{
    return Folder().path() + RememberedPassword::kKeyFileName;
}

LoggedUserStruct User(const std::string& name, const std::string& password, int mode = 2, bool remember = true)
{
    LoggedUserStruct user;
    user.strName = name;
    user.strPassword = password;
    user.bRememberPassword = remember;
    user.eLoginMode = mode;
    return user;
}

class LoggedUserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder();
        Db().Execute("DELETE FROM LoggedUser");
        std::filesystem::remove(KeyPath());
        Restart();
        m_previous = Plinth::AssertEx::SetReportHook(
            [this](const char* expression, const char*, int) { m_asserts.emplace_back(expression); });
    }

    void TearDown() override
    {
        Plinth::AssertEx::SetReportHook(m_previous);
        Manager().Uninit();
    }

    static ParkingLot::CClientDBConn& Db() { return ParkingLot::CClientDBConn::Instance(); }
    static CLoggedUserManager& Manager() { return CLoggedUserManager::Instance(); }

    // As a new process would find it: nothing held, then the start-up load.
    static void Restart()
    {
        Manager().Uninit();
        Manager().Clear();
        Manager().Init();
    }

    static std::vector<std::string> Column(const std::string& sql)
    {
        Sqlite3DO::CSQLite3Recordset rs;
        std::vector<std::string> out;
        if (Db().Execute(sql, rs))
            for (; !rs.IsEOF(); rs.MoveNext())
                out.push_back(rs.GetString(0));
        return out;
    }

    static std::string FileBytes()
    {
        std::ifstream in(Folder().path() + "ParkingLotClient", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> m_asserts;
    Plinth::AssertEx::ReportHook m_previous;
};

TEST_F(LoggedUserTest, TheNewestFiveAreRememberedAndTheLastSavedIsCurrent)
{
    for (int i = 1; i <= 6; ++i)
        ASSERT_TRUE(Manager().AddLoggedUser(User("user" + std::to_string(i), "pw" + std::to_string(i), i % 2 ? 2 : 1)));
    EXPECT_EQ(6u, Column("SELECT ID FROM LoggedUser").size());
    EXPECT_EQ(5u, Manager().GetCount());

    LoggedUserStruct current;
    ASSERT_TRUE(Manager().GetCurrentLoggedUser(current));
    EXPECT_EQ("user6", current.strName);
    EXPECT_EQ("pw6", current.strPassword);

    std::vector<LoggedUserStruct> normal;
    ASSERT_TRUE(Manager().GetNormalLoggedUsers(normal));
    ASSERT_EQ(2u, normal.size()); // user1 has left the list
    EXPECT_EQ("user3", normal[0].strName);
    EXPECT_EQ("user5", normal[1].strName);

    // Saving an older name again makes it the newest and current.
    ASSERT_TRUE(Manager().AddLoggedUser(User("user2", "changed", 1, false)));
    EXPECT_EQ(6u, Column("SELECT ID FROM LoggedUser").size());
    ASSERT_TRUE(Manager().GetCurrentLoggedUser(current));
    EXPECT_EQ("user2", current.strName);
    EXPECT_EQ("", current.strPassword);

    // They survive a restart, with the password back.
    Restart();
    ASSERT_TRUE(Manager().GetCurrentLoggedUser(current));
    EXPECT_EQ("user2", current.strName);
    std::vector<LoggedUserStruct> domain;
    ASSERT_TRUE(Manager().GetDomainLoggedUsers(domain));
    EXPECT_EQ("user2", domain.front().strName);
    EXPECT_EQ(3u, domain.size());
    EXPECT_EQ("pw6", domain.back().strPassword);
}

TEST_F(LoggedUserTest, PasswordsAreStoredEncrypted)
{
    ASSERT_TRUE(Manager().AddLoggedUser(User("alice", "Plain'Secret42")));
    const auto stored = Column("SELECT Password FROM LoggedUser");
    ASSERT_EQ(1u, stored.size());
    EXPECT_TRUE(RememberedPassword::IsSealed(stored[0]));
    const std::string bytes = FileBytes();
    EXPECT_EQ(std::string::npos, bytes.find("Plain'Secret42"));
    EXPECT_EQ(std::string::npos, bytes.find(Plinth::Encrypt::Base64Encode_8Bit("Plain''Secret42")));
    // A random nonce per write: the same password seals differently.
    std::string again;
    ASSERT_TRUE(RememberedPassword::Seal("Plain'Secret42", again));
    EXPECT_NE(stored[0], again);

    struct stat st {};
    ASSERT_EQ(0, ::stat(KeyPath().c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    EXPECT_EQ(32, st.st_size);
}

TEST_F(LoggedUserTest, AQuotedNameIsFoundAgain)
{
    ASSERT_TRUE(Manager().AddLoggedUser(User("o'brien", "x")));
    LoggedUserStruct current;
    ASSERT_TRUE(Manager().GetCurrentLoggedUser(current));
    EXPECT_EQ("o''brien", current.strName); // stored quote-doubled, read as stored
    ASSERT_TRUE(Manager().AddLoggedUser(User("o'brien", "y")));
    EXPECT_EQ(1u, Column("SELECT ID FROM LoggedUser").size());
    ASSERT_TRUE(Manager().GetCurrentLoggedUser(current));
    EXPECT_EQ("y", current.strPassword);
}

TEST_F(LoggedUserTest, OlderRowsAreReadAndReencryptedInPlace)
{
    const std::string oldText = Plinth::Encrypt::Base64Encode_8Bit("Old''Pass#77"); // typed as Old'Pass#77
    ASSERT_TRUE(Db().Execute("INSERT INTO LoggedUser VALUES (4, ?, ?, 1, 0, 2, '1700000000')",
                             {Plinth::Encrypt::Base64Encode_8Bit("bob"), oldText}));
    ASSERT_TRUE(Db().Execute("INSERT INTO LoggedUser VALUES (7, ?, '', 0, 0, 2, '1700000500')",
                             {Plinth::Encrypt::Base64Encode_8Bit("carol")}));
    ASSERT_NE(std::string::npos, FileBytes().find(oldText));

    Restart();
    std::vector<LoggedUserStruct> users;
    ASSERT_TRUE(Manager().GetNormalLoggedUsers(users));
    ASSERT_EQ(2u, users.size());
    EXPECT_EQ("bob", users[0].strName);
    EXPECT_EQ("Old'Pass#77", users[0].strPassword);
    EXPECT_TRUE(users[0].bRememberPassword);
    EXPECT_EQ(1700000000, users[0].nLastLoginTime);
    LoggedUserStruct current;
    ASSERT_TRUE(Manager().GetCurrentLoggedUser(current));
    EXPECT_EQ("carol", current.strName); // the order stays

    EXPECT_EQ((std::vector<std::string>{"4", "7"}), Column("SELECT ID FROM LoggedUser ORDER BY ID"));
    EXPECT_EQ((std::vector<std::string>{"1700000000"}), Column("SELECT LastLoginTime FROM LoggedUser WHERE ID = 4"));
    const auto stored = Column("SELECT Password FROM LoggedUser WHERE ID = 4");
    ASSERT_EQ(1u, stored.size());
    EXPECT_TRUE(RememberedPassword::IsSealed(stored[0]));
    const std::string bytes = FileBytes();
    EXPECT_EQ(std::string::npos, bytes.find(oldText));
    EXPECT_EQ(std::string::npos, bytes.find("Old'Pass#77"));

    // Read again, from the encrypted form.
    Restart();
    users.clear();
    ASSERT_TRUE(Manager().GetNormalLoggedUsers(users));
    EXPECT_EQ("Old'Pass#77", users[0].strPassword);
}

TEST_F(LoggedUserTest, AKeyFileOthersMayReadIsNotUsed)
{
    ASSERT_TRUE(Manager().AddLoggedUser(User("dave", "first")));
    ASSERT_EQ(0, ::chmod(KeyPath().c_str(), 0644));

    LoggedUserStruct current;
    Restart();
    ASSERT_TRUE(Manager().GetCurrentLoggedUser(current));
    EXPECT_EQ("", current.strPassword);
    EXPECT_FALSE(current.bRememberPassword);

    ASSERT_TRUE(Manager().AddLoggedUser(User("erin", "second")));
    EXPECT_EQ((std::vector<std::string>{""}), Column("SELECT Password FROM LoggedUser WHERE ID = 2"));
    EXPECT_EQ((std::vector<std::string>{"0"}), Column("SELECT RememberPSW FROM LoggedUser WHERE ID = 2"));
    EXPECT_EQ(std::string::npos, FileBytes().find("second"));
    EXPECT_EQ(0, ::chmod(KeyPath().c_str(), 0600));
}

TEST_F(LoggedUserTest, APasswordThatCannotBeDecryptedReadsAsNotRemembered)
{
    ASSERT_TRUE(Manager().AddLoggedUser(User("frank", "lost")));
    // Another installation's key.
    std::filesystem::remove(KeyPath());
    std::string other;
    ASSERT_TRUE(RememberedPassword::Seal("unrelated", other));

    Restart();
    LoggedUserStruct current;
    ASSERT_TRUE(Manager().GetCurrentLoggedUser(current));
    EXPECT_EQ("frank", current.strName);
    EXPECT_EQ("", current.strPassword);
    EXPECT_FALSE(current.bRememberPassword);
    EXPECT_EQ(1u, Column("SELECT ID FROM LoggedUser").size()); // the row stays

    std::string plain = "untouched";
    EXPECT_FALSE(RememberedPassword::Open(std::string(RememberedPassword::kSealedPrefix) + "AAAA", plain));
    EXPECT_FALSE(RememberedPassword::Open("bm90IHNlYWxlZA==", plain));
    EXPECT_EQ("untouched", plain);
}

TEST_F(LoggedUserTest, AnEmptyTableRemembersNobody)
{
    LoggedUserStruct current;
    EXPECT_FALSE(Manager().GetCurrentLoggedUser(current));
    std::vector<LoggedUserStruct> users;
    EXPECT_FALSE(Manager().GetNormalLoggedUsers(users));
    // An empty password stays empty, and needs no key.
    ASSERT_TRUE(Manager().AddLoggedUser(User("gina", "")));
    EXPECT_EQ((std::vector<std::string>{""}), Column("SELECT Password FROM LoggedUser"));
    EXPECT_FALSE(std::filesystem::exists(KeyPath()));
}

// Killed in the middle of remembering a server and a user (as the log-in
// dialog and lwhome do), the program folder still holds both, and the next
// start leaves no temporary of the key file behind.
TEST(RememberedSaves, SurviveAKillAtAnyMoment)
{
    ParkingLot::LoggedCMSStruct cms;
    cms.strIPAddress = "127.0.0.1";
    cms.nPort = 8950;
    cms.strName = "Demo site";
    if (lwtest::ChildRole() == "save loop") {
        // The program folder is the parent's (LOTWARDEN_HOME).
        const std::string key = Plinth::FileUtil::GetCurExeDir() + RememberedPassword::kKeyFileName;
        for (bool told = false;; told = true) {
            std::filesystem::remove(key); // a key is made again: its temporary too
            ParkingLot::CSPMManager::Instance().SaveLoggedCMS(cms);
            CLoggedUserManager::Instance().AddLoggedUser(User("admin", "Admin12345"));
            if (!told)
                lwtest::ReportReady();
        }
    }
    lwtest::TempProgramFolder home;
    std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, home.path() + "ParkingLotClient");
    const QString lwhome = QStringLiteral(LW_BIN_DIR "/lwhome");
    const int kills = lwtest::KillAtRandom("save loop", 25, std::chrono::milliseconds(40), [&](int kill) {
        bool server = false, user = false;
        {
            ParkingLot::CBaseDBConn db("ParkingLotClient");
            server = ParkingLot::LoggedSPMSession::IsExist(db, cms);
            user = ParkingLot::LoggedUserSession::IsExist(db, "admin");
        }
        EXPECT_TRUE(server) << "the server was lost at kill " << kill;
        EXPECT_TRUE(user) << "the user was lost at kill " << kill;
        // The next start, here the program folder's preparation.
        QProcess next;
        next.setProcessChannelMode(QProcess::MergedChannels);
        next.start(lwhome, {"--home", home.qpath(), "--layout-from", QStringLiteral(LW_BIN_DIR), "--server",
                            "127.0.0.1", "--port", "8950"});
        EXPECT_TRUE(next.waitForFinished(60000));
        EXPECT_EQ(0, next.exitCode()) << next.readAll().toStdString();
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(home.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(RememberedPassword::kKeyFileName, 0) == 0 && name != RememberedPassword::kKeyFileName)
                left.push_back(name);
        }
        EXPECT_TRUE(left.empty()) << "left behind: " << left.front();
        return server && user && left.empty();
    });
    EXPECT_EQ(25, kills);
}

} // namespace

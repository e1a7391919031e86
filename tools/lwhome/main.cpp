// lwhome: prepares the console's program folder for a central server.
#include "controller/DBOperation/DBCheckImpl.h"
#include "controller/DBOperation/DBCheckOperation.h"
#include "logical/SPM/DatabaseSession/LoggedCMSStruct.h"
#include "logical/SPM/DatabaseSession/LoggedUserManager.h"
#include "logical/SPM/DatabaseSession/LoggedUserStruct.h"
#include "logical/SPM/SPMManager.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"

#include <Plinth/FileUtil.h>
#include <tessel/Types.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Written to stderr; every caller then exits with code 2.
void Usage()
{
    std::fprintf(stderr,
                 "usage: lwhome --home DIR --server ADDRESS --port N [--name NAME] [--auto-login USER]\n"
                 "              [--layout-from BIN]\n"
                 "  --home DIR         the program folder (the built bin/ with the shipped files)\n"
                 "  --layout-from BIN  first lays DIR out as a program folder of the built BIN\n"
                 "                     (links to its program, libraries and shipped files)\n"
                 "  --server ADDRESS   the central server the log-in dialog offers\n"
                 "  --port N           its port\n"
                 "  --name NAME        its name in the dialog (default \"Demo site\")\n"
                 "  --auto-login USER  remember USER with the password of LOTWARDEN_PASSWORD\n"
                 "                     and log in automatically at start-up (without it,\n"
                 "                     automatic log-in is switched off)\n");
}

// Links every entry of bin into home but what the console writes there.
bool LayOut(const std::string& bin, const std::string& home)
{
    namespace fs = std::filesystem;
    // Names the console writes into home itself. These, and any name starting with
    // ParkingLotClient (such as ParkingLotClient.benchmark), are never linked.
    static const std::set<std::string> kWritten = {"ParkingLotClient", "KRDSetup.xml", "log", "LoggedUser.key",
                                                   "ClientRestore.xml", "maintain"};
    std::error_code error;
    // Creates home and its maintain folder in one call; the benchmark copies below need maintain
    // to exist.
    fs::create_directories(fs::path(home) / "maintain", error);
    if (error)
        return false;
    const fs::path from = fs::absolute(bin);
    // If bin cannot be read, the loop does not run and the error left in error makes the function
    // return false.
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const std::string name = entry.path().filename().string();
        if (kWritten.count(name) || name.rfind("ParkingLotClient", 0) == 0)
            continue;
        const fs::path to = fs::path(home) / name;
        // symlink_status also sees a dangling link. An entry already in home is left alone, so
        // running again over a laid-out folder does not fail.
        if (!fs::exists(fs::symlink_status(to)))
            fs::create_symlink(entry.path(), to, error);
        if (error)
            return false;
    }
    // These two shipped files are copied into maintain rather than linked, and only if not already
    // present.
    for (const char* shipped : {"KRDSetup.xml.benchmark", "ParkingLotClient.benchmark"}) {
        const fs::path to = fs::path(home) / "maintain" / shipped;
        if (!fs::exists(fs::symlink_status(to)))
            fs::copy_file(from / "maintain" / shipped, to, error);
        if (error)
            return false;
    }
    return !error;
}

} // namespace

int main(int argc, char** argv)
{
    std::string home;
    std::string server;
    std::string name = "Demo site";
    std::string autoUser;
    std::string layoutFrom;
    long port = -1;
    // Each option takes the next argument as its value. An option given last without a value, or
    // any unknown argument, prints usage and exits 2.
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--home") == 0 && hasValue)
            home = argv[++i];
        else if (std::strcmp(argv[i], "--server") == 0 && hasValue)
            server = argv[++i];
        else if (std::strcmp(argv[i], "--port") == 0 && hasValue)
            port = std::strtol(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--name") == 0 && hasValue)
            name = argv[++i];
        else if (std::strcmp(argv[i], "--layout-from") == 0 && hasValue)
            layoutFrom = argv[++i];
        else if (std::strcmp(argv[i], "--auto-login") == 0 && hasValue)
            autoUser = argv[++i];
        else {
            Usage();
            return 2;
        }
    }
    // home, server and a port from 1 to 65535 are required; name and auto-login user are optional.
    if (home.empty() || server.empty() || port <= 0 || port > 65535) {
        Usage();
        return 2;
    }
    const char* password = std::getenv("LOTWARDEN_PASSWORD");
    // An empty LOTWARDEN_PASSWORD counts as missing. The password is only needed with
    // --auto-login.
    if (!autoUser.empty() && (!password || !*password)) {
        std::fprintf(stderr, "lwhome: --auto-login needs the password in LOTWARDEN_PASSWORD\n");
        return 2;
    }
    // Later paths are built by appending to home, such as home + "maintain/", so it must end in a
    // slash.
    if (home.back() != '/')
        home += '/';
    // The folder is laid out before LOTWARDEN_HOME and the program folder are set to it and before
    // any cleanup or database check runs there.
    if (!layoutFrom.empty() && !LayOut(layoutFrom, home)) {
        std::fprintf(stderr, "lwhome: cannot lay out %s from %s\n", home.c_str(), layoutFrom.c_str());
        return 1;
    }
    ::setenv("LOTWARDEN_HOME", home.c_str(), 1);
    Plinth::FileUtil::InitCurExeDirUtf8(home);
    // What a killed run left half-written goes first.
    Plinth::FileUtil::RemoveStaleTemporaries(home);
    // maintain holds its own files, so it is cleaned separately from home.
    Plinth::FileUtil::RemoveStaleTemporaries(home + "maintain/");

    QCoreApplication app(argc, argv);
    ParkingLot::CDBCheckOperation check(new ParkingLot::CDBCheckImpl);
    // A non-zero result from the database check ends the run with exit code 1 before any setting
    // is written.
    if (check.Execute() != 0) {
        std::fprintf(stderr, "lwhome: the local database in %s could not be set up\n", home.c_str());
        return 1;
    }

    ParkingLot::CSystemManager::Instance().Init();
    ParkingLot::LoggedCMSStruct cms;
    cms.strIPAddress = server;
    cms.nPort = static_cast<std::uint16_t>(port);
    cms.strName = name;
    // The current time is stored as the server's last log-in, and the remembered user gets the
    // same value below.
    cms.nLastLoginTime = static_cast<std::int64_t>(std::time(nullptr));
    ParkingLot::CSPMManager::Instance().SaveLoggedCMS(cms);

    tessel::CSystemConfig* config = ParkingLot::CSystemManager::Instance().GetSystemConfig();
    if (!config) {
        std::fprintf(stderr, "lwhome: the local settings could not be read\n");
        return 1;
    }
    // Without --auto-login, automatic log-in is switched off and a failed save is ignored. With
    // it, a failed save ends the run with code 1.
    if (autoUser.empty()) {
        config->SetEnableAutoLogin(false);
        (void)config->Save();
    } else {
        ParkingLot::CLoggedUserManager& users = ParkingLot::CLoggedUserManager::Instance();
        // The logged-user manager is initialised before the user is added and is uninitialised and
        // cleared once the setting is saved.
        users.Init();
        ParkingLot::LoggedUserStruct user;
        user.strName = autoUser;
        user.strPassword = password;
        user.bRememberPassword = true;
        user.bAutoLogin = true;
        // The remembered user logs in by name and password, with the password kept and automatic
        // log-in set.
        user.eLoginMode = tessel::UserStruct::UserNameAndPassword;
        user.nLastLoginTime = cms.nLastLoginTime;
        users.AddLoggedUser(user);
        config->SetEnableAutoLogin(true);
        if (!config->Save()) {
            std::fprintf(stderr, "lwhome: could not save the automatic log-in setting\n");
            return 1;
        }
        users.Uninit();
        users.Clear();
    }
    ParkingLot::CSystemManager::Instance().Uninit();
    std::printf("lwhome: %s prepared for %s:%ld%s\n", home.c_str(), server.c_str(), port,
                autoUser.empty() ? "" : " with automatic log-in");
    // Exit codes: 0 prepared, 1 a step failed, 2 bad arguments or missing password.
    return 0;
}

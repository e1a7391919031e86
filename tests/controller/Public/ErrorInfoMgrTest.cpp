// Error texts: every kind of module and code, the byte-exact keys, and the
// translation context each table is looked up in.

#include "controller/Public/ErrorInfoMgr.h"

#include <Plinth/Error.h>

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using ParkingLot::CErrorInfoMgr;

// Reaches the manager through the object-singleton template rather than through the class's own
// accessor.
CErrorInfoMgr* Mgr()
{
    return CorvelGUIToolkit::CObjectSingleton<CErrorInfoMgr>::Instance();
}

TEST(ErrorInfoMgr, UsableThroughInstanceWithoutCreation)
{
    // Eight threads fetch the instance at the same time. All must get the same non-null pointer,
    // so concurrent first use yields one instance.
    std::vector<CErrorInfoMgr*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = Mgr(); });
    for (std::thread& t : threads)
        t.join();
    ASSERT_NE(seen[0], nullptr);
    for (CErrorInfoMgr* p : seen)
        EXPECT_EQ(p, seen[0]);
    // CreateInstance returns the existing object, and DeleteInstance leaves it in place, so later
    // lookups still get the same pointer.
    EXPECT_EQ(CErrorInfoMgr::CreateInstance(), seen[0]);
    CErrorInfoMgr::DeleteInstance(); // a lasting service: nothing happens
    EXPECT_EQ(Mgr(), seen[0]);
}

TEST(ErrorInfoMgr, TextForEveryKindOfModuleAndCode)
{
    struct Row {
        const char* name;
        int module;
        int code;
        const char* text;
    };
    // Each text is "Error code is", then the module name, then the code in brackets. A description
    // in parentheses follows only when the module's table has that code. An unknown or negative
    // module leaves the name empty, as in "[7]". Several codes share one description, and keys are
    // kept byte for byte, such as the ";." of 106.
    const Row rows[] = {
        {"central server, known code", 100, 10002, "Error code is Central Management System[10002](Incorrect password.)"},
        {"central server, console's own code", 100, 10051, "Error code is Central Management System[10051](fail to connect with cms.)"},
        {"central server, unknown code", 100, 10003, "Error code is Central Management System[10003]"},
        {"VRM server, negative code", 102, -2, "Error code is VRM Server[-2](Failed to connect to the VRM server.)"},
        {"module without a table", 4, 5, "Error code is SQLite[5]"},
        {"empty table", 106, 5, "Error code is Event Server[5]"},
        {"empty table, local storage", 8, 2, "Error code is LocalStorage[2]"},
        {"unknown module", 11, 7, "Error code is [7]"},
        {"negative module", -1, 7, "Error code is [7]"},
        {"console, first row", 0, 2, "Error code is Lotwarden.exe[2](Function call error, including the function call sequence error.)"},
        {"console, shared text 109", 0, 109, "Error code is Lotwarden.exe[109](Device type is not match.)"},
        {"console, shared text 111", 0, 111, "Error code is Lotwarden.exe[111](Device type is not match.)"},
        {"console, near text 100", 0, 100, "Error code is Lotwarden.exe[100](Device type not matched.)"},
        {"console, key kept as is", 0, 106, "Error code is Lotwarden.exe[106](Server is removed;.)"},
        {"console, own-context row", 0, 320, "Error code is Lotwarden.exe[320](Low HDD space.)"},
        {"console, last row", 0, 650, "Error code is Lotwarden.exe[650](Have not logined CMS.)"},
        {"console, unknown code", 0, 1, "Error code is Lotwarden.exe[1]"},
        {"console, negative code", 0, -5, "Error code is Lotwarden.exe[-5]"},
        {"device SDK, shared text 2", 1, 2, "Error code is VexaNetSDK.dll[2](No privilege. The registered user has no permission to perform the current operation of the device.)"},
        {"device SDK, shared text 13", 1, 13, "Error code is VexaNetSDK.dll[13](No privilege. The registered user has no permission to perform the current operation of the device.)"},
        {"device SDK, hark disk", 1, 21, "Error code is VexaNetSDK.dll[21](Device hark disk is full.)"},
        {"device SDK, double blank", 1, 31, "Error code is VexaNetSDK.dll[31](Device is doing voice talk  with other client software.)"},
        {"device SDK, Formating", 1, 78, "Error code is VexaNetSDK.dll[78](Formating read-only HDD is forbidden.)"},
        {"device SDK, last row", 1, 932, "Error code is VexaNetSDK.dll[932](Virtual LED character number is greater than the limit value.)"},
        {"device SDK, gap", 1, 65, "Error code is VexaNetSDK.dll[65]"},
        {"recording files, no row for 2", 2, 2, "Error code is Diskfen.dll[2]"},
        {"recording files, 1", 2, 1, "Error code is Diskfen.dll[1](Input parameter is invalid.)"},
        {"stream media, same text as 2/1", 3, 91, "Error code is SMS[91](Input parameter is invalid.)"},
        {"stream media, steam", 3, 206, "Error code is SMS[206](Get steam media server status failed.)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Mgr()->GetErrorInfoByCode(row.module, row.code).toStdString(), row.text);
    }
}

TEST(ErrorInfoMgr, PartsAndTheThreadsLastError)
{
    // A module without a name, or a code missing from its table, yields an empty QString. Codes
    // from different modules can share one description.
    EXPECT_EQ(Mgr()->GetModuleName(107), QStringLiteral("NVR Server"));
    EXPECT_EQ(Mgr()->GetModuleName(101), QString());
    EXPECT_EQ(Mgr()->GetErrorDescription(105, 1), QString());
    EXPECT_EQ(Mgr()->GetErrorDescription(2, 7), Mgr()->GetErrorDescription(1, 46));

    // The last error pair is stored per thread, and GetErrorInfo formats the calling thread's
    // pair.
    Plinth::Error::SetLastError(102, -2);
    EXPECT_EQ(Mgr()->GetErrorInfo(), QStringLiteral("Error code is VRM Server[-2](Failed to connect to the VRM server.)"));
    std::thread other([] {
        // Another thread's last error is its own.
        Plinth::Error::SetLastError(4, 1);
        EXPECT_EQ(Mgr()->GetErrorInfo(), QStringLiteral("Error code is SQLite[1]"));
    });
    other.join();
    // The other thread's pair, 4 and 1, did not replace this thread's -2 pair.
    EXPECT_EQ(Mgr()->GetErrorInfo(), QStringLiteral("Error code is VRM Server[-2](Failed to connect to the VRM server.)"));
}

TEST(ErrorInfoMgr, EachTableIsTranslatedInItsOwnContext)
{
    QTranslator translator;
    // The build supplies the path of the translation file through LW_ERROR_INFO_TEST_QM.
    ASSERT_TRUE(translator.load(QStringLiteral(LW_ERROR_INFO_TEST_QM)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));

    // Both the prefix with the module name and the description are translated.
    EXPECT_EQ(Mgr()->GetErrorInfoByCode(0, 2), QStringLiteral("Fehlercode Lotwarden.exe[2](Aufruffehler.)"));
    // 319 is a "QObject" text, 320 one of the manager's own.
    EXPECT_EQ(Mgr()->GetErrorDescription(0, 319), QStringLiteral("NAS-319 in QObject."));
    EXPECT_EQ(Mgr()->GetErrorDescription(0, 320), QStringLiteral("Wenig Plattenplatz."));
    // Texts the file does not carry stay in their source form.
    EXPECT_EQ(Mgr()->GetErrorInfoByCode(4, 5), QStringLiteral("Fehlercode SQLite[5]"));
    // A description missing from the file stays in English even while the translator is installed.
    EXPECT_EQ(Mgr()->GetErrorDescription(0, 321), QStringLiteral("The camera is not configured record schedule."));

    // Texts are translated each time they are built, so after the translator is removed the same
    // lookup returns English again.
    QCoreApplication::removeTranslator(&translator);
    // A text built after the language changed back is in the source language.
    EXPECT_EQ(Mgr()->GetErrorInfoByCode(0, 320), QStringLiteral("Error code is Lotwarden.exe[320](Low HDD space.)"));
}

} // namespace

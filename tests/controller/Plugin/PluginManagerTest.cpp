/*
 * Runs the plug-in manager singleton through load and unload cycles in a temporary program folder
 * holding copies of small test libraries. It checks the observer's notes for each entry (name,
 * success, position, count), the plug-ins and parameters kept, the calls the test libraries write
 * to a shared journal, and the log. The notify loop and the interface set are started once per
 * suite, because notes arrive through that loop and the interface pointers are what the host hands
 * to each plug-in. Each test registers the observer and empties the journal first; teardown
 * unloads, drains pending notes and only then removes the observer.
 */
#include "controller/Plugin/PluginManager.h"

#include "PluginJournal.h"
#include "logical/Common/InterfaceSet.h"
#include "tests/logical/PhysicalResource/LogCapture.h"

#include <Linkmoor/EventServerCommWrapper.h>
#include <Plinth/MessageLoop.h>
#include <StandinProbe/StandinProbe.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>
#include <sitesim/es/EventServer.h>
#include <tessel/IAbstractAppUI.h>
#include <tessel/IAbstractWidget.h>
#include <tessel/IClientAppPluginAPI.h>
#include <tessel/IUIItemProvider.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace {

using tessel::CPluginManager;
using tessel::CPluginManagerObserver;
using tessel::IClientAppPluginAPI;
using tessel::PluginAppParam;

// Collects notes that may be delivered from the notify loop's thread, so every access goes through
// the lock.
class Observer : public CPluginManagerObserver {
public:
    void OnPluginManagerState(const Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_params.push_back(param);
    }
    std::vector<Param> Take()
    {
        // Draining the notify loop first lets every note queued by the last call arrive before the
        // list is taken.
        EXPECT_TRUE(lwtest::DrainNotifyLoop());
        std::lock_guard<std::mutex> guard(m_lock);
        // Hands back the collected notes and leaves the list empty for the next Take.
        return std::exchange(m_params, {});
    }

private:
    std::mutex m_lock;
    std::vector<Param> m_params;
};

// The parts of a note that the tests compare; operator<< lets gtest print them on a mismatch.
struct Note {
    std::string name;
    int success;
    int position;
    int count;
    bool operator==(const Note& o) const
    {
        return name == o.name && success == o.success && position == o.position && count == o.count;
    }
};

std::ostream& operator<<(std::ostream& out, const Note& n)
{
    return out << "{" << n.name << " " << n.success << " " << n.position << "/" << n.count << "}";
}

std::vector<Note> Notes(const std::vector<CPluginManagerObserver::Param>& params)
{
    std::vector<Note> notes;
    for (const auto& p : params) {
        // Every note these tests expect is of kind 0.
        EXPECT_EQ(p.kind, 0);
        notes.push_back({p.name, p.success, p.position, p.count});
    }
    return notes;
}

// Builds one expected journal line, for example the plug-in name, a space, "SetLogManager", then a
// space and the pointer as printed by %p. With no argument, only the name and the operation
// appear.
std::string Line(const std::string& plugin, const std::string& operation, const void* argument = nullptr)
{
    std::string line = plugin + " " + operation;
    if (argument) {
        char text[32];
        std::snprintf(text, sizeof text, " %p", argument);
        line += text;
    }
    return line;
}

class PluginManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Plinth::CMessageLoopForNotify::Instance().Start();
        ParkingLot::CInterfaceSet::Instance().Init();
    }
    static void TearDownTestSuite()
    {
        ParkingLot::CInterfaceSet::Instance().Uninit();
        Plinth::CMessageLoopForNotify::Instance().Stop();
    }

    void SetUp() override
    {
        // The plugins folder must exist before Install copies into it.
        QDir().mkpath(m_home.qpath() + QStringLiteral("plugins"));
        CPluginManager::Instance().AddObserver(&m_observer);
        // Emptied so that lines from an earlier test cannot leak into this test's comparisons.
        lwtest::JournalTake();
    }
    void TearDown() override
    {
        // Unloads before the observer goes, and Take drains the notes this queued, so nothing is
        // delivered to a removed observer.
        CPluginManager::Instance().Uninit();
        m_observer.Take();
        CPluginManager::Instance().RemoveObserverAndWait(&m_observer);
    }

    // Copies a test plug-in into the program folder's "plugins".
    std::string Install(const char* library)
    {
        const std::string name = std::string("plugins/lib") + library + ".so";
        const QString target = m_home.qpath() + QString::fromStdString(name);
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(LW_APP_PLUGIN_DIR "/lib") + QLatin1String(library) +
                                    QStringLiteral(".so"),
                                target))
            << library;
        // Returns the path relative to the program folder, which is the form the list entries and
        // the notes use.
        return name;
    }

    void WriteList(const std::string& entries)
    {
        QFile file(m_home.qpath() + QStringLiteral("Plugin.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // No XML declaration; opening WriteOnly truncates, so each call replaces the whole list.
        file.write(("<PluginList>" + entries + "</PluginList>").c_str());
    }

    // A fresh start of the host (its Init runs once per cycle).
    void Start()
    {
        CPluginManager::Instance().Uninit();
        EXPECT_TRUE(CPluginManager::Instance().Init());
    }

    lwtest::TempProgramFolder m_home;
    Observer m_observer;
};

TEST_F(PluginManagerTest, NoApplicationEntryStillReleasesTheWaiter)
{
    // The cases are no list file at all (the folder is fresh for each test), an empty list root,
    // and a list with only a manager entry.
    for (const char* list : {"", "<PluginList/>", "<PluginList><Plugin id=\"1\" type=\"manager\">m.so</Plugin></PluginList>"}) {
        SCOPED_TRACE(list);
        if (*list) {
            QFile file(m_home.qpath() + QStringLiteral("Plugin.xml"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(list);
        }
        Start();
        // Even with nothing to load, exactly one note arrives: empty name, success 1, position 1
        // of 1.
        EXPECT_EQ(Notes(m_observer.Take()), (std::vector<Note>{{"", 1, 1, 1}}));
        EXPECT_TRUE(CPluginManager::Instance().GetPlugins().empty());
    }
}

// Three entries, the second refusing Initialize: every entry is reported,
// the first and third are kept with their parameters, and the second was
// still handed the nine interfaces in the host's order.
TEST_F(PluginManagerTest, LoadsHandsOverAndKeepsInOrder)
{
    const std::string a = Install("LwAppRecorderA");
    const std::string fail = Install("LwAppFailInit");
    const std::string b = Install("LwAppRecorderB");
    // drag is "1" on the first entry and "0" on the third; the manager entry's library is
    // installed but, as checked below, never loaded.
    WriteList("<Plugin id=\"1\" type=\"application\" drag=\"1\">" + a + "</Plugin>" +
              "<Plugin id=\"2\" type=\"application\">" + fail + "</Plugin>" +
              "<Plugin id=\"3\" type=\"application\" drag=\"0\">" + b + "</Plugin>" +
              "<Plugin id=\"4\" type=\"manager\">" + Install("LwAppOtherIid") + "</Plugin>");
    lwtest::CRootLogCapture log;
    Start();

    // Position and count run over the application entries only: three here, with the failed one
    // still reported at position 2 with success 0.
    EXPECT_EQ(Notes(m_observer.Take()), (std::vector<Note>{{a, 1, 1, 3}, {fail, 0, 2, 3}, {b, 1, 3, 3}}));
    std::vector<IClientAppPluginAPI*> plugins;
    std::vector<PluginAppParam> params;
    CPluginManager::Instance().GetPlugins(plugins, params);
    ASSERT_EQ(plugins.size(), 2U);
    EXPECT_EQ(plugins[0]->GetName(), "RecorderA");
    EXPECT_EQ(plugins[1]->GetName(), "RecorderB");
    ASSERT_EQ(params.size(), 2U);
    // The parameters stay aligned with the kept plug-ins after the failed entry is dropped.
    EXPECT_TRUE(params[0].drag);
    EXPECT_FALSE(params[1].drag);
    // Looked up by the name the plug-in reports, not by its file name.
    EXPECT_EQ(CPluginManager::Instance().FindPlugin("RecorderB"), plugins[1]);
    EXPECT_EQ(CPluginManager::Instance().FindPlugin("FailInit"), nullptr);
    EXPECT_TRUE(log.Contains("Failed to initialize plugin, " + fail));

    const ParkingLot::CInterfaceSet& set = ParkingLot::CInterfaceSet::Instance();
    std::vector<std::string> handedOver;
    // Per plug-in, in list order: the nine setters with the interface set's pointers, then
    // Initialize, and only for plug-ins that initialized, GetUIItemProvider and CreateUI. Each
    // plug-in finishes before the next starts.
    for (const std::string& plugin : {std::string("RecorderA"), std::string("FailInit"), std::string("RecorderB")}) {
        handedOver.push_back(Line(plugin, "SetSystemManager", set.GetSystemManager()));
        handedOver.push_back(Line(plugin, "SetLogManager", set.GetLogManager()));
        handedOver.push_back(Line(plugin, "SetUserManager", set.GetUserManager()));
        handedOver.push_back(Line(plugin, "SetCmsManager", set.GetCmsManager()));
        handedOver.push_back(Line(plugin, "SetSMSManager", set.GetSMSManager()));
        handedOver.push_back(Line(plugin, "SetStorageServerManager", set.GetStorageServerManager()));
        handedOver.push_back(Line(plugin, "SetEventServerManager", set.GetEventServerManager()));
        handedOver.push_back(Line(plugin, "SetNVRServerManager", set.GetNVRServerManager()));
        handedOver.push_back(Line(plugin, "SetCVRServerManager", set.GetCVRServerManager()));
        handedOver.push_back(Line(plugin, "Initialize"));
        if (plugin != "FailInit") {
            handedOver.push_back(Line(plugin, "GetUIItemProvider"));
            handedOver.push_back(Line(plugin, "CreateUI"));
        }
    }
    EXPECT_EQ(lwtest::JournalTake(), handedOver) << "the manager entry is never loaded";

    // The first provider of a name keeps it.
    CPluginManager& manager = CPluginManager::Instance();
    std::vector<std::string> names;
    manager.GetUIItemNames(names);
    // The names come back in this order, and "ItemFail" is not among them.
    EXPECT_EQ(names, (std::vector<std::string>{"ItemA", "ItemB", "Shared"}));
    EXPECT_EQ(manager.FindUIItem("Shared"), plugins[0]->GetUIItemProvider());
    EXPECT_EQ(manager.FindUIItem("ItemB"), plugins[1]->GetUIItemProvider());
    EXPECT_EQ(manager.FindUIItem("ItemFail"), nullptr);
    // Emptied so the next comparison sees only what Uninit causes.
    lwtest::JournalTake();

    manager.Uninit();
    // Unloading follows load order, DestroyUI before Uninitialize for each kept plug-in; the one
    // that failed Initialize gets neither.
    EXPECT_EQ(lwtest::JournalTake(), (std::vector<std::string>{"RecorderA DestroyUI", "RecorderA Uninitialize",
                                                               "RecorderB DestroyUI", "RecorderB Uninitialize"}));
    manager.GetPlugins(plugins, params);
    EXPECT_TRUE(plugins.empty());
    EXPECT_TRUE(params.empty()) << "the parameters go with their plug-ins";
}

// Libraries the host refuses: each is reported with success 0 and its
// Fatal text, and the next entry is still tried.
TEST_F(PluginManagerTest, RefusedLibraries)
{
    struct Row {
        const char* name;
        std::string file;
        std::string text;
    };
    // The "absolute" row names a real test library by its full path and is still refused with the
    // load-failure text, as is a path that climbs out through "..".
    const std::vector<Row> rows = {
        {"missing", "plugins/libNothing.so", "Failed to load library,  plugins/libNothing.so"},
        {"no plug-in", Install("LwAppNotAPlugin"), "Failed to load library,  plugins/libLwAppNotAPlugin.so"},
        {"other interface", Install("LwAppOtherIid"), "Failed to cast to IClientAppPluginAPI, plugins/libLwAppOtherIid.so"},
        {"absolute", LW_APP_PLUGIN_DIR "/libLwAppRecorderA.so",
         "Failed to load library,  " LW_APP_PLUGIN_DIR "/libLwAppRecorderA.so"},
        {"parent folder", "plugins/../../libLwAppRecorderA.so", "Failed to load library,  plugins/../../libLwAppRecorderA.so"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Reinstalled on each pass, so a loadable second entry is there every time.
        const std::string kept = Install("LwAppRecorderB");
        WriteList("<Plugin id=\"1\" type=\"application\">" + row.file + "</Plugin>" +
                  "<Plugin id=\"2\" type=\"application\">" + kept + "</Plugin>");
        lwtest::CRootLogCapture log;
        Start();
        // The refused first entry is reported with success 0 at position 1 of 2, and the second
        // still loads.
        EXPECT_EQ(Notes(m_observer.Take()), (std::vector<Note>{{row.file, 0, 1, 2}, {kept, 1, 2, 2}}));
        EXPECT_TRUE(log.Contains(row.text));
        EXPECT_EQ(CPluginManager::Instance().GetPlugins().size(), 1U);
        const std::vector<std::string> journal = lwtest::JournalTake();
        // Journal lines start with the plug-in's name, so a line starting "RecorderA" or
        // "OtherIid" would mean a refused library ran code.
        EXPECT_TRUE(std::none_of(journal.begin(), journal.end(),
                                 [](const std::string& l) { return l.rfind("RecorderA", 0) == 0 || l.rfind("OtherIid", 0) == 0; }))
            << "a refused library runs no code";
    }
}

} // namespace

// The plate deliverable as it is built: the host loads it, it keeps its UI
// object only between CreateUI and DestroyUI, and what it does on the
// event-server link happens on the console's own link object.
TEST_F(PluginManagerTest, LoadsThePlatePlugInAsBuilt)
{
    const QString built = QStringLiteral(LW_BIN_DIR "/libPlatescope.so");
    // Copied to the program folder itself, and the list names it relative to that folder.
    ASSERT_TRUE(QFile::copy(built, m_home.qpath() + QStringLiteral("libPlatescope.so")));
    WriteList("<Plugin id=\"1\" type=\"application\" drag=\"0\">libPlatescope.so</Plugin>");

    // This loader is used only for inspection: its metadata here, and below, its root instance
    // compared with the manager's.
    QPluginLoader first(m_home.qpath() + QStringLiteral("libPlatescope.so"));
    EXPECT_EQ(first.metaData().value(QStringLiteral("IID")).toString(),
              QStringLiteral("com.tessel.IClientAppPluginAPI/2.0"));
    const QJsonObject own = first.metaData().value(QStringLiteral("MetaData")).toObject();
    EXPECT_EQ(own.value(QStringLiteral("name")).toString(), QStringLiteral("Platescope"));
    EXPECT_FALSE(own.value(QStringLiteral("version")).toString().isEmpty());
    EXPECT_EQ(own.value(QStringLiteral("key")).toString(), QStringLiteral("Platescope"));

    // A plate module open for "no central server" (-1), on the link the test holds.
    sitesim::CEventServer es([](unsigned, const std::string& session) { return session == "s"; });
    ASSERT_TRUE(es.Start());
    linkmoor::EventServerCommWrapper& link = Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
    int error = 0;
    ASSERT_TRUE(link.Init(error));
    // Opened before the host starts, on the singleton link object where the checks at the end
    // expect the plug-in to close the module.
    ASSERT_TRUE(link.InitCommModule(4294967295u, linkmoor::kModuleLPR, "127.0.0.1", es.Port(), 1, "s", error));

    // Created before Start, so the probe also records calls made while loading;
    // StandinProbe::Entries reads them at the end.
    StandinProbe::ScopedProbe probe;
    Start();
    EXPECT_EQ(Notes(m_observer.Take()), (std::vector<Note>{{"libPlatescope.so", 1, 1, 1}}));
    IClientAppPluginAPI* plugin = CPluginManager::Instance().FindPlugin("Platescope");
    ASSERT_NE(plugin, nullptr);
    // This plug-in offers no UI item provider.
    EXPECT_EQ(plugin->GetUIItemProvider(), nullptr);
    // One root object, however often it is asked for.
    EXPECT_EQ(qobject_cast<IClientAppPluginAPI*>(first.instance()), plugin);
    // A second loader for the same file returns that same instance.
    EXPECT_EQ(QPluginLoader(m_home.qpath() + QStringLiteral("libPlatescope.so")).instance(), first.instance());

    tessel::IAbstractAppUI* ui = plugin->GetUI();
    ASSERT_NE(ui, nullptr) << "the host made it";
    // FindWidget does not return the main page, even under the page's own key.
    EXPECT_EQ(ui->FindWidget("LicensePlate"), nullptr);
    tessel::IAbstractWidget* page = ui->GetMainWidget();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetKey(), QStringLiteral("LicensePlate"));
    EXPECT_EQ(page->GetWidget()->objectName(), QStringLiteral("LPRWidgetUI"));
    // A QPointer becomes null when its widget is deleted, which shows below that unloading
    // destroyed the page.
    QPointer<QWidget> pageWidget = page->GetWidget();

    // DestroyUI, then Uninitialize: the page goes, and the module is closed
    // as "no central server" on the one link.
    CPluginManager::Instance().UnloadAppPlugins();
    EXPECT_EQ(plugin->GetUI(), nullptr);
    EXPECT_TRUE(pageWidget.isNull());
    // Calling DestroyUI again after unloading returns true and leaves the UI null.
    EXPECT_TRUE(plugin->DestroyUI()) << "a second one does nothing";
    EXPECT_EQ(plugin->GetUI(), nullptr);
    // The close waits on the plate link loop behind any opening on its way.
    EXPECT_TRUE(Plinth::CMessageLoopForPlateLink::Instance().WaitForIdle());
    // Once the loop is idle, the probe must list the module close with these arguments, and the
    // link must no longer report the module as valid.
    const std::vector<std::string> calls = StandinProbe::Entries();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "Linkmoor::EventServerCommWrapper::UninitCommModule(4294967295, 2)"),
              calls.end());
    EXPECT_FALSE(link.IsCommModuleValid(4294967295u, linkmoor::kModuleLPR));
    // Closes the link the test opened.
    link.Uninit();
}

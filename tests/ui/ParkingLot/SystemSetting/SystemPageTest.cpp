// The System page offscreen over the real settings objects and a copy of the
// local database in a temporary program folder.

#include "ui/ParkingLot/SystemSetting/LineEditShortcut.h"
#include "ui/ParkingLot/SystemSetting/SystemFrameWidget.h"
#include "ui/ParkingLot/SystemSetting/SystemSetting.h"

#include "controller/DBOperation/ClientDBConn.h"
#include "controller/DBOperation/SQLite3Recordset.h"
#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/ISystemStatusSource.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/ParkingDataNotifyController.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/SystemStatusMonitor.h"
#include "logical/System/KeyboardConfig.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/ParkingLot/LogSearch/LogSearchOperateResultModel.h"
#include "ui/ParkingLot/LogSearch/LogSearchWidget.h"
#include "ui/UserManage/UiSPMLoginManager.h"

#include "FakeUserManager.h"

#include <CorvelGUIToolkit/CheckBox.h>
#include <CorvelGUIToolkit/ComboBox.h>
#include <CorvelGUIToolkit/LineEdit.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/PathComboBox.h>
#include <CorvelGUIToolkit/PushButton.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <TestSupport/TempProgramFolder.h>

#include <QFile>
#include <QFileDialog>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

namespace {

using CorvelGUIToolkit::CModalScript;
using ParkingLot::CLineEditShortcut;
using ParkingLot::CSystemManager;
using ParkingLot::CSystemSetting;

// Runs the System settings page and its surrounding frame offscreen against the real settings
// objects, with the client database copied into a temporary program folder once for the whole run.
// LocalDatabaseEnvironment makes that copy before any test; Exec and Rows reach the same
// connection to change or read the System and Keyboard tables directly. The SystemPage fixture
// empties both tables and reloads the settings before building each page, swaps in FakeDrives so
// free-space questions get scripted answers, and records every bottom-right toast. SystemFrame
// instead installs a fake user manager whose rights decide which tabs the frame offers.
class LocalDatabaseEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_folder = std::make_unique<lwtest::TempProgramFolder>();
        // The copy is in place before the connection singleton is checked; if it is not open, this
        // assertion fails in global setup and no test gets a usable database.
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, m_folder->path() + "ParkingLotClient");
        ASSERT_TRUE(ParkingLot::CClientDBConn::Instance().IsOpen());
    }
    std::string Folder() const { return m_folder->path(); }

private:
    std::unique_ptr<lwtest::TempProgramFolder> m_folder;
};

// googletest takes ownership of the environment and runs its SetUp before the first test, so every
// test can use g_database->Folder() for files beside the database.
LocalDatabaseEnvironment* const g_database =
    static_cast<LocalDatabaseEnvironment*>(::testing::AddGlobalTestEnvironment(new LocalDatabaseEnvironment));

bool Exec(const std::string& sql)
{
    return ParkingLot::CClientDBConn::Instance().Execute(sql);
}

// Flattens a query result into one string, rows joined by ';' and columns by '|'; for rows (1,a)
// and (2,b) it gives "1|a;2|b", and no rows give "".
std::string Rows(const std::string& sql)
{
    Sqlite3DO::CSQLite3Recordset rs;
    ParkingLot::CClientDBConn::Instance().Execute(sql, rs);
    std::vector<std::string> names;
    rs.GetColumnNames(names);
    std::string rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // The separator goes before every row but the first, so no trailing ';' appears.
        if (!rows.empty())
            rows += ';';
        for (std::size_t i = 0; i < names.size(); ++i)
            rows += (i ? "|" : "") + rs.GetString(static_cast<int>(i));
    }
    return rows;
}

// Free space per folder the monitor asks about; anything else has plenty.
class FakeDrives : public ParkingLot::ISystemStatusSource {
public:
    // The CPU, memory, network and timer queries report nothing; only the drive query matters to
    // these tests.
    int GetCPUNumber() override { return 1; }
    bool GetCPUPerformance(ZRT_CPUPerformance*, int) override { return false; }
    std::uint64_t GetProcessPagefileUsage() override { return 0; }
    bool GetAdapterIndexes(std::vector<unsigned int>&) override { return false; }
    bool GetNetWorkFlowData(ZRT_NetWorkFlowData&) override { return false; }
    unsigned int GetTimeTick() override { return 0; }
    bool GetDriveFreeSpace(const std::string& path, std::uint64_t& freeBytes) override
    {
        // Each queried path is kept in order so a test can check which folders the page asked
        // about.
        asked.push_back(path);
        // rfind(prefix, 0) == 0 is a starts-with test; the empty check is needed because an empty
        // prefix matches every path. With smallDrive "/t/small", "/t/small" gets 1024 bytes and
        // "/t/pics" gets 1 << 40.
        freeBytes = path.rfind(smallDrive, 0) == 0 && !smallDrive.empty() ? 1024 : (1ULL << 40);
        return true;
    }
    void Sleep(unsigned int) override {}

    std::string smallDrive; // folders under this have 1 KiB free
    // Cleared by a test before each save it inspects.
    std::vector<std::string> asked;
};

class SystemPage : public ::testing::Test {
public:
    void SetUp() override
    {
        // The trigger is dropped in case an earlier row of the save-failure test left it; both
        // tables are emptied so every test starts from what Load reads as defaults.
        ASSERT_TRUE(Exec("DROP TRIGGER IF EXISTS FailSystemInsert; DELETE FROM System; DELETE FROM Keyboard;"));
        // Both configs are loaded before the page is built, because the page shows whatever they
        // hold when it is made.
        Settings()->Load();
        Keyboard()->Load();
        // Clears any scripted dialog answers and the remembered tooltip left over from the
        // previous test.
        CModalScript::Reset();
        CorvelGUIToolkit::CToolTip::ClearLast();
        auto drives = std::make_unique<FakeDrives>();
        // The raw pointer is taken before ownership moves to the monitor; it stays valid until
        // DeleteInstance in TearDown.
        m_drives = drives.get();
        ParkingLot::CSystemStatusMonitor::CreateInstance(nullptr, std::move(drives));
        // Every toast text is appended, so LastToast and m_toastTexts show what the page reported;
        // the connection is kept so TearDown can undo it.
        m_toasts = QObject::connect(ParkingLot::CInformationMgr::Instance(),
                                    &ParkingLot::CInformationMgr::SignalShowInformationAtScreenRightBottom,
                                    [this](const QString& text, QWidget*, bool) { m_toastTexts << text; });
        m_page = std::make_unique<CSystemSetting>();
        // A fixed size keeps screenshots and tooltip positions the same from run to run.
        m_page->resize(740, 902);
        m_page->show();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the page is destroyed first, then the toast connection and the
        // monitor with its FakeDrives go.
        m_page.reset();
        QObject::disconnect(m_toasts);
        ParkingLot::CSystemStatusMonitor::DeleteInstance();
        CModalScript::Reset();
    }

    static tessel::CSystemConfig* Settings() { return CSystemManager::Instance().GetSystemConfig(); }
    static tessel::CKeyboardConfig* Keyboard() { return CSystemManager::Instance().GetKeyboardConfig(); }

    template <class T>
    T* Find(const char* name) const
    {
        // Looks the widget up by object name; a missing child marks the test failed with that name
        // but still returns null.
        T* widget = m_page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    CLineEditShortcut* In() const { return Find<CLineEditShortcut>("m_pInlineEdit"); }
    CLineEditShortcut* Out() const { return Find<CLineEditShortcut>("m_pOutlineEdit"); }
    // click() fires the button's signals exactly as a user's click would, without needing a real
    // pointer event.
    void Click(const char* button) const { Find<QAbstractButton>(button)->click(); }
    void Save() const { Click("m_pSaveBtn"); }
    // An empty string when no toast has been shown.
    QString LastToast() const { return m_toastTexts.isEmpty() ? QString() : m_toastTexts.last(); }

    std::unique_ptr<CSystemSetting> m_page;
    FakeDrives* m_drives = nullptr;
    QStringList m_toastTexts;
    QMetaObject::Connection m_toasts;
};

TEST_F(SystemPage, ShortcutEntryShowsTheKeyTableNamesAndIgnoresOtherKeys)
{
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        // A null here means the key is refused and the entry must still read "Home".
        const char* shown; // null: the entry keeps "Home"
    };
    const Row rows[] = {
        {"digit 1", Qt::Key_1, Qt::NoModifier, "1"},
        {"digit 9", Qt::Key_9, Qt::NoModifier, "9"},
        {"digit 0", Qt::Key_0, Qt::NoModifier, "0"},
        {"Ctrl+5", Qt::Key_5, Qt::ControlModifier, "5"},
        {"keypad 5", Qt::Key_5, Qt::KeypadModifier, "5"},
        {"minus", Qt::Key_Minus, Qt::NoModifier, "-"},
        {"plus", Qt::Key_Plus, Qt::ShiftModifier, "+"},
        {"End", Qt::Key_End, Qt::NoModifier, "End"},
        {"F2", Qt::Key_F2, Qt::NoModifier, "F2"},
        {"F10", Qt::Key_F10, Qt::NoModifier, "F10"},
        {"F1", Qt::Key_F1, Qt::NoModifier, nullptr},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, nullptr},
        {"letter", Qt::Key_A, Qt::NoModifier, nullptr},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, nullptr},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, nullptr},
    };
    // A standalone entry, not one of the page's, so no other entry's key can block any of these
    // presses.
    CLineEditShortcut entry;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Home is pressed first in each row, giving a known starting text that refused keys must
        // leave in place.
        QTest::keyClick(&entry, Qt::Key_Home);
        ASSERT_EQ(entry.text(), QStringLiteral("Home"));
        // Ctrl and keypad modifiers do not change the name shown, so Ctrl+5 and keypad 5 both read
        // "5".
        QTest::keyClick(&entry, static_cast<Qt::Key>(row.key), row.modifiers);
        EXPECT_EQ(entry.text(), QString::fromLatin1(row.shown ? row.shown : "Home"));
    }

    // A click on the entry shows the tooltip listing which keys it accepts.
    QTest::mouseClick(&entry, Qt::LeftButton);
    EXPECT_EQ(CorvelGUIToolkit::CToolTip::LastText(),
              QStringLiteral("Accept Input: 0~9 , F2~F12 , + , - , Home , End "));
    EXPECT_EQ(entry.text(), QStringLiteral("Home"));
    EXPECT_TRUE(entry.IsButtonShown(1)) << "the side button stays even when the entry is empty";
}

TEST_F(SystemPage, LoadsTheStoredValues)
{
    // With both tables emptied in SetUp, these are the values shown when nothing is stored.
    EXPECT_EQ(In()->text(), QStringLiteral("F11"));
    EXPECT_EQ(Out()->text(), QStringLiteral("F12"));
    EXPECT_TRUE(Find<QRadioButton>("m_pLocalRadioBtn")->isChecked());
    EXPECT_FALSE(Find<QWidget>("m_pLocalVoiceLE")->isHidden());
    EXPECT_EQ(Find<QLineEdit>("m_pLocalVoiceLE")->text(), QStringLiteral("parking_alarm.wav"));
    EXPECT_TRUE(Find<QWidget>("m_plablehighOff")->isHidden());
    EXPECT_TRUE(Find<QWidget>("m_plablehighlight")->isHidden());
    // The screenshot is saved without comparison; it only records the default look.
    lwtest::SaveScreenshot(m_page.get(), QStringLiteral("SystemSettings"));
}

TEST_F(SystemPage, AnEntryNeverTakesTheOtherEntrysKey)
{
    // F12 already belongs to the exit entry, so the entry keeps F11.
    QTest::keyClick(In(), Qt::Key_F12);
    EXPECT_EQ(In()->text(), QStringLiteral("F11"));
    QTest::keyClick(Out(), Qt::Key_F11);
    EXPECT_EQ(Out()->text(), QStringLiteral("F12"));
    // Once the entry moves to "3", F11 is free again and the exit entry can take it.
    QTest::keyClick(In(), Qt::Key_3);
    QTest::keyClick(Out(), Qt::Key_F11);
    EXPECT_EQ(Out()->text(), QStringLiteral("F11"));

    // Clearing both entries is allowed: two empty entries share no key.
    In()->clear();
    // Clearing bypasses the key handler, so no duplicate check is involved.
    Out()->clear();
    EXPECT_EQ(In()->text(), QString());
    EXPECT_EQ(Out()->text(), QString());
}

TEST_F(SystemPage, SaveRefusesAnEmptyCheckedShortcut)
{
    // Auto-login is ticked so that a wrongly stored row would show up in GetEnableAutoLogin.
    Find<QCheckBox>("m_pCheckBoxAutoLogin")->setChecked(true);
    // The exit shortcut checkbox is still ticked here, so its empty entry must be refused.
    Out()->clear();
    Save();
    EXPECT_EQ(CorvelGUIToolkit::CToolTip::LastText(), QStringLiteral("cannot be empty."));
    // The tooltip is anchored at the top-left corner of the empty entry, in screen coordinates.
    EXPECT_EQ(CorvelGUIToolkit::CToolTip::LastPos(), Out()->mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(m_toastTexts.isEmpty());
    EXPECT_FALSE(Settings()->GetEnableAutoLogin()) << "nothing stored";
    // The refused save writes no row at all.
    EXPECT_EQ(Rows("SELECT * FROM System"), "");
}

TEST_F(SystemPage, SaveStoresWhatReadsBackAfterReloading)
{
    Find<QCheckBox>("m_pCheckBoxAutoLogin")->setChecked(true);
    Find<CorvelGUIToolkit::CComboBox>("m_pShowSelect")->setCurrentIndex(2);
    Find<QLineEdit>("m_pLocalVoiceLE")->setText(QStringLiteral("/sounds/bell.wav"));
    const std::string videoFolder = g_database->Folder() + "video/";
    Find<CorvelGUIToolkit::CPathComboBox>("m_pCmbVideoSavePath")->setCurrentText(QString::fromStdString(videoFolder));
    QTest::keyClick(In(), Qt::Key_1); // key "1" was bound to operation 101
    // Unticking the exit shortcut disables its entry, so the cleared entry below is not refused as
    // in the previous test.
    Find<QCheckBox>("m_pCheckBoxOutHotcut")->click();
    EXPECT_FALSE(Out()->isEnabled());
    Out()->clear();
    Save();
    EXPECT_EQ(LastToast(), QStringLiteral("Save successful."));

    // Reloading from the database proves the values were written, not just kept in memory.
    Settings()->Load();
    Keyboard()->Load();
    EXPECT_TRUE(Settings()->GetEnableAutoLogin());
    EXPECT_EQ(Settings()->GetScreenDivision(), 2);
    EXPECT_EQ(Settings()->GetParkingLotAlarmSoundFile(), "/sounds/bell.wav");
    EXPECT_EQ(Settings()->GetVideoSavedPath(), videoFolder);
    EXPECT_FALSE(Settings()->GetEnableExitKey());
    // The numbers are the ids the keyboard config is queried with; the checks show the new binding
    // of "1" and the old one dropped.
    EXPECT_EQ(Keyboard()->GetKeyName(29), "1");
    EXPECT_EQ(Keyboard()->GetKeyOperation(5), 29) << "key 1 lost its former operation";
    EXPECT_EQ(Keyboard()->GetKeyType(101), -1);
    EXPECT_EQ(Keyboard()->GetKeyName(30), "") << "the released exit key stays released after a reload";
    EXPECT_EQ(Keyboard()->GetKeyOperation(31), 0);
}

TEST_F(SystemPage, VoiceEngineKeepsTheStoredSoundFile)
{
    // Choosing the voice engine hides the file entry and its browse button.
    Find<QRadioButton>("m_pDefaultRadioBtn")->click();
    EXPECT_TRUE(Find<QWidget>("m_pLocalVoiceLE")->isHidden());
    EXPECT_TRUE(Find<QWidget>("m_pLocalVoiceBtn")->isHidden());
    // Text typed into the hidden entry is not saved, so the stored file name survives.
    Find<QLineEdit>("m_pLocalVoiceLE")->setText(QStringLiteral("other.wav"));
    Save();
    EXPECT_EQ(LastToast(), QStringLiteral("Save successful."));
    Settings()->Load();
    EXPECT_TRUE(Settings()->GetUsingAudioEngine());
    EXPECT_EQ(Settings()->GetParkingLotAlarmSoundFile(), "parking_alarm.wav");
}

TEST_F(SystemPage, AFolderShortOfSpaceIsAQuestion)
{
    const std::string small = g_database->Folder() + "small/";
    std::filesystem::create_directories(small);
    // The video folder small/video/ does not exist yet, so the monitor is expected to ask about
    // small/, which is given 1 KiB.
    m_drives->smallDrive = g_database->Folder() + "small"; // the nearest existing folder of small/video/
    // Kept to show that the picture folder is neither checked nor changed.
    const std::string storedPicture = Settings()->GetPictureSavedPath();
    struct Row {
        const char* name;
        int answer;
        bool stored;
    };
    // Answer 0 declines the short-space question and answer 1 accepts it; auto-login follows the
    // answer so both outcomes of the other settings can be read back.
    for (const Row& row : {Row{"answered no", 0, false}, Row{"answered yes", 1, true}}) {
        SCOPED_TRACE(row.name);
        m_drives->asked.clear();
        auto* video = Find<CorvelGUIToolkit::CPathComboBox>("m_pCmbVideoSavePath");
        // Read per row: in the second row it is the path left after the first row declined.
        const std::string stored = Settings()->GetVideoSavedPath();
        video->setCurrentText(QString::fromStdString(small + "video/"));
        Find<QCheckBox>("m_pCheckBoxAutoLogin")->setChecked(row.stored);
        // The scripted answer is consumed by the question dialog opened during Save.
        CModalScript::PushAnswer(row.answer);
        Save();
        const auto transcript = CModalScript::Transcript();
        ASSERT_FALSE(transcript.isEmpty());
        EXPECT_EQ(transcript.last().text, QStringLiteral("Video files directory space is not enough. "
                                                         "Do you still want to save the path(s)?"));
        EXPECT_EQ(transcript.last().title, QStringLiteral("Information"));
        // Only the changed video folder is queried; the unchanged picture folder is skipped.
        EXPECT_EQ(m_drives->asked, std::vector<std::string>{m_drives->smallDrive}) << "the unchanged picture folder is not checked";
        EXPECT_EQ(Settings()->GetVideoSavedPath(), row.stored ? small + "video/" : stored);
        // On a declined question the combo box is put back to the stored path.
        EXPECT_EQ(video->currentText().toStdString(), row.stored ? small + "video/" : stored);
        EXPECT_EQ(video->GetFileMode(), QFileDialog::Directory);
        EXPECT_EQ(Settings()->GetEnableAutoLogin(), row.stored) << "the other settings are saved either way";
        EXPECT_EQ(Settings()->GetPictureSavedPath(), storedPicture);
        EXPECT_EQ(LastToast(), QStringLiteral("Save successful."));
    }
}

TEST_F(SystemPage, SoundFileSizeLimitAtItsBoundary)
{
    struct Row {
        const char* name;
        qint64 size;
        bool taken;
    };
    // The first row sits exactly at the limit and is taken; the second, one byte over, is refused.
    for (const Row& row : {Row{"exactly 10 MiB", CSystemSetting::kMaxVoiceFileBytes, true},
                           Row{"one byte more", CSystemSetting::kMaxVoiceFileBytes + 1, false}}) {
        SCOPED_TRACE(row.name);
        // The size is part of the file name so each row writes its own file.
        const QString path = QString::fromStdString(g_database->Folder()) + QStringLiteral("sound%1.wav").arg(row.size);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // resize gives the file exactly the requested length without writing content.
        ASSERT_TRUE(file.resize(row.size));
        file.close();
        auto* edit = Find<QLineEdit>("m_pLocalVoiceLE");
        edit->setText(QStringLiteral("before.wav"));
        m_toastTexts.clear();
        // The handler stands in for the user: it checks the dialog's title and filter, picks the
        // file and accepts, returning the result the page will read.
        CModalScript::PushHandler([path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            EXPECT_EQ(files->windowTitle(), QStringLiteral("Please Select the Voice File"));
            EXPECT_EQ(files->nameFilters(), QStringList{QStringLiteral("Voice File(*.wav)")});
            files->selectFile(path);
            dialog->accept();
            return dialog->result();
        });
        Click("m_pLocalVoiceBtn");
        // A refused file leaves the previous text in the entry and raises one toast.
        EXPECT_EQ(edit->text(), row.taken ? path : QStringLiteral("before.wav"));
        EXPECT_EQ(m_toastTexts, row.taken ? QStringList() : QStringList{QStringLiteral("The voice file can't over than 10M!")});
    }
    // Cancelled: nothing changes.
    CModalScript::PushAnswer(QDialog::Rejected);
    Click("m_pLocalVoiceBtn");
    // The rejected answer was consumed, showing the dialog did open; the entry keeps the last
    // row's outcome.
    EXPECT_EQ(CModalScript::PendingCount(), 0);
}

TEST_F(SystemPage, DefaultAsksThenRestoresTheDefaults)
{
    Find<QCheckBox>("m_pCheckBoxAutoLogin")->setChecked(true);
    QTest::keyClick(In(), Qt::Key_2);
    Find<CorvelGUIToolkit::CComboBox>("m_pShowSelect")->setCurrentIndex(1);
    // Saved first so rows exist in both tables for the restore to remove.
    Save();
    ASSERT_TRUE(Settings()->GetEnableAutoLogin());

    // Answer 0 declines the restore question; settings and entries stay as saved.
    CModalScript::PushAnswer(0);
    Click("m_pDSaveBtn");
    EXPECT_EQ(CModalScript::Transcript().last().text,
              QStringLiteral("Do you want to recover default system settings?"));
    EXPECT_TRUE(Settings()->GetEnableAutoLogin()) << "not confirmed: nothing changes";
    EXPECT_EQ(In()->text(), QStringLiteral("2"));

    // Answer 1 accepts, so the page shows defaults and the stored rows are removed.
    CModalScript::PushAnswer(1);
    Click("m_pDSaveBtn");
    EXPECT_EQ(LastToast(), QStringLiteral("Save successful."));
    EXPECT_FALSE(Find<QCheckBox>("m_pCheckBoxAutoLogin")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("m_pCheckBoxInHotcut")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("m_pCheckBoxOutHotcut")->isChecked());
    EXPECT_EQ(In()->text(), QStringLiteral("F11"));
    EXPECT_EQ(Out()->text(), QStringLiteral("F12"));
    EXPECT_TRUE(Find<QRadioButton>("m_pLocalRadioBtn")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("m_pLocalVoiceLE")->text(), QStringLiteral("parking_alarm.wav"));
    EXPECT_EQ(Find<CorvelGUIToolkit::CComboBox>("m_pShowSelect")->currentText(), QStringLiteral("All"));
    EXPECT_EQ(Find<CorvelGUIToolkit::CPathComboBox>("m_pCmbVideoSavePath")->currentText().toStdString(),
              Settings()->GetVideoSavedPath());
    // Empty tables are the same state SetUp creates, which Load reads as defaults.
    EXPECT_EQ(Rows("SELECT * FROM System"), "");
    EXPECT_EQ(Rows("SELECT * FROM Keyboard"), "");
}

TEST_F(SystemPage, SaveFailedWhenAValueIsRefusedOrTheDatabaseFails)
{
    struct Row {
        const char* name;
        // Each arrange step puts the page or database into one state that must make Save report
        // failure.
        std::function<void(SystemPage&)> arrange;
    };
    const Row rows[] = {
        {"folder over 260 bytes",
         [](SystemPage& t) {
             // 300 characters plus the folder prefix push the path past the 260-byte limit the row
             // name gives.
             t.Find<CorvelGUIToolkit::CPathComboBox>("m_pCmbPicSavePath")
                 ->setCurrentText(QString::fromStdString(g_database->Folder() + std::string(300, 'p') + "/"));
         }},
        {"sound file over 260 bytes",
         [](SystemPage& t) {
             t.Find<QLineEdit>("m_pLocalVoiceLE")->setText(QString(300, QLatin1Char('s')) + QStringLiteral(".wav"));
         }},
        {"settings table refuses the row",
         [](SystemPage& t) {
             // The trigger aborts every insert into System, so the database write fails even
             // though every value on the page is acceptable.
             ASSERT_TRUE(Exec("CREATE TRIGGER FailSystemInsert BEFORE INSERT ON System BEGIN SELECT RAISE(ABORT, "
                              "'no'); END"));
             t.Find<QCheckBox>("m_pCheckBoxAutoLogin")->setChecked(true);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange(*this);
        Save();
        EXPECT_EQ(LastToast(), QStringLiteral("Save failed."));
        // Rebuilds the fixture between rows, which drops the trigger, empties the tables and makes
        // a new page; googletest still calls TearDown once after the last row.
        TearDown();
        SetUp();
    }
}

TEST_F(SystemPage, ReloadsAfterAUserSwitch)
{
    Find<QCheckBox>("m_pCheckBoxAutoLogin")->setChecked(true);
    // The user-switch signal makes the page reload the stored settings.
    Q_EMIT ParkingLot::CUiSPMLoginManager::Instance()->SignalUpdateAfterSwitchUser();
    EXPECT_FALSE(Find<QCheckBox>("m_pCheckBoxAutoLogin")->isChecked()) << "unsaved changes are replaced";
}

class SystemFrame : public ::testing::Test {
protected:
    // The skin must load for screenshot comparison; the fake user manager supplies the rights the
    // frame checks, starting logged in and with no rights.
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        m_controller = ParkingLot::CPublicClientController::CreateInstance(nullptr);
        m_controller->GetRightController()->SetUserManager(&m_users);
        m_users.loggedIn = true;
    }
    void TearDown() override
    {
        // Unhooks the fake user manager before the controller is deleted, the reverse of SetUp.
        m_controller->GetRightController()->SetUserManager(nullptr);
        ParkingLot::CPublicClientController::DeleteInstance();
    }

    ParkingLot::CPublicClientController* m_controller = nullptr;
    lwtest::FakeUserManager m_users;
};

// Both tabs of the System page show every caption whole and readable.
TEST_F(SystemFrame, LooksFinishedOnBothTabs)
{
    // Right 60001 makes the log search tab available, so both tabs can be shown.
    m_users.rights = {60001};
    ParkingLot::CSystemFrameWidget page;
    page.resize(1216, 738);
    page.show();
    const struct {
        const char* button;
        const char* screenshot;
    } tabs[] = {{"m_pBtnLogSearch", "SystemPage_log_search"}, {"m_pBtnSystemConfig", "SystemPage_settings"}};
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.screenshot);
        page.findChild<QAbstractButton*>(QLatin1String(tab.button))->click();
        // Each tab is compared with its own reference image.
        lwtest::ExpectLooksRight(&page, QLatin1String(tab.screenshot));
    }
}

TEST_F(SystemFrame, LogSearchFollowsRight60001)
{
    {
        ParkingLot::CSystemFrameWidget page;
        auto* stack = page.findChild<QStackedWidget*>(QStringLiteral("m_pModelWidget"));
        auto* logButton = page.findChild<QAbstractButton*>(QStringLiteral("m_pBtnLogSearch"));
        auto* settingsButton = page.findChild<QAbstractButton*>(QStringLiteral("m_pBtnSystemConfig"));
        ASSERT_TRUE(stack && logButton && settingsButton);
        EXPECT_TRUE(logButton->isHidden()) << "without the right only System Settings is offered";
        // Index 1 is the settings page; with no log tab it is the one shown.
        EXPECT_EQ(stack->currentIndex(), 1);
        EXPECT_TRUE(settingsButton->isChecked());

        auto* exportButton = page.GetLogSearchWidget()->findChild<QWidget*>(QStringLiteral("m_pBtnExport"));
        ASSERT_TRUE(exportButton);
        EXPECT_TRUE(exportButton->isHidden()) << "the log page's export needs right 80008";
        m_users.rights = {60001, 80008};
        // Rights are only re-read on a user switch, so the change takes effect here.
        page.OnUpdateAfterSwitchUser();
        EXPECT_FALSE(logButton->isHidden());
        // Offering the log tab again does not move the user off the current tab.
        EXPECT_EQ(stack->currentIndex(), 1) << "the current tab stays";
        EXPECT_FALSE(exportButton->isHidden()) << "the switch reached the log page";
        logButton->click();
        EXPECT_EQ(stack->currentIndex(), 0);
        auto* operations = page.GetLogSearchWidget()->findChild<ParkingLot::CLogSearchOperateResultModel*>();
        ASSERT_TRUE(operations);
        operations->insertRows(0, {new CorvelGUIToolkit::CTreeViewItem(QStringList{QStringLiteral("row")})});
        // Clearing on the frame reaches the log page, which drops every row of its model.
        page.OnClearData();
        EXPECT_EQ(operations->rowCount(), 0) << "the log page dropped its rows";

        m_users.rights.clear();
        // With the right gone the log tab is hidden and the frame falls back to settings.
        page.OnUpdateAfterSwitchUser();
        EXPECT_TRUE(logButton->isHidden());
        EXPECT_EQ(stack->currentIndex(), 1);
        EXPECT_TRUE(settingsButton->isChecked());
        page.resize(782, 654);
        page.show();
        lwtest::SaveScreenshot(&page, QStringLiteral("SystemPage"));
    }
    // A new page made with no rights starts on settings.
    ParkingLot::CSystemFrameWidget page;
    EXPECT_EQ(page.findChild<QStackedWidget*>(QStringLiteral("m_pModelWidget"))->currentIndex(), 1);
    m_users.rights = {60001};
    // A page made while the user has 60001 starts on the log tab instead.
    ParkingLot::CSystemFrameWidget withRight;
    EXPECT_EQ(withRight.findChild<QStackedWidget*>(QStringLiteral("m_pModelWidget"))->currentIndex(), 0);
    EXPECT_TRUE(withRight.findChild<QAbstractButton*>(QStringLiteral("m_pBtnLogSearch"))->isChecked());
}

TEST_F(SystemFrame, ThePageFindsTheParkingDataRelayOrMakesIt)
{
    using Relay = CorvelGUIToolkit::CObjectSingleton<ParkingLot::CParkingDataNotifyController>;
    // Removes any relay an earlier test left, so the page starts without one.
    Relay::DeleteInstance();
    {
        // Alone, the page makes the relay its own.
        ParkingLot::CSystemFrameWidget page;
        ASSERT_NE(nullptr, Relay::Instance());
        // The relay created by the page is parented to it and is destroyed with it, which the next
        // check confirms.
        EXPECT_EQ(&page, Relay::Instance()->parent());
    }
    EXPECT_EQ(nullptr, Relay::Instance());
    // Made by the module host before, it is only found.
    QObject host;
    // A relay created first with another parent is found by the page rather than replaced.
    ParkingLot::CParkingDataNotifyController* relay = ParkingLot::CParkingDataNotifyController::Instance(&host);
    ParkingLot::CSystemFrameWidget page;
    EXPECT_EQ(relay, Relay::Instance());
    // The relay keeps its original parent; page is destroyed before host, which then deletes the
    // relay.
    EXPECT_EQ(&host, relay->parent());
}

} // namespace

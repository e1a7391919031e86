// The log search page against the test central server: the default search,
// results and their notices, paging, the log-kind switch, the export right
// and the exports with their limits, dialogs answered by the modal script.
#include "LogPageSite.h"

#include "../../../controller/ParkingLot/PLSearch/GoldenFile.h"

#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "logical/log/LogSearchObject.h"
#include "ui/ParkingLot/LogSearch/LogSearchOperateResultModel.h"
#include "ui/ParkingLot/LogSearch/LogSearchSystemResultModel.h"
#include "ui/ParkingLot/LogSearch/LogSearchWidget.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"
#include "ui/ParkingLot/Public/SearchWidget/ToolMenuWidget.h"

#include "ui_SimpleMutiPageWidgetUi.h"
#include "vuzi_interface.pb.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using CorvelGUIToolkit::CModalScript;
using ParkingLot::CLogSearchWidget;
using ParkingLot::CMutiPageWidget;


// kFrom and kTo span the hour that starts at lwtest::kLogTime. The made logs fall inside it: the
// newest one seen below is kLogTime + 1500 s.
const QDateTime kFrom = QDateTime::fromSecsSinceEpoch(lwtest::kLogTime);
const QDateTime kTo = QDateTime::fromSecsSinceEpoch(lwtest::kLogTime + 3600);

class LogSearchPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::PageSite());
        // The modal script, the server's faults and its recorded requests are cleared, so
        // Requests() and Shown() reflect only this test.
        CModalScript::Reset();
        lwtest::PageSite()->Site().Server().ClearFaults();
        lwtest::PageSite()->Site().Server().ClearRequests();
        // The export right 80008 is granted before the page is built. The export test shows that a
        // page built without it hides its export button.
        lwtest::PageSite()->Rights().rights = {80008};
        m_notices = std::make_unique<lwtest::CNotices>();
        m_page = std::make_unique<CLogSearchWidget>();
        m_page->resize(1280, 720);
        m_page->show();
        // Processing events after show lets the page lay itself out before any child is read.
        lwtest::ProcessQtEvents(20);
    }
    void TearDown() override
    {
        // Settling before and after the page is destroyed lets pending notifications and queued
        // events run while the page still exists, and again once it is gone.
        Settle();
        m_page.reset();
        Settle();
        lwtest::PageSite()->Site().Server().ClearFaults();
        // Several tests replace the site's logs or set faults, so both are restored to the 25 logs
        // the other tests count on.
        lwtest::PageSite()->SetLogs(lwtest::MakeLogs(25));
        // Each pushed handler must be used up. A test that pushes one for a dialog that never
        // opens fails here.
        EXPECT_EQ(0, CModalScript::PendingCount()) << "a scripted answer was not used";
        CModalScript::Reset();
    }

    static void Settle()
    {
        lwtest::CLogNotifications::Settle();
        lwtest::ProcessQtEvents(20);
    }

    template <class T>
    T* Child(const char* name) const
    {
        // EXPECT rather than ASSERT: a missing child is recorded and null is returned to the
        // caller.
        T* child = m_page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(child) << name;
        return child;
    }
    CMutiPageWidget* Pager() const { return Child<CMutiPageWidget>("m_pWidgetResult"); }
    ParkingLot::CFilterTreeViewEx* View() const { return Pager()->GetTreeView(); }
    int OperationRows() const { return m_page->findChild<ParkingLot::CLogSearchOperateResultModel*>()->rowCount(); }
    int SystemRows() const { return m_page->findChild<ParkingLot::CLogSearchSystemResultModel*>()->rowCount(); }
    bool Searching() const { return m_page->findChild<ParkingLot::CLogSearchObject*>()->IsSearching(); }

    void SetRange(const QDateTime& start, const QDateTime& end)
    {
        Child<QDateTimeEdit>("m_pStartLogTime")->setDateTime(start);
        Child<QDateTimeEdit>("m_pEndLogTime")->setDateTime(end);
    }
    // Search pressed; the waiting box runs until the result closes it.
    void Search()
    {
        // The handler is pushed before the click because the waiting box opens modally while the
        // click is still running.
        CModalScript::PushHandler(lwtest::RunModal);
        Child<QAbstractButton>("m_pBtnSearch")->click();
        Settle();
    }
    // A search without a waiting box (page, page size): until it reported.
    void WaitForTheSearch()
    {
        // Page changes and page-size changes run without a waiting box, so the test polls
        // IsSearching until it turns false and then settles.
        ASSERT_TRUE(lwtest::WaitUntil([&] { return !Searching(); }));
        Settle();
    }
    void ChooseRowsPerPage(int rows)
    {
        QComboBox* box = Pager()->GetItemPerPageComboBox();
        // findData gives -1 for a size the box does not offer, and index -1 clears the selection,
        // so the size must be one of the box's entries.
        box->setCurrentIndex(box->findData(rows));
    }
    std::vector<pi::QueryOperationLogByPageReq> Requests()
    {
        // These are the QueryOperationLogByPage requests the simulated server received, decoded,
        // in the order they arrived. System-log searches use the same call.
        return lwtest::PageSite()->Site().Received<pi::QueryOperationLogByPageReq>("QueryOperationLogByPage");
    }
    QStringList Shown() const
    {
        QStringList dialogs;
        // The transcript lists the dialogs in the order they closed.
        for (const CorvelGUIToolkit::ModalRecord& record : CModalScript::Transcript())
            dialogs << record.dialogClass;
        return dialogs;
    }
    static QString ErrorText(int code)
    {
        // The page's failure notices append this text to "Log search failed.".
        return ParkingLot::CErrorInfoMgr::Instance()->GetErrorInfoByCode(100, code);
    }
    std::vector<int> ColumnWidths() const
    {
        std::vector<int> widths;
        for (int column = 0; column < 5; ++column)
            widths.push_back(View()->columnWidth(column));
        return widths;
    }

    std::unique_ptr<lwtest::CNotices> m_notices;
    std::unique_ptr<CLogSearchWidget> m_page;
};

// The reset runs a search with a waiting box, and that search's request is checked field by field.
TEST_F(LogSearchPageTest, ResetSearchesTodaysOperationLogsOfEveryTypeAndUser)
{
    Settle();
    // Building the page alone sends nothing.
    EXPECT_TRUE(Requests().empty()) << "the page searches nothing when it is built";
    CModalScript::PushHandler(lwtest::RunModal);
    Child<QAbstractButton>("m_pBtnReset")->click();
    Settle();
    ASSERT_EQ("CorvelGUIToolkit::CChaseDialog", Shown().join(", ").toStdString());
    EXPECT_EQ("Processing...", CModalScript::Transcript().front().text.toStdString());

    const auto sent = Requests();
    ASSERT_EQ(1u, sent.size());
    const pi::QueryOperationLogByPageReq& request = sent.back();
    EXPECT_EQ(pi::SystemLogParam::OperationlogType, request.logparam().main_type());
    EXPECT_EQ(0, request.logparam().minor_type_size()) << "every type";
    const QDate today = QDate::currentDate();
    EXPECT_EQ(QDateTime(today, QTime(0, 0, 0)).toSecsSinceEpoch(),
              static_cast<qint64>(request.logparam().start_time()));
    EXPECT_EQ(QDateTime(today, QTime(23, 59, 59)).toSecsSinceEpoch(),
              static_cast<qint64>(request.logparam().end_time()));
    // The user box starts on "All", so the ids of all three site users are sent.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), std::vector<int>(request.userid().begin(), request.userid().end()));
    EXPECT_EQ(1u, request.page());
    // The request uses the pager's current page size, which must not be zero.
    EXPECT_EQ(static_cast<unsigned>(Pager()->GetItemsPerPage()), request.page_size());
    EXPECT_GT(request.page_size(), 0u);
}

TEST_F(LogSearchPageTest, ResultsNoResultsAndAWrongSpan)
{
    SetRange(kFrom, kTo);
    Search();
    // Changing the page size runs a second search without a waiting box, so two requests are
    // expected, the last one for page 1 at 100 per page.
    ChooseRowsPerPage(100);
    WaitForTheSearch();
    EXPECT_EQ(25, OperationRows());
    EXPECT_EQ(25, Pager()->GetRecordCount());
    ASSERT_EQ(2u, Requests().size());
    EXPECT_EQ(100u, Requests().back().page_size());
    EXPECT_EQ(1u, Requests().back().page());

    // Newest first; the operation's element is the description.
    const QModelIndex first = View()->model()->index(0, 0);
    // The top row carries the time kLogTime + 60 + 24 × 60, so the rows come newest first.
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(lwtest::kLogTime + 60 + 24 * 60).toString("yyyy-MM-dd hh:mm:ss"),
              first.data().toString());
    EXPECT_EQ("admin", first.siblingAtColumn(1).data().toString().toStdString());
    EXPECT_EQ("Add Parking Lot", first.siblingAtColumn(2).data().toString().toStdString());
    EXPECT_EQ("North lot", first.siblingAtColumn(3).data().toString().toStdString());
    EXPECT_EQ("10.0.0.7", first.siblingAtColumn(4).data().toString().toStdString());

    // Nothing in the span: an empty table and the notice.
    SetRange(QDateTime(QDate(2020, 1, 1), QTime()), QDateTime(QDate(2020, 1, 2), QTime()));
    Search();
    EXPECT_EQ(0, OperationRows());
    EXPECT_EQ("There is no available results.", m_notices->Text());
    // The page edit still shows 1 when there are no results.
    EXPECT_EQ("1", Pager()->GetUi()->pPageEdit->text().toStdString()) << "the empty first page stays";

    // Start after end: the table is emptied first, nothing is asked.
    SetRange(kFrom, kTo);
    // This search refills the table, so the check below shows that the table really empties.
    Search();
    ASSERT_EQ(25, OperationRows());
    m_notices->Clear();
    lwtest::PageSite()->Site().Server().ClearRequests();
    SetRange(kTo, kFrom);
    // No handler is pushed here because the rejected span opens no waiting box. An unused handler
    // would fail TearDown.
    Child<QAbstractButton>("m_pBtnSearch")->click();
    Settle();
    EXPECT_EQ(0, OperationRows());
    EXPECT_EQ("The start time should be earlier than the end time.", m_notices->Text());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(LogSearchPageTest, AFailedSearchEmptiesTheTableWithTheServersCode)
{
    SetRange(kFrom, kTo);
    // The server is set to answer this call with error code 10010.
    sitesim::Fault refused = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    refused.errorCode = 10010;
    lwtest::PageSite()->Site().Server().SetFault("QueryOperationLogByPage", refused);
    Search();
    EXPECT_EQ(0, OperationRows());
    EXPECT_EQ((QStringLiteral("Log search failed.") + ErrorText(10010)).toStdString(), m_notices->Text());
    // This check ensures that the expected notice is more than just the "Log search failed."
    // prefix.
    EXPECT_FALSE(ErrorText(10010).isEmpty());
}

TEST_F(LogSearchPageTest, AConfigurationNoticeDuringASearchAbandonsItAndClearsTheTable)
{
    SetRange(kFrom, kTo);
    Search();
    ASSERT_GT(OperationRows(), 0);
    sitesim::Fault slow;
    // The 1.5 s delay keeps the page-size search running while the configuration notice arrives.
    slow.delay = std::chrono::milliseconds(1500);
    lwtest::PageSite()->Site().Server().SetFault("QueryOperationLogByPage", slow);
    ChooseRowsPerPage(100); // searches again, the rows stay meanwhile
    ASSERT_TRUE(Searching());
    EXPECT_GT(OperationRows(), 0);
    // The configuration change is pushed from the event server and must report 1.
    ASSERT_EQ(1, lwtest::PageSite()->EventServer().PushConfigChanged(lwtest::PageSite()->CmsId(), 9, 1, "user changed"));
    const QString abandoned = QStringLiteral("Log search failed.") + ErrorText(650);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return m_notices->Texts().contains(abandoned); }));
    EXPECT_EQ(0, OperationRows());
    EXPECT_EQ(0, Pager()->GetRecordCount());
    // The abandoned search still ends on its own.
    WaitForTheSearch();
    // The late result is still applied: 25 rows, since every log fits into 100 per page.
    EXPECT_EQ(25, OperationRows());
}

TEST_F(LogSearchPageTest, APageChangeDuringASearchIsDropped)
{
    // 250 logs at 100 per page make 3 pages.
    lwtest::PageSite()->SetLogs(lwtest::MakeLogs(250));
    SetRange(kFrom, kTo);
    Search();
    ChooseRowsPerPage(100);
    WaitForTheSearch();
    ASSERT_EQ(100, OperationRows());
    ASSERT_EQ(3, Pager()->GetPageCount());
    lwtest::PageSite()->Site().Server().ClearRequests();
    sitesim::Fault slow;
    // A 300 ms delay keeps the first page change in flight while the second click arrives.
    slow.delay = std::chrono::milliseconds(300);
    lwtest::PageSite()->Site().Server().SetFault("QueryOperationLogByPage", slow);
    // The first click requests page 2. The second click moves the bar to 3, but its request is
    // dropped while page 2 is still being searched.
    Pager()->GetUi()->pNextBtn->click();
    Pager()->GetUi()->pNextBtn->click();
    EXPECT_EQ(3, Pager()->GetCurrentPage()) << "the bar moved on";
    WaitForTheSearch();
    ASSERT_EQ(1u, Requests().size()) << "the second change was dropped";
    EXPECT_EQ(2u, Requests().front().page());
    // When the result for page 2 comes back, the bar returns to page 2.
    EXPECT_EQ(2, Pager()->GetCurrentPage()) << "the result's page shows again";
    EXPECT_EQ("2", Pager()->GetUi()->pPageEdit->text().toStdString());
    EXPECT_EQ(100, OperationRows());
}

TEST_F(LogSearchPageTest, TheKindSwitchChangesTableAndColumns)
{
    // Screenshots as the operator sees the page.
    ASSERT_TRUE(lwtest::LoadSkin());
    // The screenshots need loaded rows, so a search runs first.
    SetRange(kFrom, kTo);
    Search();
    ASSERT_GT(OperationRows(), 0);
    lwtest::SaveScreenshot(m_page.get(), QStringLiteral("LogSearchOperationLogs"));

    // The kind switch runs a search with a waiting box, answered by this handler.
    CModalScript::PushHandler(lwtest::RunModal);
    Child<QComboBox>("m_pCmbLogType")->setCurrentIndex(1);
    Settle();
    EXPECT_EQ(pi::SystemLogParam::SystemType, Requests().back().logparam().main_type());
    ASSERT_EQ(6, SystemRows());
    // The view switches to the system model object, not merely to a model with system rows.
    EXPECT_EQ(m_page->findChild<ParkingLot::CLogSearchSystemResultModel*>(), View()->GetModel());
    // The page's widths; the last column stretches over the rest of the page.
    std::vector<int> widths = ColumnWidths();
    // The last column stretches, so only a lower bound is checked. The first four columns have
    // fixed widths.
    EXPECT_GE(widths.back(), 223);
    widths.pop_back();
    EXPECT_EQ((std::vector<int>{210, 170, 280, 271}), widths);
    QStringList types;
    for (int row = 0; row < View()->model()->rowCount(); ++row)
        types << View()->model()->index(row, 2).data().toString();
    EXPECT_TRUE(types.contains("Turn Off System")) << "10004 and 10005 show their texts";
    EXPECT_TRUE(types.contains("System Restart"));
    lwtest::SaveScreenshot(m_page.get(), QStringLiteral("LogSearchSystemLogs"));

    CModalScript::PushHandler(lwtest::RunModal);
    Child<QComboBox>("m_pCmbLogType")->setCurrentIndex(0);
    Settle();
    EXPECT_EQ(m_page->findChild<ParkingLot::CLogSearchOperateResultModel*>(), View()->GetModel());
    widths = ColumnWidths();
    EXPECT_GE(widths.back(), 223) << "column 4 keeps at least its width";
    widths.pop_back();
    // Back on operation logs, only the third column differs: 180 instead of 280.
    EXPECT_EQ((std::vector<int>{210, 170, 180, 270}), widths);
}

TEST_F(LogSearchPageTest, ExportNeedsRight80008BeforeAndAfterASwitch)
{
    auto* exportButton = Child<QWidget>("m_pBtnExport");
    // The page built in SetUp had right 80008, so its button is visible.
    EXPECT_FALSE(exportButton->isHidden());
    lwtest::PageSite()->Rights().rights.clear();
    // Rights are read when the page is built, so this page, built without any right, hides the
    // button.
    CLogSearchWidget withoutRight;
    auto* hidden = withoutRight.findChild<QWidget*>(QStringLiteral("m_pBtnExport"));
    EXPECT_TRUE(hidden->isHidden());
    CModalScript::PushHandler(lwtest::RunModal);
    // OnUpdateAfterSwitchUser opens a waiting box, hence the pushed handler, and it reads the
    // rights again: the button stays hidden while the rights are empty.
    withoutRight.OnUpdateAfterSwitchUser();
    Settle();
    EXPECT_TRUE(hidden->isHidden());
    lwtest::PageSite()->Rights().rights = {80008};
    CModalScript::PushHandler(lwtest::RunModal);
    withoutRight.OnUpdateAfterSwitchUser();
    Settle();
    // After 80008 is granted again, the same update shows the button.
    EXPECT_FALSE(hidden->isHidden());
}

TEST_F(LogSearchPageTest, ExportLimits)
{
    // The tool menu's export signal is emitted directly, the same path the export button takes.
    emit Child<ParkingLot::CToolMenuWidget>("m_pWidgetCondition")->SignalExportRecord();
    EXPECT_EQ("No log to backup.", m_notices->Text()) << "before any search";
    SetRange(QDateTime(QDate(2020, 1, 1), QTime()), QDateTime(QDate(2020, 1, 2), QTime()));
    Search();
    m_notices->Clear();
    emit Child<ParkingLot::CToolMenuWidget>("m_pWidgetCondition")->SignalExportRecord();
    EXPECT_EQ("No log to backup.", m_notices->Text()) << "after a search without results";

    lwtest::PageSite()->SetLogs(lwtest::MakeLogs(10001));
    SetRange(kFrom, kTo);
    Search();
    m_notices->Clear();
    emit Child<ParkingLot::CToolMenuWidget>("m_pWidgetCondition")->SignalExportRecord();
    // One more than 10000 is refused with a notice, before any folder dialog opens.
    EXPECT_EQ("Backup items can't more than 10000. Please search again", m_notices->Text());
    EXPECT_FALSE(Shown().contains("QFileDialog"));

    lwtest::PageSite()->SetLogs(lwtest::MakeLogs(10000));
    Search();
    m_notices->Clear();
    // At exactly 10000 the folder dialog opens. The Rejected answer cancels it, and no notice
    // follows.
    CModalScript::PushAnswer(QDialog::Rejected);
    emit Child<ParkingLot::CToolMenuWidget>("m_pWidgetCondition")->SignalExportRecord();
    EXPECT_TRUE(m_notices->Texts().isEmpty());
    EXPECT_EQ("QFileDialog", Shown().last().toStdString()) << "10000 are allowed: the folder is asked";
    EXPECT_EQ("Directory", CModalScript::Transcript().last().windowTitle.toStdString());
}

TEST_F(LogSearchPageTest, ExportWritesEveryRowOfBothKindsIntoTheChosenFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Three answers are pushed in the order the dialogs open: the folder dialog, the export's
    // search and the progress. The handler checks that the dialog chooses directories and, when
    // one is given, the folder it starts in.
    const auto chooseFolder = [&folder](const QString& expectedStart) {
        CModalScript::PushHandler([&folder, expectedStart](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            EXPECT_TRUE(files && files->fileMode() == QFileDialog::Directory);
            if (!expectedStart.isEmpty())
                EXPECT_EQ(expectedStart.toStdString(), files->directory().absolutePath().toStdString());
            // Both setDirectory and selectFile point the dialog at the temporary folder before it
            // is accepted.
            files->setDirectory(folder.path());
            files->selectFile(folder.path());
            dialog->accept();
            return dialog->result();
        });
        CModalScript::PushHandler(lwtest::RunModal); // the export's search
        CModalScript::PushHandler(lwtest::RunModal); // its progress
    };
    const auto exportNow = [this] {
        emit Child<ParkingLot::CToolMenuWidget>("m_pWidgetCondition")->SignalExportRecord();
        Settle();
    };

    SetRange(kFrom, kTo);
    Search();
    chooseFolder(QString());
    exportNow();
    // In the order they closed: the progress ran inside the export search's wait.
    EXPECT_EQ("CorvelGUIToolkit::CChaseDialog, QFileDialog, ParkingLot::CBackupProgressBar, "
              "CorvelGUIToolkit::CChaseDialog",
              Shown().join(", ").toStdString());
    EXPECT_TRUE(m_notices->Texts().contains("Export successful."));
    // OnlyFile looks up the file with this prefix in the folder. An empty result fails the test.
    const QString operations = lwtest::OnlyFile(folder.path(), QStringLiteral("Operating Log_"));
    ASSERT_FALSE(operations.isEmpty()) << "the file lies inside the chosen folder";
    // The name is the prefix followed by 14 digits and ".csv".
    EXPECT_TRUE(QFileInfo(operations).fileName().contains(QRegularExpression("^Operating Log_\\d{14}\\.csv$")));
    lwtest::ExpectGolden(lwtest::ReadAll(operations), QStringLiteral("log_page_operations.csv"));

    // System logs, from the remembered folder.
    CModalScript::PushHandler(lwtest::RunModal);
    Child<QComboBox>("m_pCmbLogType")->setCurrentIndex(1);
    Settle();
    m_notices->Clear();
    // The second export's dialog must open on the folder chosen by the first one.
    chooseFolder(QDir(folder.path()).absolutePath());
    exportNow();
    EXPECT_TRUE(m_notices->Texts().contains("Export successful."));
    const QString systems = lwtest::OnlyFile(folder.path(), QStringLiteral("System Log_"));
    ASSERT_FALSE(systems.isEmpty());
    // The system-log file is compared against its own golden file.
    lwtest::ExpectGolden(lwtest::ReadAll(systems), QStringLiteral("log_page_systems.csv"));
}

// The export fetches as many entries as the page counted and writes them:
// entries the server did not send by then, or a file that could not take
// its name, are told instead of a success.
TEST_F(LogSearchPageTest, AnExportThatMissedEntriesOrCouldNotWriteSaysSo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto exportTo = [&](bool blockTheName) {
        // Any dialog other than the folder dialog is rejected here.
        CModalScript::PushHandler([&folder](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (!files)
                return int(QDialog::Rejected);
            files->setDirectory(folder.path());
            files->selectFile(folder.path());
            dialog->accept();
            return dialog->result();
        });
        CModalScript::PushHandler(lwtest::RunModal); // the export's search
        // While the progress box is open, the file is already being written under another name.
        // For each such file, a directory named after the file's part up to ".csv" is made, with a
        // "taken" folder inside, so the final name is occupied.
        CModalScript::PushHandler([&folder, blockTheName](QDialog* progress) {
            // The file is open by now, under a name of its own: a folder
            // takes the name it is to have.
            for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("Operating Log_*")}, QDir::Files))
                if (blockTheName)
                    EXPECT_TRUE(QDir(folder.path()).mkpath(name.left(name.indexOf(QStringLiteral(".csv")) + 4) +
                                                           QStringLiteral("/taken")));
            return lwtest::RunModal(progress);
        });
        m_notices->Clear();
        emit Child<ParkingLot::CToolMenuWidget>("m_pWidgetCondition")->SignalExportRecord();
        Settle();
    };

    SetRange(kFrom, kTo);
    Search();
    // The page counted 25 entries. The server now holds 27, and the export asks for all of them
    // but receives only 25.
    lwtest::PageSite()->SetLogs(lwtest::MakeLogs(27)); // two more since the page's search
    exportTo(false);
    EXPECT_EQ("Export incomplete: 2 of 27 entries were not received from the server.", m_notices->Text());
    const QString partial = lwtest::OnlyFile(folder.path(), QStringLiteral("Operating Log_"));
    // 26 CRLF line ends: one for the header and one for each of the 25 entries received.
    EXPECT_EQ(26, lwtest::ReadAll(partial).count("\r\n")) << "the header and the 25 entries received";
    // The partial file is removed so that the folder holds no file before the next export.
    ASSERT_TRUE(QFile::remove(partial));

    // A new search lets the page count all 27 entries, so this export fails only on its name.
    Search();
    exportTo(true);
    EXPECT_EQ("Export failed. The CSV file could not be written.", m_notices->Text());
    // QDir::Files leaves out the blocking directory. No file remains after the failed write.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

} // namespace

// The "Vehicle Search" page against the test site: what a search sends,
// what it shows (rows, thumbnails, the first record's details, notices),
// paging, adaptive re-searching, the two modes, the detail panel's pictures
// and fold button, plate corrections and the export of checked rows.
#include "PLSearchPageSite.h"

#include "controller/Public/ErrorInfoMgr.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogQueryStruct.h"
#include "ui/CorvelPlayWindow/PassageClipDownloader.h"
#include "controller/ParkingLot/PLSearch/BackupVehicleInfoObject.h"
#include "logical/Common/InterfaceSet.h"
#include "ui/ParkingLot/PLSearch/ANPRSearchConditionWidget.h"
#include "ui/ParkingLot/PLSearch/PLRecordRole.h"
#include "ui/ParkingLot/PLSearch/PLSearchWidget.h"
#include "ui/ParkingLot/PLSearch/PlateSearchConditionWidget.h"
#include "ui/ParkingLot/Public/Backup/BackupOptionWidget.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoWidget.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/LicensePlate.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"
#include "ui/ParkingLot/Public/SearchWidget/ToolMenuWidget.h"

#include "vuzi_interface.pb.h"

#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <Mediafen/Mediafen.h>
#include <Mediafen/PlayLocalFile.h>
#include <Rewindle/Rewindle.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <sitesim/AnswerHold.h>
#include <sitesim/CentralServer.h>
#include <sitesim/Fault.h>
#include <sitesim/media/MediaFault.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/media/RecorderIndex.h>
#include <sitesim/pictures/PictureCatalog.h>
#include <sitesim/site/WholeSite.h>
#include <sitesim/storage/PictureService.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using CorvelGUIToolkit::CModalScript;
using lwtest::CPLSearchPageSite;
using ParkingLot::CPLSearchWidget;
namespace Role = ParkingLot::PLRecordRole;

// The RPC names under which the site records requests: passage searches in the parking-lot mode,
// recognition searches in mode 1.
const char kPassages[] = "GetVehicleRecordsByPage";
const char kRecognitions[] = "QueryVehicleRecognitionData";

// The error text the page puts after "Search failed.", taken from the console's own error manager
// so the expected notice uses the same wording.
QString ErrorText(int code)
{
    return ParkingLot::CErrorInfoMgr::Instance()->GetErrorInfoByCode(100, code);
}

// Both pixmaps are converted to ARGB32 so that pixmaps in different formats are compared by their
// pixels. A null a never matches, so a missing picture is not taken for the default.
bool SameImage(const QPixmap& a, const QPixmap& b)
{
    return !a.isNull() && a.toImage().convertToFormat(QImage::Format_ARGB32) ==
                              b.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every test gets a fresh page, 1500 by 860 and shown, on the shared site after Reset. Notices are
// collected only after the page has settled, so anything shown while it was built is not counted.
class PLSearchPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_site = CPLSearchPageSite::Get();
        ASSERT_NE(m_site, nullptr);
        m_site->Reset();
        // With countries displayed, the parking-lot table has its country column, and Passing Time
        // sits in column 9, as the first test expects.
        CPLSearchPageSite::SetDisplayCountry(true);
        m_page = std::make_unique<CPLSearchWidget>();
        m_page->resize(1500, 860);
        m_page->show();
        Settle();
        m_notices = std::make_unique<lwtest::CPageNotices>();
    }
    // Waiting for the fetch first keeps replies away from a page about to be destroyed. A scripted
    // answer left unused would otherwise answer a dialog of the next test, so it fails this one
    // and is then cleared.
    void TearDown() override
    {
        if (m_page)
            WaitForFetch();
        Settle();
        m_page.reset();
        Settle();
        EXPECT_EQ(0, CModalScript::PendingCount()) << "a scripted answer was not used";
        CModalScript::Reset();
    }

    static void Settle()
    {
        lwtest::DrainNotifyLoop();
        lwtest::ProcessQtEvents(20);
    }
    // True once IsFetching turns false within 30 seconds, draining the notify loop on each poll.
    bool WaitForFetch()
    {
        return lwtest::WaitUntil(
            [this] {
                lwtest::DrainNotifyLoop();
                return !m_page->IsFetching();
            },
            std::chrono::seconds(30));
    }

    // A missing child records a failure but still returns null, so a caller that dereferences it
    // without checking stops the test there.
    template <class T>
    T* Child(const char* name) const
    {
        T* child = m_page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(child) << name;
        return child;
    }
    // Mode 1 is the recognition search, which has its own form; any other mode uses the plate
    // search form.
    QWidget* Form() const
    {
        if (m_page->GetMode() == 1)
            return m_page->findChild<ParkingLot::CANPRSearchConditionWidget*>();
        return m_page->findChild<ParkingLot::CPlateSearchConditionWidget*>();
    }
    ParkingLot::CMutiPageWidget* Pager() const { return Child<ParkingLot::CMutiPageWidget>("m_pShowPlateLogWidget"); }
    ParkingLot::CFilterTreeViewEx* View() const { return Pager()->GetTreeView(); }
    QAbstractItemModel* Shown() const { return View()->model(); }
    ParkingLot::CDetailVehicleInfoWidget* Panel() const { return m_page->findChild<ParkingLot::CDetailVehicleInfoWidget*>(); }
    QFrame* DetailFrame() const { return Child<QFrame>("m_frameDetailVehicelInfo"); }
    ParkingLot::CToolMenuWidget* Tools() const { return Child<ParkingLot::CToolMenuWidget>("m_pToolMenu"); }
    QString PanelText(const char* label) const
    {
        return Panel()->findChild<QLabel*>(QString::fromLatin1(label))->text();
    }

    // Search pressed in the form on show; returns once the thumbnails are placed.
    void Search()
    {
        // The handler is pushed before the click because the search's modal dialog opens during
        // the click and runs until the fetch closes it.
        CModalScript::PushHandler(lwtest::RunModal);
        Form()->findChild<QAbstractButton*>(QStringLiteral("m_pSearchBtn"))->click();
        ASSERT_TRUE(WaitForFetch());
        Settle();
    }
    // The rows-per-page box; each choice searches.
    void ChooseRowsPerPage(int rows)
    {
        QComboBox* box = Pager()->GetItemPerPageComboBox();
        CModalScript::PushHandler(lwtest::RunModal);
        // Choosing an entry searches at once, which is why the modal handler has to be queued
        // first.
        box->setCurrentIndex(box->findData(rows));
        ASSERT_TRUE(WaitForFetch());
        Settle();
    }
    void SetPlate(const QString& plate)
    {
        // The plate field has a different object name in each mode's form.
        const char* name = m_page->GetMode() == 1 ? "m_pVehicleNumberLPR" : "m_pVehicleNumber";
        Form()->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(plate);
    }
    void ChooseDirection(int direction)
    {
        QComboBox* box = Form()->findChild<QComboBox*>(QStringLiteral("m_pInOutOritationBox"));
        box->setCurrentIndex(box->findData(direction));
    }
    // The texts of a view column, top to bottom.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < Shown()->rowCount(); ++row)
            texts << Shown()->index(row, column).data().toString();
        return texts;
    }
    void Click(int row, int column)
    {
        const QModelIndex cell = Shown()->index(row, column);
        ASSERT_TRUE(cell.isValid());
        // Scrolling first puts the cell's visualRect inside the viewport, so the click lands on
        // that cell.
        View()->scrollTo(cell);
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, View()->visualRect(cell).center());
        Settle();
    }
    // The panel's pictures of the record on show have come.
    bool WaitForPictures()
    {
        // Uses WaitUntil's default timeout and counts the pictures as arrived once the vehicle
        // picture is no longer null.
        return lwtest::WaitUntil([this] {
            lwtest::DrainNotifyLoop();
            return !Panel()->GetVehiclePass()->GetPicture().isNull();
        });
    }
    std::vector<pi::GetVehicleRecordsByPageReq> PassageRequests()
    {
        return m_site->Received<pi::GetVehicleRecordsByPageReq>(kPassages);
    }
    std::vector<pi::QueryVehicleRecognitionDataReq> RecognitionRequests()
    {
        return m_site->Received<pi::QueryVehicleRecognitionDataReq>(kRecognitions);
    }
    // The site's passage records in the order the server serves them.
    std::vector<const sitesim::SitePassageRecord*> SitePassages(int direction = -1)
    {
        // A negative direction keeps every record. The pointers point into the shared site's
        // description, which outlives the test.
        std::vector<const sitesim::SitePassageRecord*> records;
        for (const sitesim::SitePassageRecord& record : m_site->Description().passageRecords)
            if (direction < 0 || record.passageType == direction)
                records.push_back(&record);
        return records;
    }
    // The times are compared as strings, which orders them by time only when every text has the
    // same fixed-width format.
    static bool SortedNewestFirst(const QStringList& times)
    {
        return std::is_sorted(times.begin(), times.end(), std::greater<QString>());
    }

    CPLSearchPageSite* m_site = nullptr;
    std::unique_ptr<CPLSearchWidget> m_page;
    std::unique_ptr<lwtest::CPageNotices> m_notices;
};

TEST_F(PLSearchPageTest, ASearchSendsTheFormsConditionsAndShowsTheFirstPageWithThumbnails)
{
    // The page must not search on its own; the detail frame starts folded and the export button is
    // visible with the default right.
    EXPECT_TRUE(PassageRequests().empty()) << "the page searches nothing when it is built";
    EXPECT_TRUE(DetailFrame()->isHidden());
    EXPECT_TRUE(Child<QWidget>("m_pBtnExport")->isVisibleTo(Tools()));

    // The direction is only set here; choosing 30 rows starts the search, and the request takes
    // the direction from the form.
    ChooseDirection(1);
    ChooseRowsPerPage(30);
    const auto sent = PassageRequests();
    ASSERT_EQ(sent.size(), 1u);
    const pi::GetVehicleRecordsByPageReq& request = sent.front();
    EXPECT_EQ(request.vehicle_record().passage_type(), 1) << "the direction goes as the passage type";
    EXPECT_EQ(request.page(), 1);
    EXPECT_EQ(request.page_size(), 30);
    // The default window covers today in local time, from 00:00:00 to 23:59:59.
    EXPECT_EQ(request.vehicle_record().start_time(), QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch());
    EXPECT_EQ(request.vehicle_record().end_time(),
              QDateTime(QDate::currentDate(), QTime(23, 59, 59)).toSecsSinceEpoch());
    EXPECT_EQ(m_page->GetCurrentQuery().nPassageType, 1);
    EXPECT_EQ(m_page->GetCurrentQuery().nPageSize, 30);

    // The site's 30 exits on one page, newest first, each with its thumbnail.
    const auto exits = SitePassages(1);
    ASSERT_EQ(exits.size(), 30u);
    EXPECT_EQ(Pager()->GetRecordCount(), 30);
    EXPECT_EQ(Pager()->GetCurrentPage(), 1);
    ASSERT_EQ(Shown()->rowCount(), 30);
    EXPECT_EQ(View()->header()->sortIndicatorSection(), 9) << "Passing Time, with the country column";
    EXPECT_TRUE(SortedNewestFirst(Column(9)));
    for (int row = 0; row < Shown()->rowCount(); ++row) {
        const QPixmap thumbnail = Shown()->index(row, 1).data(CorvelGUIToolkit::ItemPixmapRole).value<QPixmap>();
        EXPECT_EQ(thumbnail.size(), QSize(132, 28)) << row;
    }
    // The cache holds one thumbnail per row on show, 30 here.
    EXPECT_EQ(m_page->GetThumbnailCache().size(), 30);
    EXPECT_TRUE(m_notices->corner.isEmpty()) << m_notices->Text();

    // The first row (the newest) is the one in the (still folded) panel.
    EXPECT_TRUE(DetailFrame()->isHidden());
    EXPECT_EQ(View()->currentIndex().row(), 0);
    // Row 0 is the newest and matches exits.back(), so SitePassages lists the records oldest first
    // and the table sorts them newest first.
    EXPECT_EQ(PanelText("m_pOwnerName").toStdString(), exits.back()->ownerName);
    EXPECT_EQ(View()->currentIndex().data(Role::RecordId).toString().toStdString(), exits.back()->id);
}

TEST_F(PLSearchPageTest, NothingFoundAndFailedSearches)
{
    // A first search the server cannot be reached for.
    m_site->Central().SetFault(kPassages, sitesim::Fault::Make(sitesim::Fault::Kind::DropConnection));
    // With the connection dropped, the no-results notice comes first, then the failure text with
    // its error, which also goes to the event list.
    Search();
    EXPECT_EQ(m_notices->corner,
              (QStringList{QStringLiteral("There is no available results."), "Search failed." + ErrorText(10051)}));
    EXPECT_TRUE(m_notices->events.contains("Search failed." + ErrorText(10051)));
    EXPECT_EQ(Shown()->rowCount(), 0);
    EXPECT_EQ(Pager()->GetRecordCount(), 0);
    EXPECT_EQ(Pager()->GetCurrentPage(), 1);

    // An answer the client cannot take: the failure with its code.
    m_site->Central().SetFault(kPassages, sitesim::Fault::Make(sitesim::Fault::Kind::HttpStatus));
    // Each new CPageNotices starts an empty list; replacing the old one also cuts its connections,
    // so earlier notices do not count.
    m_notices = std::make_unique<lwtest::CPageNotices>();
    Search();
    ASSERT_EQ(m_notices->corner.size(), 2) << m_notices->Text();
    EXPECT_TRUE(m_notices->corner.back().startsWith(QStringLiteral("Search failed.Error code is"))) << m_notices->Text();

    // Nothing matches: the notice alone, in both modes.
    m_site->Central().ClearFaults();
    m_notices = std::make_unique<lwtest::CPageNotices>();
    SetPlate(QStringLiteral("ZZZ"));
    Search();
    EXPECT_EQ(m_notices->corner, QStringList{QStringLiteral("There is no available results.")});
    EXPECT_EQ(Shown()->rowCount(), 0);

    // Switching to mode 1 searches at once, so the modal handler must already be queued and the
    // fetch must end before the plate is typed.
    CModalScript::PushHandler(lwtest::RunModal);
    Child<QAbstractButton>("m_pBtnVUZISearchUnSel")->click();
    ASSERT_TRUE(WaitForFetch());
    SetPlate(QStringLiteral("ZZZ"));
    m_notices = std::make_unique<lwtest::CPageNotices>();
    Search();
    EXPECT_EQ(m_notices->corner, QStringList{QStringLiteral("There is no available results.")})
        << "the server's \"nothing selected\" is no failure";
    EXPECT_EQ(Shown()->rowCount(), 0);
    EXPECT_EQ(Pager()->GetRecordCount(), 0);
}

TEST_F(PLSearchPageTest, PagesAreFetchedOneByOne)
{
    // Before any search a page change fetches nothing.
    Pager()->OnNextBtnClicked();
    Settle();
    EXPECT_TRUE(PassageRequests().empty());

    ChooseRowsPerPage(30);
    // 60 records at 30 per page make two pages.
    EXPECT_EQ(Pager()->GetRecordCount(), 60);
    CModalScript::PushHandler(lwtest::RunModal);
    Pager()->OnNextBtnClicked();
    ASSERT_TRUE(WaitForFetch());
    Settle();
    auto sent = PassageRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back().page(), 2);
    EXPECT_EQ(sent.back().page_size(), 30);
    EXPECT_EQ(Pager()->GetCurrentPage(), 2);
    const auto all = SitePassages();
    const QStringList ids = [this] {
        QStringList shown;
        for (int row = 0; row < Shown()->rowCount(); ++row)
            shown << Shown()->index(row, 0).data(Role::RecordId).toString();
        return shown;
    }();
    EXPECT_EQ(ids.size(), 30);
    // The server pages in SitePassages order, so page 2 holds records 30 to 59: all[30] is on it
    // and all[0] belongs to page 1.
    EXPECT_TRUE(ids.contains(QString::fromStdString(all[30]->id)));
    EXPECT_FALSE(ids.contains(QString::fromStdString(all[0]->id)));

    // While the thumbnails of page 1 still come, a page change is ignored.
    m_site->Pictures().SetPathFault(sitesim::CPictureCatalog::PlatePath(all[0]->id),
                                    sitesim::CPictureCatalog::EFault::Slow, std::chrono::milliseconds(1500));
    CModalScript::PushHandler(lwtest::RunModal);
    Pager()->OnHomePageClicked();
    // No pending handler means the dialog has run and closed, yet the thumbnails are still being
    // fetched.
    ASSERT_TRUE(lwtest::WaitUntil([] { return CModalScript::PendingCount() == 0; }));
    ASSERT_TRUE(m_page->IsFetching());
    Pager()->OnNextBtnClicked();
    Settle();
    // Three requests means the home page went out and the next-page click sent nothing while the
    // thumbnails were still loading.
    EXPECT_EQ(PassageRequests().size(), 3u);
    EXPECT_EQ(Pager()->GetCurrentPage(), 1) << "the pager stays at the page on display";
    ASSERT_TRUE(WaitForFetch());
    // Still three once the fetch ends: an ignored page change is dropped, not run later, unlike a
    // new search in the next test.
    EXPECT_EQ(PassageRequests().size(), 3u);
}

TEST_F(PLSearchPageTest, ANewSearchDuringThumbnailsRunsWhenTheyArePlaced)
{
    const auto all = SitePassages();
    m_site->Pictures().SetPathFault(sitesim::CPictureCatalog::PlatePath(all[0]->id),
                                    sitesim::CPictureCatalog::EFault::Slow, std::chrono::milliseconds(1500));
    CModalScript::PushHandler(lwtest::RunModal);
    QComboBox* box = Pager()->GetItemPerPageComboBox();
    // The box is set directly rather than through ChooseRowsPerPage, which would wait until the
    // fetch ends; this test must act while the slow thumbnail is still loading.
    box->setCurrentIndex(box->findData(30));
    ASSERT_TRUE(lwtest::WaitUntil([] { return CModalScript::PendingCount() == 0; }));
    ASSERT_TRUE(m_page->IsFetching()) << "the dialog closed, a thumbnail still comes";
    EXPECT_EQ(Shown()->rowCount(), 30);

    ChooseDirection(1);
    CModalScript::PushHandler(lwtest::RunModal);
    Form()->findChild<QAbstractButton*>(QStringLiteral("m_pSearchBtn"))->click();
    Settle();
    // Only the first request so far: the new search waits while the earlier search's thumbnails
    // are still being placed.
    EXPECT_EQ(PassageRequests().size(), 1u) << "kept until the thumbnails are placed";
    EXPECT_EQ(m_page->GetCurrentQuery().nPassageType, 1) << "the query is stored";

    // The 20 seconds cover the 1.5 second thumbnail delay before the held search goes out.
    ASSERT_TRUE(lwtest::WaitUntil([this] { return PassageRequests().size() == 2; }, std::chrono::seconds(20)));
    ASSERT_TRUE(WaitForFetch());
    Settle();
    EXPECT_EQ(PassageRequests().back().vehicle_record().passage_type(), 1);
    // The held search carries direction 1, so only the 30 exits come back and every row's
    // Direction role is 1.
    EXPECT_EQ(Pager()->GetRecordCount(), 30);
    for (int row = 0; row < Shown()->rowCount(); ++row)
        EXPECT_EQ(Shown()->index(row, 0).data(Role::Direction).toInt(), 1);
}

TEST_F(PLSearchPageTest, AdaptiveRowsSearchAgainOnlyWhenTheRowsThatFitChange)
{
    EXPECT_TRUE(PassageRequests().empty()) << "showing the page searches nothing";
    // The first resize the page handles searches nothing either.
    m_page->resize(1500, 900);
    Settle();
    lwtest::ProcessQtEvents(50);
    EXPECT_TRUE(PassageRequests().empty());
    // The rows that fit at a height of 900, used as the baseline.
    const int fitting = View()->GetItemsPerPage();

    CModalScript::PushHandler(lwtest::RunModal);
    // Fewer rows fit at a height of 620, so the page searches again with a page size equal to the
    // new number of rows that fit.
    m_page->resize(1500, 620);
    ASSERT_TRUE(lwtest::WaitUntil([this] { return PassageRequests().size() == 1; }));
    ASSERT_TRUE(WaitForFetch());
    Settle();
    EXPECT_LT(View()->GetItemsPerPage(), fitting);
    EXPECT_EQ(PassageRequests().back().page_size(), View()->GetItemsPerPage());

    // A change in width alone keeps the same number of rows, so no third request goes out.
    m_page->resize(1300, 620); // as many rows fit
    Settle();
    lwtest::ProcessQtEvents(50);
    EXPECT_EQ(PassageRequests().size(), 1u);
}

TEST_F(PLSearchPageTest, VuziSearchSearchesAtOnceNewestFirst)
{
    CModalScript::PushHandler(lwtest::RunModal);
    Child<QAbstractButton>("m_pBtnVUZISearchUnSel")->click();
    ASSERT_TRUE(WaitForFetch());
    Settle();
    // Mode 1 swaps the two mode buttons for their other states and sends one recognition request
    // and no passage request.
    EXPECT_EQ(m_page->GetMode(), 1);
    EXPECT_TRUE(m_page->findChild<QWidget*>(QStringLiteral("m_pBtnVUZISearch")));
    EXPECT_TRUE(m_page->findChild<QWidget*>(QStringLiteral("m_pBtnParkingLotSearchUnsel")));
    ASSERT_EQ(RecognitionRequests().size(), 1u);
    EXPECT_TRUE(PassageRequests().empty());
    // The recognition table has 8 columns, sorted newest first on Enter/Exit Time in column 7.
    EXPECT_EQ(Shown()->columnCount(), 8);
    EXPECT_EQ(Shown()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Enter/Exit Time"));
    EXPECT_EQ(View()->header()->sortIndicatorSection(), 7);
    EXPECT_EQ(View()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_GT(Shown()->rowCount(), 0);
    EXPECT_TRUE(SortedNewestFirst(Column(7)));
    // The first row (the newest of the page), in the panel's recognition part.
    const int perPage = View()->GetItemsPerPage();
    ASSERT_EQ(Shown()->rowCount(), perPage);
    // The page holds recognitions 0 to perPage-1 in description order and shows them newest first,
    // so row 0 and the panel show the last of them; with 20 rows per page that is
    // recognitions[19].
    EXPECT_EQ(PanelText("m_pPlateNum").toStdString(),
              m_site->Description().recognitions[static_cast<size_t>(perPage - 1)].plate);
    EXPECT_EQ(Shown()->index(0, 1).data().toString(), PanelText("m_pPlateNum"));
    EXPECT_FALSE(Panel()->findChild<QWidget*>(QStringLiteral("framePlateRecogInfo"))->isHidden());

    // Back: the parking-lot form's table, searched at once.
    CModalScript::PushHandler(lwtest::RunModal);
    Child<QAbstractButton>("m_pBtnParkingLotSearchUnsel")->click();
    ASSERT_TRUE(WaitForFetch());
    // Going back sends exactly one passage search and brings back the 10-column table sorted on
    // column 9.
    EXPECT_EQ(PassageRequests().size(), 1u);
    EXPECT_EQ(Shown()->columnCount(), 10);
    EXPECT_EQ(View()->header()->sortIndicatorSection(), 9);
}

TEST_F(PLSearchPageTest, DetailPicturesMissingOrUndecodableShowTheirNoticeAndTheDefault)
{
    // The skin's default pictures, compared with what the panel shows when one of its pictures
    // fails.
    const QPixmap defaultVehicle = CorvelGUIToolkit::SkinPixmap(
        QStringLiteral(":/Tessel/ParkingLot/Images/ParkingLotPlugin/matching_default.png"));
    const QPixmap defaultPlate =
        CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/ParkingLot/Images/ParkingLotPlugin/chepai_default.png"));
    using EFault = sitesim::CPictureCatalog::EFault;
    const struct {
        bool vehicle; // the fault's picture
        EFault fault;
        const char* notice;
    } cases[] = {
        {true, EFault::NotFound, "Download vehicle image failed."},
        {true, EFault::Undecodable, "Loading the vehicle picture failed."},
        {false, EFault::NotFound, "Download plate image failed."},
        {false, EFault::Undecodable, "Loading the license plate picture failed."},
    };
    // Each case takes its own record, starting at index 2, so no picture loaded in an earlier case
    // is served from the cache.
    int next = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        // A record of its own: the thumbnail cache keeps the pictures it had.
        const sitesim::SitePassageRecord& record = *SitePassages()[static_cast<size_t>(next++)];
        SetPlate(QString::fromStdString(record.plate));
        // The previous case's fault is cleared so that exactly one picture of this record fails.
        m_site->Pictures().ClearFaults();
        m_site->Pictures().SetPathFault(c.vehicle ? sitesim::CPictureCatalog::VehiclePath(record.id)
                                                  : sitesim::CPictureCatalog::PlatePath(record.id),
                                        c.fault);
        m_notices = std::make_unique<lwtest::CPageNotices>();
        Search();
        ASSERT_EQ(Shown()->rowCount(), 1);
        // The failure notice arrives after the search's fetch has ended, so it is waited for
        // separately.
        ASSERT_TRUE(lwtest::WaitUntil([this] { return !m_notices->corner.isEmpty(); }));
        Settle();
        EXPECT_EQ(m_notices->corner, QStringList{QString::fromLatin1(c.notice)});
        const QPixmap vehicle = Panel()->GetVehiclePass()->GetPicture();
        const QPixmap plate = Panel()->GetLicensePlate()->GetPlateInfo().pixPlate;
        // Exactly the failed picture falls back to the default; the other one is the record's own,
        // and neither is null.
        EXPECT_EQ(SameImage(vehicle, defaultVehicle), c.vehicle);
        EXPECT_EQ(SameImage(plate, defaultPlate), !c.vehicle);
        EXPECT_FALSE(vehicle.isNull());
        EXPECT_FALSE(plate.isNull());
    }
}

TEST_F(PLSearchPageTest, ThePlateCellOpensTheDetailsAndTheFoldButtonFoldsThem)
{
    ChooseRowsPerPage(30);
    ASSERT_TRUE(DetailFrame()->isHidden());
    // While folded, the button shows the unfold icon.
    EXPECT_TRUE(Child<QPushButton>("m_pBtnShrink")->styleSheet().contains("btn_sidebar_unfold_nor.png"));

    // The plate cell of the third row opens the panel with that record.
    Click(2, 2);
    ASSERT_TRUE(WaitForPictures());
    EXPECT_FALSE(DetailFrame()->isHidden());
    EXPECT_EQ(DetailFrame()->width(), 460);
    EXPECT_TRUE(Child<QPushButton>("m_pBtnShrink")->styleSheet().contains("btn_sidebar_fold_nor.png"));
    const QString owner = Shown()->index(2, 0).data(Role::OwnerName).toString();
    EXPECT_EQ(PanelText("m_pOwnerName"), owner);

    // The same cell again does nothing; another cell of the row fills anew.
    Panel()->findChild<QLabel*>(QStringLiteral("m_pOwnerName"))->setText(QStringLiteral("marker"));
    Click(2, 2);
    EXPECT_EQ(PanelText("m_pOwnerName"), QStringLiteral("marker"));
    Click(2, 3);
    EXPECT_EQ(PanelText("m_pOwnerName"), owner);
    ASSERT_TRUE(WaitForPictures());

    // Folded: a plain cell leaves it folded, the plate cell unfolds it.
    Child<QPushButton>("m_pBtnShrink")->click();
    EXPECT_TRUE(DetailFrame()->isHidden());
    // Folded, a plain cell still loads its row into the panel but leaves the frame hidden; only
    // the plate cell unfolds it.
    Click(4, 3);
    EXPECT_TRUE(DetailFrame()->isHidden());
    EXPECT_EQ(PanelText("m_pOwnerName"), Shown()->index(4, 0).data(Role::OwnerName).toString());
    Click(4, 2);
    EXPECT_FALSE(DetailFrame()->isHidden());
    ASSERT_TRUE(WaitForPictures());
    lwtest::ExpectLooksRight(m_page.get(), QStringLiteral("plsearch_parking_lot_detail"));
    EXPECT_EQ("", lwtest::TableProblems(m_page.get()).join(QLatin1Char('\n')).toStdString());
}

// With the detail panel open, the parking duration table keeps its last
// column, the duration, in view and whole, on the page the maximised console
// gives it on a 1920 x 1080 screen.
TEST_F(PLSearchPageTest, TheDurationColumnStaysInViewBesideTheDetailPanel)
{
    // The size stated in the comment above the test.
    m_page->resize(1855, 1010);
    Settle();
    CModalScript::PushHandler(lwtest::RunModal);
    // The duration check box searches at once and gives the table whose last column is Parking
    // Duration.
    Form()->findChild<QAbstractButton*>(QStringLiteral("m_pDurationCheckBox"))->click();
    ASSERT_TRUE(WaitForFetch());
    Settle();
    ASSERT_GT(Shown()->rowCount(), 0);
    Click(0, 2);
    ASSERT_TRUE(WaitForPictures());
    ASSERT_FALSE(DetailFrame()->isHidden());
    Settle();

    const QHeaderView* header = View()->header();
    // The column drawn last, taken by visual position, even if columns were moved.
    const int last = header->logicalIndex(header->count() - 1);
    EXPECT_EQ(Shown()->headerData(last, Qt::Horizontal).toString(), QStringLiteral("Parking Duration"));
    // The last column's right edge, at its size hint, must lie within the viewport, and there must
    // be no horizontal scroll range.
    EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSizeHint(last), View()->viewport()->width());
    EXPECT_EQ(View()->horizontalScrollBar()->maximum(), 0) << "nothing to scroll to";
    EXPECT_EQ("", lwtest::TableProblems(m_page.get()).join(QLatin1Char('\n')).toStdString());

    // Folded again, the columns get their room back.
    Child<QPushButton>("m_pBtnShrink")->click();
    Settle();
    EXPECT_EQ("", lwtest::TableProblems(m_page.get()).join(QLatin1Char('\n')).toStdString());
}

TEST_F(PLSearchPageTest, APlateCorrectedInThePanelGoesIntoItsRow)
{
    CModalScript::PushHandler(lwtest::RunModal);
    Child<QAbstractButton>("m_pBtnVUZISearchUnSel")->click();
    ASSERT_TRUE(WaitForFetch());
    Settle();
    ASSERT_GT(Shown()->rowCount(), 3);
    // In mode 1 column 1 holds the plate text, as the panel comparison in the earlier test shows.
    Click(3, 1);
    ASSERT_TRUE(WaitForPictures());
    const QString id = Shown()->index(3, 0).data(Role::RecordId).toString();

    // A record that is not on the page: nothing changes.
    const QStringList before = Column(1);
    // A change for an id not on the page leaves every row's plate as it was.
    m_page->OnLicensePlateChanged(QStringLiteral("RC-none"), QStringLiteral("X 1"));
    EXPECT_EQ(Column(1), before);

    auto* strip = Panel()->GetLicensePlate();
    strip->findChild<QPushButton*>(QStringLiteral("m_pBtnModifyLicensePlate"))->click();
    strip->findChild<CorvelGUIToolkit::CFilterLineEdit*>(QStringLiteral("m_pLineEditLicensePlate"))
        ->setText(QStringLiteral("NEW 1"));
    // Confirming waits in a modal dialog, so its handler is queued before the click.
    CModalScript::PushHandler(lwtest::RunModal); // the correction's wait
    strip->findChild<QPushButton*>(QStringLiteral("m_pBtnConfirm"))->click();
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        lwtest::DrainNotifyLoop();
        return Column(1).contains(QStringLiteral("NEW 1"));
    }));
    // The row is found again by its id, since the corrected row need not stay at index 3; both the
    // shown text and the Plate role must carry the new plate.
    for (int row = 0; row < Shown()->rowCount(); ++row) {
        if (Shown()->index(row, 0).data(Role::RecordId).toString() != id)
            continue;
        EXPECT_EQ(Shown()->index(row, 1).data().toString(), QStringLiteral("NEW 1"));
        EXPECT_EQ(Shown()->index(row, 0).data(Role::Plate).toString(), QStringLiteral("NEW 1"));
    }
    // The correction is sent to the server exactly once.
    EXPECT_EQ(m_site->Received<pi::SaveModifyPlateLicenseReq>("SaveModifyPlateLicense").size(), 1u);
    lwtest::ExpectLooksRight(m_page.get(), QStringLiteral("plsearch_vuzi_detail"));
    EXPECT_EQ("", lwtest::TableProblems(m_page.get()).join(QLatin1Char('\n')).toStdString());
}

class PLSearchExportTest : public PLSearchPageTest {
protected:
    // The video libraries as the console's start-up brings them up, and the
    // console's clip download installed as the program does; the site's
    // recordings reach past today's records (the newest at 23:00).
    static void SetUpTestSuite()
    {
        CPLSearchPageSite* site = CPLSearchPageSite::Get();
        ASSERT_NE(site, nullptr);
        ParkingLot::CInterfaceSet& console = ParkingLot::CInterfaceSet::Instance();
        Mediafen::InitMediafen();
        Rewindle::InitRewindle(console.GetStorageServerManager(), nullptr, console.GetSMSManager(),
                               console.GetSystemManager(), console.GetUserManager(), console.GetCmsManager(),
                               console.GetCVRServerManager(), console.GetNVRServerManager(), nullptr);
        // The site's recordings are given a small picture format for the clips the export reads
        // back.
        site->Site().Media()->SetRecordingFormat(sitesim::CMediaHub::Format{320, 180, 12});
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        const std::int64_t lastRecord = QDateTime(QDate::currentDate(), QTime(23, 0, 0)).toSecsSinceEpoch();
        // Moves the recording clock ahead by however far 23:10 today lies beyond now, or by
        // nothing once that time has passed; at 15:00 that is 29400 seconds, so recordings reach
        // ten minutes past the newest record.
        site->Site().Media()->SetRecordingClockAhead(std::max<std::int64_t>(0, lastRecord + 600 - now));
        ParkingLot::CPassageClipDownloader::Install();
    }
    static void TearDownTestSuite()
    {
        // Takes down what SetUpTestSuite brought up, in reverse order.
        ParkingLot::CBackupVehicleInfoObject::SetClipDownloaderFactory(nullptr);
        if (CPLSearchPageSite* site = CPLSearchPageSite::Get())
            site->Site().Media()->SetRecordingClockAhead(0);
        Rewindle::UninitRewindle();
        Mediafen::UninitMediafen();
    }

    // The first row from `from` on whose ten seconds around the passage lie
    // within one recording of its camera (recordings have gaps); -1 when none.
    int RecordedRowFrom(int from) const
    {
        // A row counts only if one single file of its camera covers the whole window from five
        // seconds before to five seconds after the pass time; the query's last argument is 23:10
        // today.
        for (int row = from; row < Shown()->rowCount(); ++row) {
            const QModelIndex cell = Shown()->index(row, 0);
            const std::int64_t time = PassTime(row);
            const int camera = cell.data(Role::CameraId).toInt();
            for (const sitesim::RecordSegment& file : sitesim::CRecorderIndex::Files(
                     camera, time - 5, time + 5, QDateTime(QDate::currentDate(), QTime(23, 10, 0)).toSecsSinceEpoch()))
                if (file.begin <= time - 5 && file.end >= time + 5)
                    return row;
        }
        return -1;
    }
    std::int64_t PassTime(int row) const
    {
        // Reads the Plate role's partner PassTime text as a local time in seconds, the same
        // seconds the clip begin time is compared with.
        return QDateTime::fromString(Shown()->index(row, 0).data(Role::PassTime).toString(),
                                     QStringLiteral("yyyy-MM-dd hh:mm:ss"))
            .toSecsSinceEpoch();
    }

    // Export pressed, the chooser's content confirmed, with or without clips.
    void ExportChecked(bool clips = false)
    {
        // The export is started through the tool menu's signal; the option chooser must then be on
        // show, and its video box decides whether clips are exported.
        emit Tools()->SignalExportRecord();
        auto* chooser = m_page->findChild<ParkingLot::CBackupOptionWidget*>();
        ASSERT_TRUE(chooser && chooser->isVisible());
        chooser->findChild<QCheckBox*>(QStringLiteral("m_pCheckVideo"))->setChecked(clips);
        chooser->findChild<QPushButton*>(QStringLiteral("m_pConfirm"))->click();
        Settle();
    }
    void Check(int row)
    {
        // Checks a row through the model at column 0, the same way a click on its check box would.
        Shown()->setData(Shown()->index(row, 0), static_cast<int>(Qt::Checked), Qt::CheckStateRole);
    }
    void AnswerFolder(const QString& path)
    {
        // Accepts only a directory-mode file dialog; any other dialog is rejected, so the export
        // does not go on with a folder the test did not choose.
        CModalScript::PushHandler([path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            EXPECT_TRUE(files && files->fileMode() == QFileDialog::Directory);
            if (!files)
                return int(QDialog::Rejected);
            files->setDirectory(path);
            files->selectFile(path);
            dialog->accept();
            return dialog->result();
        });
    }
};

TEST_F(PLSearchExportTest, CheckedPassagesWithTheirPicturesIntoAFolderOfTheirOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ChooseDirection(1);
    ChooseRowsPerPage(30);

    // Two rows whose seconds around the passage were recorded.
    const int first = RecordedRowFrom(0);
    ASSERT_GE(first, 0);
    const int second = RecordedRowFrom(first + 5);
    ASSERT_GT(second, first);

    // Nothing checked; then the folder dialog cancelled.
    ExportChecked();
    // Nothing checked: only this notice appears and no folder is asked for.
    EXPECT_EQ(m_notices->corner, QStringList{QStringLiteral("Had no choice.")});
    Check(first);
    Check(second);
    // A cancelled folder dialog ends the export before any folder is made.
    CModalScript::PushAnswer(QDialog::Rejected);
    ExportChecked();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // The handlers are queued in the order the dialogs open: the folder dialog first, then the
    // progress window.
    AnswerFolder(folder.path());
    CModalScript::PushHandler(lwtest::RunModal); // the progress
    ExportChecked(true);
    EXPECT_TRUE(Child<QWidget>("m_pBtnExport")->isEnabled());
    const QStringList made = QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    // One new folder, named "Entrance Exit Data_" followed by 14 digits.
    EXPECT_TRUE(made.front().contains(QRegularExpression(QStringLiteral("^Entrance Exit Data_\\d{14}$")))) << made.front().toStdString();
    const QDir exported(QDir(folder.path()).filePath(made.front()));
    QFile csv(exported.filePath(QStringLiteral("Entrance Exit Data.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    // Three CRLF line ends: a header line and one line per checked row.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 3) << "a header and two rows";

    for (int row : {first, second}) {
        const QModelIndex cell = Shown()->index(row, 0);
        // The file name base is the plate, "Exit" and the pass time with '-', ' ' and ':' removed,
        // so 12:05:30 ends the base with "120530".
        const QString base = cell.data(Role::Plate).toString() + QStringLiteral("Exit") +
                             cell.data(Role::PassTime).toString().remove(QRegularExpression(QStringLiteral("[- :]")));
        EXPECT_TRUE(text.contains(cell.data(Role::Plate).toString()));
        for (const QString& name : {base + QStringLiteral("_plate.jpeg"), base + QStringLiteral("_Vehicle.jpeg")}) {
            const QString path = exported.filePath(QStringLiteral("Picture/") + name);
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        }
        // The row's clip: the ten seconds around the passage, read back.
        const QStringList clips =
            QDir(exported.filePath(QStringLiteral("Video"))).entryList({base + QStringLiteral("*.mp4")}, QDir::Files);
        ASSERT_EQ(clips.size(), 1) << base.toStdString();
        // The record file cell ends with the base followed by three quotes, the "=""name""" form
        // the next test checks in full.
        EXPECT_TRUE(text.contains(base + QStringLiteral("\"\"\""))) << "the record file column names it";
        Mediafen::CPlayLocalFile clip;
        ASSERT_TRUE(clip.StartPlayLocalFile(exported.filePath(QStringLiteral("Video/") + clips.front()).toStdString(),
                                            nullptr));
        // The clip must start exactly five seconds before the passage and run at least four
        // seconds past it.
        EXPECT_EQ(clip.GetBegTime(), PassTime(row) - 5);
        EXPECT_GE(clip.GetEndTime(), PassTime(row) + 4);
        clip.StopPlay();
    }
    EXPECT_TRUE(m_notices->corner.contains(QStringLiteral("Export successful."))) << m_notices->Text();
}

// A camera whose recorder has nothing for the passage: its row's Record File
// cell and the end notice say so, and no success is claimed.
TEST_F(PLSearchExportTest, ACameraWithoutRecordingIsNamedInItsRowAndInTheNotice)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ChooseDirection(1);
    ChooseRowsPerPage(30);
    const auto camera = [this](int row) { return Shown()->index(row, 0).data(Role::CameraId).toInt(); };
    const int recorded = RecordedRowFrom(0);
    ASSERT_GE(recorded, 0);
    int unrecorded = -1;
    // Walks through recorded rows after the first until one belongs to another camera; it stops
    // once RecordedRowFrom finds no more.
    for (int from = recorded + 1; unrecorded < 0;) {
        const int row = RecordedRowFrom(from);
        if (row < 0)
            break;
        if (camera(row) != camera(recorded))
            unrecorded = row;
        from = row + 1;
    }
    ASSERT_GT(unrecorded, recorded) << "two recorded rows of two cameras";
    sitesim::CMediaHub& media = *m_site->Site().Media();
    // That camera's recorder answers that it has no recording, although the index showed a file
    // for the row.
    media.SetFault(camera(unrecorded), sitesim::MediaFault::Make(sitesim::MediaFault::Kind::NoRecording));
    Check(recorded);
    Check(unrecorded);

    AnswerFolder(folder.path());
    CModalScript::PushHandler(lwtest::RunModal); // the progress
    ExportChecked(true);
    // Cleared right after the export so the fault does not reach later tests.
    media.ClearFaults();
    const QStringList made = QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    const QDir exported(QDir(folder.path()).filePath(made.front()));
    QFile csv(exported.filePath(QStringLiteral("Entrance Exit Data.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << "a header and two rows";
    // Finds a row's CSV line by its plate picture name and returns it together with the base; the
    // line is empty if none matches.
    const auto line = [&](int row) {
        const QModelIndex cell = Shown()->index(row, 0);
        const QString base = cell.data(Role::Plate).toString() + QStringLiteral("Exit") +
                             cell.data(Role::PassTime).toString().remove(QRegularExpression(QStringLiteral("[- :]")));
        for (const QString& text : lines)
            if (text.contains(base + QStringLiteral("_plate.jpeg")))
                return std::make_pair(base, text);
        return std::make_pair(base, QString());
    };
    const auto saved = line(recorded);
    EXPECT_TRUE(saved.second.endsWith(QStringLiteral(",\"=\"\"") + saved.first + QStringLiteral("\"\"\"")))
        << saved.second.toStdString();
    const auto missing = line(unrecorded);
    EXPECT_TRUE(missing.second.endsWith(QStringLiteral(",\"=\"\"no recording\"\"\"")))
        << missing.second.toStdString();
    // Only the recorded row's clip is saved, named exactly base.mp4.
    EXPECT_EQ(QDir(exported.filePath(QStringLiteral("Video"))).entryList(QDir::Files),
              QStringList{saved.first + QStringLiteral(".mp4")});

    // The notice counts the failed clips and their reason, and it appears both at the corner and
    // in the event list.
    const QString notice = QStringLiteral("Export incomplete: 1 of 2 clips could not be saved (no recording: 1).");
    EXPECT_TRUE(m_notices->corner.contains(notice)) << m_notices->Text();
    EXPECT_TRUE(m_notices->events.contains(notice)) << m_notices->events.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(m_notices->corner.contains(QStringLiteral("Export successful."))) << m_notices->Text();
}

// Every file under `folder` with its bytes, by its path inside it.
std::map<QString, QByteArray> FilesUnder(const QString& folder)
{
    // Hidden files are included so that temporary files are counted too; the keys are paths
    // relative to the folder.
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        files[QDir(folder).relativeFilePath(file.fileName())] = file.readAll();
    }
    return files;
}

// Esc in the progress window closes it and ends the export: once the window
// is gone nothing more is written, also when the pictures the export waited
// for arrive afterwards, and no temporary file stays behind.
TEST_F(PLSearchExportTest, EscapeInTheProgressWindowEndsTheExportAndNothingFollows)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ChooseDirection(1);
    ChooseRowsPerPage(30);
    ASSERT_TRUE(WaitForPictures());
    Check(0);
    Check(1);
    // The storage servers hold their pictures until the test lets them go.
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    for (const sitesim::SiteServer& server : m_site->Description().storageServers)
        m_site->Site().Storage(server.id)->SetAnswerHold(hold);
    hold->Close();

    std::map<QString, QByteArray> atClose;
    AnswerFolder(folder.path());
    // Shows the progress window, waits until at least one picture answer is held, presses Esc, and
    // takes a snapshot of the folder at the moment the window has closed.
    CModalScript::PushHandler([&](QDialog* progress) {
        progress->show();
        // The export waits for its first pictures.
        EXPECT_TRUE(lwtest::WaitUntil([&] { return hold->Held() > 0; }));
        QTest::keyClick(progress, Qt::Key_Escape);
        EXPECT_FALSE(progress->isVisible());
        atClose = FilesUnder(folder.path());
        return int(QDialog::Rejected);
    });
    ExportChecked();
    EXPECT_TRUE(Child<QWidget>("m_pBtnExport")->isEnabled());

    // The pictures come now, for an export that has ended.
    hold->Open();
    ParkingLot::CBackupVehicleInfoObject* exporter = ParkingLot::CBackupVehicleInfoObject::CurrentInstance();
    ASSERT_NE(exporter, nullptr);
    EXPECT_TRUE(lwtest::WaitUntil([&] {
        Settle();
        // Waits until no answer is held and the exporter is no longer busy, so any late write has
        // had its chance to happen.
        return hold->Held() == 0 && !exporter->IsBackingUp();
    }, std::chrono::seconds(20)));
    Settle();
    EXPECT_FALSE(hold->Overran());
    for (const sitesim::SiteServer& server : m_site->Description().storageServers)
        m_site->Site().Storage(server.id)->SetAnswerHold(nullptr);

    const std::map<QString, QByteArray> atEnd = FilesUnder(folder.path());
    // The folder must be byte for byte what it was when the window closed.
    EXPECT_EQ(atEnd, atClose) << "written after the window closed";
    for (const auto& file : atEnd)
        EXPECT_FALSE(file.first.contains(QStringLiteral(".lwtmp-"))) << file.first.toStdString();
}

TEST_F(PLSearchExportTest, TheExportButtonNeedsItsRight)
{
    // The rights are emptied before the widget is built, since the button's visibility is checked
    // at construction; OnUpdateAfterSwitchUser reads the restored right again.
    m_site->Rights().rights.clear();
    CPLSearchWidget withoutRight;
    auto* tools = withoutRight.findChild<ParkingLot::CToolMenuWidget*>(QStringLiteral("m_pToolMenu"));
    EXPECT_FALSE(tools->findChild<QWidget*>(QStringLiteral("m_pBtnExport"))->isVisibleTo(tools));
    m_site->Rights().rights = {80009};
    withoutRight.OnUpdateAfterSwitchUser();
    EXPECT_TRUE(tools->findChild<QWidget*>(QStringLiteral("m_pBtnExport"))->isVisibleTo(tools));
}

TEST_F(PLSearchPageTest, ClearingAndGatewayChanges)
{
    ChooseRowsPerPage(30);
    ASSERT_EQ(Shown()->rowCount(), 30);
    // An empty gateway name sends no new search.
    m_page->OnGateWayChanged(QString());
    Settle();
    EXPECT_EQ(PassageRequests().size(), 1u) << "an empty gateway changes nothing";

    CModalScript::PushHandler(lwtest::RunModal);
    // Any other name searches again, so the modal handler is queued first.
    m_page->OnGateWayChanged(QStringLiteral("any"));
    ASSERT_TRUE(WaitForFetch());
    Settle();
    EXPECT_EQ(PassageRequests().size(), 2u) << "a new search";

    // Clearing empties the rows and the count, and forgets the search, so a later page change
    // fetches nothing.
    m_page->OnClearData();
    EXPECT_EQ(Shown()->rowCount(), 0);
    EXPECT_EQ(Pager()->GetRecordCount(), 0);
    Pager()->OnNextBtnClicked();
    Settle();
    EXPECT_EQ(PassageRequests().size(), 2u) << "after a reset page changes fetch nothing";

    m_page->hide();
    // A gateway change on a hidden page does not search.
    m_page->OnGateWayChanged(QStringLiteral("any"));
    Settle();
    EXPECT_EQ(PassageRequests().size(), 2u) << "a hidden page does not search";
    EXPECT_FALSE(m_page->IsDetailBusy());
    // Stopping the detail is done while it is idle, with no fetch left running.
    m_page->StopDetail();
}

} // namespace

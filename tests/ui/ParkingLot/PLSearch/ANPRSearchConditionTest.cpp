// The plate recognition form over the downloaded test site: its defaults,
// plate and vehicle lists, the cameras of a site, area, empty area or camera
// node, the end-time update, its layout, and the search the central server
// receives.

#include "ConditionFormsSite.h"

#include "logical/ParkingLot/LPRDataCenter/LPRLogSearcher.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogQueryStruct.h"
#include "ui/ParkingLot/PLSearch/ANPRSearchConditionWidget.h"

#include "vuzi_interface.pb.h"

#include <CorvelGUIToolkit/CheckComboBox.h>
#include <CorvelGUIToolkit/MultilevelComboBox.h>
#include <Datawick/ItemDataRoles.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <sitesim/CentralServer.h>
#include <sitesim/RecordedRequest.h>

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using ParkingLot::CANPRSearchConditionWidget;
using ParkingLot::PLLogQueryStruct;
using lwtest::Child;
namespace pi = QUILLON_VUZI_INTERFACE;

// The camera box of the form as the operator sees it: the form shown, since
// its camera tree is made when the form first shows.
CorvelGUIToolkit::CMultilevelComboBox* Cameras(QWidget& form)
{
    // Showing comes first because the tree is built on first show. A form that was never shown
    // hands back a box whose model has no rows (see the defaults test).
    form.show();
    return Child<CorvelGUIToolkit::CMultilevelComboBox>(form, "m_pCameraBox");
}

// The first node of that type (and id, unless -1) in the camera tree.
QModelIndex Node(const QAbstractItemModel& model, unsigned type, int id = -1, int idRole = 0,
                 const QModelIndex& parent = QModelIndex())
{
    // The search is depth-first and pre-order: each row is tested before its children, and its
    // children before its next sibling. A matching parent therefore wins over a matching child.
    // When nothing matches, an invalid index comes back.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        // An id of -1 (the default) accepts any node of the type, and idRole is not read. Any id
        // of 0 or more must also equal the node's idRole data.
        if (node.data(Datawick::RoleNodeType).toUInt() == type && (id < 0 || node.data(idRole).toInt() == id))
            return node;
        const QModelIndex below = Node(model, type, id, idRole, node);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// EXPECT rather than ASSERT: a refused condition records a failure but still returns the struct,
// so the caller's remaining checks run.
PLLogQueryStruct Condition(CANPRSearchConditionWidget& form)
{
    PLLogQueryStruct condition;
    EXPECT_TRUE(form.GetSearchCondition(condition));
    return condition;
}

class ANPRSearchConditionTest : public ::testing::Test {
protected:
    // ASSERT inside SetUp ends the test when the shared site could not be set up, which leaves
    // site null.
    void SetUp() override { ASSERT_NE(site = lwtest::ConditionSite(), nullptr); }

    // Camera ids come out in the order the site description lists them. The tests compare them as
    // ordered vectors with what the form and the server produce.
    std::vector<int> CamerasOfArea(int areaId) const
    {
        std::vector<int> ids;
        for (const sitesim::SiteCamera& camera : site->cameras)
            if (camera.areaId == areaId)
                ids.push_back(camera.id);
        return ids;
    }

    const sitesim::SiteDescription* site = nullptr;
};

TEST_F(ANPRSearchConditionTest, TheDefaultsSearchEverything)
{
    CANPRSearchConditionWidget form;
    const PLLogQueryStruct c = Condition(form);
    EXPECT_EQ(c.nSearchType, 1);
    EXPECT_EQ(c.nRecogVehicleType, -2);
    EXPECT_EQ(c.nVehicleColor, -1);
    EXPECT_EQ(c.strPlateNo, "");
    EXPECT_TRUE(c.vecCameraIds.isEmpty());
    EXPECT_TRUE(c.vecVehicleListIds.isEmpty());
    // The tree is read here before Cameras(form) first shows the form. The reset below must not
    // build it either.
    EXPECT_EQ(Child<CorvelGUIToolkit::CMultilevelComboBox>(form, "m_pCameraBox")->model()->rowCount(), 0)
        << "no camera tree before the form shows";
    form.ResetSearchConditions();
    EXPECT_EQ(Child<CorvelGUIToolkit::CMultilevelComboBox>(form, "m_pCameraBox")->model()->rowCount(), 0);
    // By default the span is today's whole local day, from 00:00:00 to 23:59:59.
    EXPECT_EQ(c.tmStart, QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch());
    EXPECT_EQ(c.tmEnd, QDateTime(QDate::currentDate(), QTime(23, 59, 59)).toSecsSinceEpoch());

    const QComboBox* types = Child<QComboBox>(form, "m_pVehicleTypeBox");
    // Thirteen types; "All" carries -2, the code the condition holds by default.
    ASSERT_EQ(types->count(), 13);
    EXPECT_EQ(types->itemText(0), "All");
    EXPECT_EQ(types->itemData(0).toInt(), -2);
    EXPECT_EQ(types->itemText(12), "SmallTruck");
    const QComboBox* colors = Child<QComboBox>(form, "m_pVehicleColorBox");
    ASSERT_EQ(colors->count(), 15);
    // The last colour carries 255 rather than its index 14. The code, not the position, is what
    // the condition stores (see the next test).
    EXPECT_EQ(colors->itemData(14).toInt(), 255);
    EXPECT_EQ(colors->itemText(14), "UnRecognize");
    EXPECT_EQ(lwtest::Caption(*Child<QLabel>(form, "label_Camera")), "Camera:");
    // This first call to Cameras builds the tree but selects no node. An invalid current index
    // stands for the whole site and gives an empty camera list.
    EXPECT_FALSE(Cameras(form)->GetCurrentIndex().isValid()) << "the site shows as an empty box";
    EXPECT_EQ(Cameras(form)->currentText(), "");
    EXPECT_GT(Cameras(form)->model()->rowCount(), 0) << "the tree stays";
    auto* lists = Child<CorvelGUIToolkit::CCheckComboBox>(form, "m_pListBoxLPR");
    // The lists come when the box first opens; closed, it reads as all lists.
    EXPECT_EQ(lists->count(), 1);
    EXPECT_EQ(lists->GetCheckedText(), "All");
    EXPECT_TRUE(Condition(form).vecVehicleListIds.isEmpty());
    // Opening and closing the pop-up is what loads the lists from the central server.
    lists->showPopup();
    lists->hidePopup();
    ASSERT_EQ(lists->count(), 5) << "All and the central server's four lists";
    EXPECT_TRUE(lists->IsAllChecked());
    EXPECT_EQ(lists->itemText(1), "Vehicle list 1");
    // The item data holds the list's id string, and that string is what vecVehicleListIds
    // collects.
    EXPECT_EQ(lists->itemData(1).toString(), "VL000001");
}

TEST_F(ANPRSearchConditionTest, PlateListsAndChoicesAsTheOperatorLeavesThem)
{
    CANPRSearchConditionWidget form;
    // The plate has one leading and two trailing spaces. The condition trims both ends and keeps
    // the inner characters byte for byte.
    Child<QLineEdit>(form, "m_pVehicleNumberLPR")->setText(QString::fromUtf8(" \xE4\xBA\xAC" "A\xC2\xB7" "12345  "));
    Child<QComboBox>(form, "m_pVehicleTypeBox")->setCurrentIndex(1); // UnRecognize (-1)
    Child<QComboBox>(form, "m_pVehicleColorBox")->setCurrentIndex(14);
    auto* lists = Child<CorvelGUIToolkit::CCheckComboBox>(form, "m_pListBoxLPR");
    // With All unchecked, only items 1 and 3 stay checked. Their ids come out in item order.
    lists->SetItemChecked(0, false);
    lists->SetItemChecked(1, true);
    lists->SetItemChecked(3, true);
    const PLLogQueryStruct c = Condition(form);
    EXPECT_EQ(c.strPlateNo, "\xE4\xBA\xAC" "A\xC2\xB7" "12345");
    EXPECT_EQ(c.nRecogVehicleType, -1);
    EXPECT_EQ(c.nVehicleColor, 255);
    EXPECT_EQ(c.vecVehicleListIds, (QVector<std::string>{"VL000001", "VL000003"}));

    // Reset restores the defaults; a refused span still marks the kind.
    Child<QAbstractButton>(form, "m_pResetBtn")->click();
    EXPECT_EQ(Child<QLineEdit>(form, "m_pVehicleNumberLPR")->text(), "");
    EXPECT_TRUE(lists->IsAllChecked());
    // The recorder is made just before the refusal, so Texts() holds only the notice this refusal
    // raises.
    lwtest::CShownNotices notices;
    // The start is set one second after the end, which is enough for the form to refuse the span.
    Child<QDateTimeEdit>(form, "m_pStartTimeLPR")->setDateTime(
        Child<QDateTimeEdit>(form, "m_pEndTimeLPR")->dateTime().addSecs(1));
    PLLogQueryStruct refused;
    EXPECT_FALSE(form.GetSearchCondition(refused));
    EXPECT_EQ(refused.nSearchType, 1);
    // The time check fails before the times are written, so tmStart keeps its default of 0.
    EXPECT_EQ(refused.tmStart, 0) << "untouched";
    EXPECT_EQ(notices.Texts(), QStringList{"The start time should be earlier than the end time."});
}

// Site: every camera; area: its cameras; an empty area: camera 0, so that
// nothing matches; a camera: itself.
TEST_F(ANPRSearchConditionTest, TheCameraNodeGivesItsCameras)
{
    CANPRSearchConditionWidget form;
    auto* box = Cameras(form);
    const QAbstractItemModel& tree = *box->model();
    const QModelIndex siteNode = Node(tree, Datawick::NodeSite);
    const QModelIndex area = Node(tree, Datawick::NodeArea, 1, Datawick::RoleAreaId);
    // This area is the one MakeSite appends under kEmptyAreaId (2), with no cameras assigned to it
    // there.
    const QModelIndex empty = Node(tree, Datawick::NodeArea, lwtest::kEmptyAreaId, Datawick::RoleAreaId);
    // The fourth camera of area 1 is used, so the camera node sits deeper than the first match
    // under the area.
    const int cameraId = CamerasOfArea(1).at(3);
    const QModelIndex camera = Node(tree, Datawick::NodeCamera, cameraId, Datawick::RoleCameraId);
    ASSERT_TRUE(siteNode.isValid() && area.isValid() && empty.isValid() && camera.isValid());

    std::vector<int> areaIds = CamerasOfArea(1);
    const struct {
        const char* name;
        QModelIndex node;
        std::vector<int> expected;
    } cases[] = {
        {"site", siteNode, {}},
        {"area", area, areaIds},
        {"empty area", empty, {0}},
        {"camera", camera, {cameraId}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same form is reused across cases; each SetCurrentIndex replaces the node picked
        // before it.
        box->SetCurrentIndex(c.node);
        const PLLogQueryStruct condition = Condition(form);
        EXPECT_EQ(std::vector<int>(condition.vecCameraIds.begin(), condition.vecCameraIds.end()), c.expected);
    }

    // The site picked in the pop-up leaves the box empty, its tree in place.
    box->SetCurrentIndex(camera);
    // A fixed size and a shown form give the pop-up's tree view real row geometry for the click
    // below.
    box->resize(190, 24);
    form.show();
    box->showPopup();
    QTreeView* view = box->GetTreeView();
    // The click lands at the centre of the site row, in viewport coordinates, the way an operator
    // picks it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(siteNode).center());
    EXPECT_FALSE(box->GetCurrentIndex().isValid());
    // The same model pointer shows that picking the site keeps the tree instead of rebuilding it.
    EXPECT_EQ(box->model(), &tree);
    EXPECT_TRUE(Condition(form).vecCameraIds.isEmpty());

    // After the page drops its data the tree goes; the next reset builds it anew.
    form.OnClearData();
    EXPECT_EQ(box->model()->rowCount(), 0);
    EXPECT_TRUE(Condition(form).vecCameraIds.isEmpty());
    form.ResetSearchConditions();
    EXPECT_GT(box->model()->rowCount(), 0);
}

TEST_F(ANPRSearchConditionTest, TheEndTimeUpdateMovesAStartTooFarBack)
{
    CANPRSearchConditionWidget form;
    QDateTimeEdit* start = Child<QDateTimeEdit>(form, "m_pStartTimeLPR");
    // Start is 2024-01-01 08:00. The end below is 2024-03-31 23:59:59.
    start->setDateTime(QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    QSignalSpy ends(&form, &CANPRSearchConditionWidget::SignalDateTimeChanged);
    const QDateTime end(QDate(2024, 3, 31), QTime(23, 59, 59));
    form.UpdateEndTime(end);
    // The start moves to a month before the end's date, which clamps to 29 February in the leap
    // year. It keeps its own 08:00 time.
    EXPECT_EQ(start->dateTime(), QDateTime(QDate(2024, 2, 29), QTime(8, 0)));
    EXPECT_EQ(ends.count(), 1);
    // A second update with the same end leaves the start where it is and emits no further signal.
    form.UpdateEndTime(end);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(start->dateTime(), QDateTime(QDate(2024, 2, 29), QTime(8, 0)));
}

TEST_F(ANPRSearchConditionTest, TheFormPlacesItsFieldsInTwoOrThreeColumns)
{
    const struct {
        const char* name;
        // Widths of 999 and below give two columns, where type and camera drop to row 2 (y 84) and
        // the end time to row 4 (y 152). From 1000 there are three columns, with colour and type
        // on row 1 (y 50) and the end on row 3 (y 118). Rows are 34 pixels apart: 24 high plus 10.
        int width; // 0: before the first resize
        QPoint color, type, camera, end;
    } cases[] = {
        {"before the first resize", 0, {296, 50}, {5, 84}, {296, 84}, {5, 152}},
        {"721: a gap of one pixel", 721, {296, 50}, {5, 84}, {296, 84}, {5, 152}},
        {"999", 999, {434, 50}, {5, 84}, {434, 84}, {5, 152}},
        {"1000", 1000, {291, 50}, {577, 50}, {5, 84}, {5, 118}},
        {"1200", 1200, {358, 50}, {711, 50}, {5, 84}, {5, 118}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CANPRSearchConditionWidget form;
        if (c.width > 0) {
            form.show();
            form.resize(c.width, 250);
            lwtest::ProcessQtEvents();
            // The buttons are pinned to the right edge at x = width - 95, which leaves a 5-pixel
            // margin after their 90-pixel width. For example, 1200 gives 1105.
            EXPECT_EQ(Child<QWidget>(form, "m_pSearchBtn")->geometry(), QRect(c.width - 95, 50, 90, 24));
            EXPECT_EQ(Child<QWidget>(form, "m_pResetBtn")->geometry(), QRect(c.width - 95, 84, 90, 24));
        }
        EXPECT_EQ(form.height(), 250);
        EXPECT_EQ(Child<QWidget>(form, "label_PlateNumLPR")->geometry(), QRect(5, 50, 90, 24));
        EXPECT_EQ(Child<QWidget>(form, "label_VehicleColor")->pos(), c.color);
        // Each box sits 100 pixels right of its label's x and is 190 by 24.
        EXPECT_EQ(Child<QWidget>(form, "m_pVehicleColorBox")->geometry(), QRect(c.color + QPoint(100, 0), QSize(190, 24)));
        EXPECT_EQ(Child<QWidget>(form, "label_VehicleType")->pos(), c.type);
        EXPECT_EQ(Child<QWidget>(form, "m_pCameraBox")->pos(), c.camera + QPoint(100, 0));
        EXPECT_EQ(Child<QWidget>(form, "label_LPREndTime")->pos(), c.end);
    }
    for (int width : {999, 1200}) {
        CANPRSearchConditionWidget form;
        form.show();
        form.resize(width, 250);
        lwtest::ProcessQtEvents();
        // The file name uses 3 from width 1000 up, matching the switch between the 999 and 1000
        // layouts above.
        EXPECT_FALSE(lwtest::SaveScreenshot(&form, QStringLiteral("ANPRSearchCondition_%1columns").arg(width >= 1000 ? 3 : 2))
                         .isEmpty());
    }
}

// End to end: an area, two lists, a type and the "All" colour as the
// operator leaves them; the codes of "All" travel unchanged.
TEST_F(ANPRSearchConditionTest, TheCentralServerReceivesTheSearch)
{
    // A plate the site recognised in that area: the search finds it.
    const sitesim::SiteRecognition& seen = site->recognitions.front();
    // Camera ids start at 1, so the camera sits at index id - 1. It must lie in area 1 for the
    // area search to cover the recognition.
    ASSERT_EQ(site->cameras.at(static_cast<std::size_t>(seen.cameraId - 1)).areaId, 1);
    CANPRSearchConditionWidget form;
    Child<QLineEdit>(form, "m_pVehicleNumberLPR")->setText(QString::fromStdString(" " + seen.plate + " "));
    // The window is one hour either side of the trigger time: start = t - 3600, end = start + 7200
    // = t + 3600, as checked at the end.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(seen.triggerTime - 3600);
    Child<QDateTimeEdit>(form, "m_pStartTimeLPR")->setDateTime(start);
    Child<QDateTimeEdit>(form, "m_pEndTimeLPR")->setDateTime(start.addSecs(7200));
    auto* box = Cameras(form);
    box->SetCurrentIndex(Node(*box->model(), Datawick::NodeArea, 1, Datawick::RoleAreaId));
    auto* lists = Child<CorvelGUIToolkit::CCheckComboBox>(form, "m_pListBoxLPR");
    // Unchecking items 2 and 4 from all-checked leaves lists 1 and 3, which the request must carry
    // as VL000001 and VL000003.
    lists->SetItemChecked(2, false);
    lists->SetItemChecked(4, false);
    PLLogQueryStruct condition = Condition(form);
    // The form leaves paging unset. Page 1 of 20 rows is set here and checked on the request.
    condition.nPage = 1;
    condition.nPageSize = 20;

    sitesim::CCentralServer& server = lwtest::ConditionServer();
    // Clearing first means only this search's requests are inspected below.
    server.ClearRequests();
    ParkingLot::CLPRLogSearcher searcher;
    lwtest::CSearchEnd end;
    searcher.AddObserver(&end);
    ASSERT_TRUE(searcher.StartSearch(condition));
    // A result of 1 means success; 2 is failure and -1 is a time-out.
    EXPECT_EQ(end.Wait(), 1);
    // The observer is removed here because end is declared after searcher and so is destroyed
    // first.
    searcher.RemoveObserver(&end);
    lwtest::DrainNotifyLoop();

    pi::QueryVehicleRecognitionDataReq request;
    // Each matching request overwrites the last, so the checks apply to the last
    // QueryVehicleRecognitionData the server recorded.
    for (const sitesim::RecordedRequest& recorded : server.Requests()) {
        if (recorded.method == "QueryVehicleRecognitionData" && recorded.message)
            request.CopyFrom(dynamic_cast<const pi::QueryVehicleRecognitionDataReq&>(*recorded.message));
    }
    EXPECT_EQ(request.page(), 1);
    EXPECT_EQ(request.pagesize(), 20);
    const auto& param = request.vehiclerecognitionparam();
    std::vector<std::int64_t> expected;
    for (int id : CamerasOfArea(1))
        expected.push_back(id);
    EXPECT_EQ(std::vector<std::int64_t>(param.listcameraid().begin(), param.listcameraid().end()), expected);
    EXPECT_EQ(param.platelicense(), seen.plate);
    EXPECT_EQ(param.vehicletype(), -2);
    EXPECT_EQ(param.vehiclecolor(), -1);
    EXPECT_EQ(std::vector<std::string>(param.vehiclelistid().begin(), param.vehiclelistid().end()),
              (std::vector<std::string>{"VL000001", "VL000003"}));
    EXPECT_EQ(param.starttime(), seen.triggerTime - 3600);
    EXPECT_EQ(param.endtime(), seen.triggerTime + 3600);
    std::vector<ParkingLot::PLLogStruct> rows;
    int total = 0;
    ASSERT_TRUE(searcher.GetSearchResult(rows, &total, nullptr));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().strPlateNo, seen.plate);
}

} // namespace

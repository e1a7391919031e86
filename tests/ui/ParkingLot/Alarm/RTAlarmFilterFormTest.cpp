// The real-time alarm filter form over the resource trees of a site
// downloaded from the test site: captions, alarm types and enabled states
// per source type, the ids collected for each kind of node, Reset and
// clearing; and the display record of an alarm whose vehicle list the site
// knows.
#include "tests/ui/ParkingLot/Alarm/AlarmFormSite.h"

#include "DownloadTestSupport.h"

#include "logical/Alarm/ParkingLotAlarm.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/InitLogical.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/SPM/SPM.h"
#include "ui/ParkingLot/Alarm/RTAlarm/BuildAlarmInfo.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterConditionWidget.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"

#include <CorvelGUIToolkit/MultilevelComboBox.h>
#include <Datawick/ItemDataRoles.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/site/WholeSite.h>
#include <tessel/ICmsManager.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using alarmtest::Caption;
using alarmtest::Child;
using alarmtest::FindNode;
using alarmtest::Texts;
using ParkingLot::CRTAlarmFilterConditionWidget;
using ParkingLot::RTAlarmFilterCondition;
using Ids = std::vector<std::string>;

// The site gains an area with this id that holds no cameras. The camera tree still shows it, and
// picking it must collect no ids.
constexpr int kEmptyAreaId = 900;

class RTAlarmFilterFormTest : public ::testing::Test {
protected:
    // Runs once per suite. It loads the skin, builds the site with the empty area added, and
    // downloads it into the console so the form's trees have resources to show.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        s_site = alarmtest::SiteWithArea(kEmptyAreaId, "AREA-EMPTY", "Empty area");
        ASSERT_TRUE(alarmtest::DownloadIntoConsole(s_site));
    }

    // Undoes the suite's download. It uninitialises the interface set and gives CSPM an empty
    // resource lookup, so later suites do not see this site.
    static void TearDownTestSuite()
    {
        ParkingLot::CInterfaceSet::Instance().Uninit();
        ParkingLot::CSPM::SetResourceLookup(ParkingLot::CSPM::ResourceLookup());
    }

    static QComboBox* SourceTypes(const QWidget& form) { return Child<QComboBox>(form, "m_pAlarmSourceType"); }
    static CorvelGUIToolkit::CMultilevelComboBox* Source(const QWidget& form)
    {
        return Child<CorvelGUIToolkit::CMultilevelComboBox>(form, "m_pAlarmSource");
    }
    static QComboBox* AlarmTypes(const QWidget& form) { return Child<QComboBox>(form, "m_pAlarmType"); }

    // The codes stored as item data, in list order. The tests compare whole lists, so both order
    // and count matter.
    static std::vector<int> AlarmTypeCodes(const QWidget& form)
    {
        std::vector<int> codes;
        QComboBox* types = AlarmTypes(form);
        for (int i = 0; i < types->count(); ++i)
            codes.push_back(types->itemData(i).toInt());
        return codes;
    }

    // Picks the source type by its code, as the operator does.
    static void ChooseSourceType(CRTAlarmFilterConditionWidget& form, int code)
    {
        QComboBox* types = SourceTypes(form);
        // findData returns -1 for a code the list lacks, which would leave the combo with no
        // selection.
        types->setCurrentIndex(types->findData(code));
    }

    // The ids the form collects with that node picked.
    static Ids IdsOf(CRTAlarmFilterConditionWidget& form, const QModelIndex& node)
    {
        // Selecting the node through the field, and then collecting, is the path the form uses
        // when the operator filters.
        Source(form)->SetCurrentIndex(node);
        RTAlarmFilterCondition condition;
        EXPECT_TRUE(form.GetFilterCondition(condition));
        // The ids are copied in the order the condition holds them, so expectations must use the
        // form's order.
        return Ids(condition.sourceIds.begin(), condition.sourceIds.end());
    }

    // Filled once in SetUpTestSuite and read by every test as the expected resources.
    static sitesim::SiteDescription s_site;
};

sitesim::SiteDescription RTAlarmFilterFormTest::s_site;

// A Texts predicate that keeps every resource.
const auto kEvery = [](const auto&) { return true; };

TEST_F(RTAlarmFilterFormTest, ANewFormFiltersNothing)
{
    CRTAlarmFilterConditionWidget form;
    // A fixed size keeps the screenshots comparable.
    form.resize(1217, 94);
    form.show();
    EXPECT_EQ(QStringLiteral("RTAlarmFilterConditionWidgetUI"), form.objectName());
    EXPECT_TRUE(form.testAttribute(Qt::WA_StyledBackground));
    const struct {
        const char* label;
        const char* text;
    } captions[] = {{"label_AlarmSourceType", "Alarm Source:"}, {"label_AlarmSource", "All:"},
                    {"label_AlarmName", "Alarm Name:"},         {"label_AlarmType", "Alarm Type:"},
                    {"label_AlarmStatus", "Confirm Status:"},   {"label_AlarmLevel", "Alarm Level:"}};
    for (const auto& caption : captions)
        EXPECT_EQ(QString::fromLatin1(caption.text), Caption(form, caption.label));
    EXPECT_EQ(QStringLiteral("Filter"), Child<QPushButton>(form, "m_pSearchBtn")->text());
    EXPECT_EQ(QStringLiteral("Reset"), Child<QPushButton>(form, "m_pResetBtn")->text());

    QComboBox* types = SourceTypes(form);
    QStringList items;
    for (int i = 0; i < types->count(); ++i)
        items << types->itemText(i) + "=" + types->itemData(i).toString();
    // Each item's text paired with its code: All is -1, and the source types follow as 0 to 5.
    EXPECT_EQ(QStringLiteral("All=-1 ParkingLot=0 Camera=1 Server=2 Alarm Input=3 Device=4 Linkage Alarm=5"),
              items.join(' '));
    // With All chosen, the source field is disabled and rests on the root item, whose UserRole
    // value is "RootItem".
    EXPECT_FALSE(Source(form)->isEnabled());
    EXPECT_EQ(QStringLiteral("All"), Source(form)->currentText());
    EXPECT_EQ(QStringLiteral("RootItem"), Source(form)->GetCurrentIndex().data(Qt::UserRole).toString());
    // All offers -1 plus each source type's codes from the next test: 6, 4, 1, 1, 1 and 1, making
    // 15. The later size checks rely on this count.
    EXPECT_EQ((std::vector<int>{-1, 60106, 60107, 60108, 60103, 60105, 60104, 10110, 10111, 10114, 10000, 20000,
                                50001, 50101, 9100}),
              AlarmTypeCodes(form));
    EXPECT_TRUE(AlarmTypes(form)->isEnabled());
    EXPECT_EQ(QStringLiteral("All"), AlarmTypes(form)->currentText());
    EXPECT_EQ(QStringLiteral("All"), Child<QComboBox>(form, "m_pAlarmStatus")->currentText());
    EXPECT_EQ(3, Child<QComboBox>(form, "m_pAlarmStatus")->count());
    EXPECT_EQ(QStringLiteral("Low"), Child<QComboBox>(form, "m_pAlarmLevel")->itemText(3));

    RTAlarmFilterCondition condition;
    // A stale id goes in to show that GetFilterCondition replaces sourceIds instead of appending
    // to them.
    condition.sourceIds = {"stale"};
    ASSERT_TRUE(form.GetFilterCondition(condition));
    EXPECT_EQ(-1, condition.sourceType);
    EXPECT_TRUE(condition.sourceIds.isEmpty());
    EXPECT_EQ(-1, condition.alarmType);
    EXPECT_EQ("", condition.nameFragment);
    // Confirm status and level report 0 for All, while source type and alarm type use -1.
    EXPECT_EQ(0, condition.confirmState);
    EXPECT_EQ(0, condition.alarmLevel);
    lwtest::SaveScreenshot(&form, QStringLiteral("RTAlarmFilterConditionWidget_All"));
}

TEST_F(RTAlarmFilterFormTest, EachSourceTypeOffersItsAlarmTypesAndSource)
{
    const struct {
        int code;
        const char* caption;
        std::vector<int> types;
        bool typesEnabled;
        bool sourceEnabled;
        // The root of most trees has node type 20; the device tree's root has 30.
        unsigned node; // type of the source field's node
        const char* screenshot;
    } cases[] = {
        {0, "Parking Lot:", {-1, 60106, 60107, 60108, 60103, 60105, 60104}, true, true, 20, nullptr},
        {1, "Camera:", {-1, 10110, 10111, 10114, 10000}, true, true, 20, "RTAlarmFilterConditionWidget_Camera"},
        {2, "Server:", {50001}, false, true, 20, "RTAlarmFilterConditionWidget_Server"},
        {3, "Alarm Input:", {20000}, false, true, 20, nullptr},
        {4, "Device:", {50101}, false, true, 30, nullptr},
        // Linkage alarms keep the tree and node of the type before, out of use.
        {5, "Module Alarm:", {9100}, false, false, 30, nullptr},
    };
    CRTAlarmFilterConditionWidget form;
    form.resize(1217, 94);
    form.show();
    QLineEdit* name = Child<QLineEdit>(form, "m_pAlarmName");
    QComboBox* level = Child<QComboBox>(form, "m_pAlarmLevel");
    QComboBox* status = Child<QComboBox>(form, "m_pAlarmStatus");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The name, level and status are set before each switch to show that choosing a source
        // type clears all three.
        name->setText(QStringLiteral("gate"));
        level->setCurrentIndex(2);
        status->setCurrentIndex(1);
        ChooseSourceType(form, c.code);
        EXPECT_EQ(QString::fromLatin1(c.caption), Caption(form, "label_AlarmSource"));
        EXPECT_EQ(c.types, AlarmTypeCodes(form));
        EXPECT_EQ(0, AlarmTypes(form)->currentIndex());
        EXPECT_EQ(c.typesEnabled, AlarmTypes(form)->isEnabled());
        EXPECT_EQ(c.sourceEnabled, Source(form)->isEnabled());
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_EQ(0, level->currentIndex());
        EXPECT_EQ(0, status->currentIndex());
        RTAlarmFilterCondition condition;
        form.GetFilterCondition(condition);
        EXPECT_EQ(c.code, condition.sourceType);
        EXPECT_EQ(c.types.front(), condition.alarmType);
        // Each switch selects the tree's first top-level row.
        EXPECT_EQ(Source(form)->model()->index(0, 0), Source(form)->GetCurrentIndex());
        EXPECT_EQ(c.node, Source(form)->GetCurrentIndex().data(Datawick::RoleNodeType).toUInt());
        if (c.screenshot) {
            lwtest::SaveScreenshot(&form, QString::fromLatin1(c.screenshot));
            // The tree to pick from, as the pop-up shows it.
            Source(form)->showPopup();
            // Captures the pop-up window that holds the tree view, since the tree is not shown
            // inside the form.
            lwtest::SaveScreenshot(Source(form)->GetTreeView()->window(),
                                   QString::fromLatin1(c.screenshot) + QStringLiteral("_Tree"));
            Source(form)->hidePopup();
        }
    }

    // Back to All: the name, confirmation and level stay.
    name->setText(QStringLiteral("  gate  "));
    level->setCurrentIndex(2);
    // Going back to All keeps the typed name and the level. The name comes out trimmed: "  gate  "
    // gives "gate".
    ChooseSourceType(form, -1);
    EXPECT_EQ(QStringLiteral("All:"), Caption(form, "label_AlarmSource"));
    EXPECT_FALSE(Source(form)->isEnabled());
    // The full list of 15 codes returns.
    EXPECT_EQ(15u, AlarmTypeCodes(form).size());
    RTAlarmFilterCondition condition;
    form.GetFilterCondition(condition);
    EXPECT_EQ("gate", condition.nameFragment);
    EXPECT_EQ(2, condition.alarmLevel);
}

TEST_F(RTAlarmFilterFormTest, TheIdsOfEachKindOfNode)
{
    CRTAlarmFilterConditionWidget form;
    const sitesim::SiteDescription& site = s_site;

    // Car parks: all of them under the root, in the manager's key order, or one.
    ChooseSourceType(form, 0);
    // In the car-park tree, node type 20 is the root holding every lot and 21 is a single lot.
    const QAbstractItemModel* lots = Source(form)->model();
    Ids all;
    for (const sitesim::SiteParkingLot& lot : site.parkingLots)
        all.push_back(lot.indexCode);
    // Sorted to match the manager's key order. At least two lots are needed so that all[1] picks a
    // lot other than the first.
    std::sort(all.begin(), all.end());
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all, IdsOf(form, FindNode(*lots, 20)));
    EXPECT_EQ(Ids{all[1]}, IdsOf(form, FindNode(*lots, 21, [&all](const QModelIndex& node) {
                  return node.data(Qt::UserRole).toString().toStdString() == all[1];
              })));

    // Cameras: the site's, an area's, none of an area without cameras, one.
    ChooseSourceType(form, 1);
    const QAbstractItemModel* cameras = Source(form)->model();
    // The root collects only cameras with a non-zero areaId; cameras with areaId 0 are left out.
    EXPECT_EQ(Texts(site.cameras, [](const sitesim::SiteCamera& c) { return c.areaId != 0; }),
              IdsOf(form, FindNode(*cameras, 20)));
    EXPECT_EQ(Texts(site.cameras, [](const sitesim::SiteCamera& c) { return c.areaId == 1; }),
              IdsOf(form, FindNode(*cameras, 1, [](const QModelIndex& node) {
                  return node.data(Datawick::RoleAreaId).toUInt() == 1u;
              })));
    const QModelIndex emptyArea = FindNode(*cameras, 1, [](const QModelIndex& node) {
        return node.data(Datawick::RoleAreaId).toUInt() == unsigned(kEmptyAreaId);
    });
    ASSERT_TRUE(emptyArea.isValid());
    // An area without cameras gives an empty list, and GetFilterCondition still returns true
    // inside IdsOf.
    EXPECT_EQ(Ids{}, IdsOf(form, emptyArea));
    const sitesim::SiteCamera& third = site.cameras[2];
    // A single camera node (type 6) yields just that camera's id as a decimal string.
    EXPECT_EQ(Ids{std::to_string(third.id)},
              IdsOf(form, FindNode(*cameras, 6, [&third](const QModelIndex& node) {
                  return node.data(Datawick::RoleCameraId).toUInt() == unsigned(third.id);
              })));

    // Servers: the site gives stream media servers, NVRs and storage servers
    // (the tree carries no CVRs, and their absence stops nothing); each group
    // and each server.
    ChooseSourceType(form, 2);
    const QAbstractItemModel* servers = Source(form)->model();
    const Ids sms = Texts(site.streamMediaServers, kEvery);
    const Ids storage = Texts(site.storageServers, kEvery);
    const Ids nvrs = Texts(site.nvrs, kEvery);
    Ids siteServers = sms;
    siteServers.insert(siteServers.end(), nvrs.begin(), nvrs.end());
    siteServers.insert(siteServers.end(), storage.begin(), storage.end());
    // The root lists stream media servers first, then NVRs, then storage servers, in that order.
    EXPECT_EQ(siteServers, IdsOf(form, FindNode(*servers, 20)));
    // No node of type 57 exists in the server tree.
    EXPECT_FALSE(FindNode(*servers, 57).isValid());
    // Group nodes 50, 54 and 59 each collect their own servers; nodes 51, 55 and 60 below are
    // single servers of those groups.
    EXPECT_EQ(sms, IdsOf(form, FindNode(*servers, 50)));
    EXPECT_EQ(storage, IdsOf(form, FindNode(*servers, 54)));
    EXPECT_EQ(nvrs, IdsOf(form, FindNode(*servers, 59)));
    EXPECT_EQ(Ids{sms.front()}, IdsOf(form, FindNode(*servers, 51)));
    EXPECT_EQ(Ids{storage.front()}, IdsOf(form, FindNode(*servers, 55)));
    EXPECT_EQ(Ids{nvrs.front()}, IdsOf(form, FindNode(*servers, 60)));

    // Alarm inputs: the site's, a device's, one.
    ChooseSourceType(form, 3);
    const QAbstractItemModel* inputs = Source(form)->model();
    EXPECT_EQ(Texts(site.alarmInputs, kEvery), IdsOf(form, FindNode(*inputs, 20)));
    // Node type 34 is a device in the alarm-input tree and collects only the inputs with that
    // deviceId.
    EXPECT_EQ(Texts(site.alarmInputs, [](const sitesim::SiteAlarmInput& i) { return i.deviceId == 2; }),
              IdsOf(form, FindNode(*inputs, 34, [](const QModelIndex& node) {
                  return node.data(Datawick::RoleEncDeviceId).toUInt() == 2u;
              })));
    const sitesim::SiteAlarmInput& input = site.alarmInputs.back();
    // Node type 33 is a single alarm input, found by its RoleAlarmInputId.
    EXPECT_EQ(Ids{std::to_string(input.id)}, IdsOf(form, FindNode(*inputs, 33, [&input](const QModelIndex& node) {
                  return node.data(Datawick::RoleAlarmInputId).toUInt() == unsigned(input.id);
              })));

    // Devices: the group, one device.
    ChooseSourceType(form, 4);
    const QAbstractItemModel* devices = Source(form)->model();
    EXPECT_EQ(Texts(site.encodeDevices, kEvery), IdsOf(form, FindNode(*devices, 30)));
    // A single device node (type 31) yields its id as text.
    EXPECT_EQ(Ids{"3"}, IdsOf(form, FindNode(*devices, 31, [](const QModelIndex& node) {
                  return node.data(Datawick::RoleEncDeviceId).toUInt() == 3u;
              })));

    // Linkage alarms and All name no resource, whatever node the field holds.
    ChooseSourceType(form, 5);
    RTAlarmFilterCondition condition;
    // The source field still holds the device tree's node here, yet no ids are collected.
    form.GetFilterCondition(condition);
    EXPECT_TRUE(condition.sourceIds.isEmpty());
}

TEST_F(RTAlarmFilterFormTest, ResetReturnsEveryFieldToAllBeforeThePageHears)
{
    CRTAlarmFilterConditionWidget form;
    ChooseSourceType(form, 1);
    Child<QComboBox>(form, "m_pAlarmLevel")->setCurrentIndex(1);
    int sourceTypeWhenHeard = 99;
    int resets = 0;
    // The source type is read inside the slot. Reading -1 there shows the form resets its fields
    // before emitting the reset signal.
    QObject::connect(&form, &CRTAlarmFilterConditionWidget::SignalResetClicked, [&] {
        sourceTypeWhenHeard = SourceTypes(form)->currentData().toInt();
        ++resets;
    });
    int searches = 0;
    QObject::connect(&form, &CRTAlarmFilterConditionWidget::SignalSearchClicked, [&searches] { ++searches; });
    Child<QPushButton>(form, "m_pResetBtn")->click();
    EXPECT_EQ(1, resets);
    EXPECT_EQ(-1, sourceTypeWhenHeard);
    // Reset emits no search signal of its own.
    EXPECT_EQ(0, searches);
    EXPECT_FALSE(Source(form)->isEnabled());
    EXPECT_EQ(0, Child<QComboBox>(form, "m_pAlarmLevel")->currentIndex());
    RTAlarmFilterCondition condition;
    form.GetFilterCondition(condition);
    EXPECT_EQ(-1, condition.sourceType);
    EXPECT_EQ(-1, condition.alarmType);
    EXPECT_EQ(0, condition.alarmLevel);
    Child<QPushButton>(form, "m_pSearchBtn")->click();
    EXPECT_EQ(1, searches);
}

TEST_F(RTAlarmFilterFormTest, ClearingDropsTheTreesAndShowsAllUnderTheSameSourceType)
{
    CRTAlarmFilterConditionWidget form;
    ChooseSourceType(form, 2);
    // A QPointer turns null when its model is deleted, which lets the test see that OnClearData
    // destroys the trees.
    QPointer<QAbstractItemModel> servers = Source(form)->model();
    ChooseSourceType(form, 1);
    QPointer<QAbstractItemModel> cameras = Source(form)->model();
    ASSERT_TRUE(servers && cameras);
    ChooseSourceType(form, 2);
    // Switching back to a type reuses the same model object instead of building a new one.
    EXPECT_EQ(servers.data(), Source(form)->model()) << "a tree is kept and used again";

    form.OnClearData();
    EXPECT_TRUE(servers.isNull());
    EXPECT_TRUE(cameras.isNull());
    // Clearing keeps the chosen source type but resets the source field, caption and alarm types
    // to their All state.
    EXPECT_EQ(2, SourceTypes(form)->currentData().toInt()) << "the source type list keeps its item";
    EXPECT_FALSE(Source(form)->isEnabled());
    EXPECT_EQ(QStringLiteral("All"), Source(form)->currentText());
    EXPECT_EQ(QStringLiteral("All:"), Caption(form, "label_AlarmSource"));
    EXPECT_EQ(15u, AlarmTypeCodes(form).size());

    // Chosen again, the tree is built anew and picks ids as before.
    ChooseSourceType(form, 1);
    // The combo already holds 2, and setting the same index emits no change signal. Going through
    // 1 first makes the form build the server tree again.
    ChooseSourceType(form, 2);
    ASSERT_NE(nullptr, Source(form)->model());
    // The rebuilt tree starts on its root, node type 20, so the collected ids are non-empty.
    EXPECT_EQ(20u, Source(form)->GetCurrentIndex().data(Datawick::RoleNodeType).toUInt());
    RTAlarmFilterCondition condition;
    form.GetFilterCondition(condition);
    EXPECT_FALSE(condition.sourceIds.isEmpty());
}

TEST_F(RTAlarmFilterFormTest, TheRecordOfAnAlarmTakesItsVehicleListFromTheSite)
{
    ASSERT_FALSE(s_site.vehicleLists.empty());
    // The site list's colour and name are what the record must carry once its id matches.
    const sitesim::SiteVehicleList& list = s_site.vehicleLists[1];
    ParkingLot::ParkingLotAlarmData data;
    data.nSourceKind = 6;
    data.struBase.strAlarmId = "guid-list";
    data.struBase.nAlarmType = 60107;
    data.struBase.strVehicleListId = list.indexCode;
    ParkingLot::AlarmInfoStruct info;
    ParkingLot::BuildAlarmInfo(info, std::make_shared<ParkingLot::CParkingLotAlarm>(data), 0);
    EXPECT_EQ(QString::fromStdString(list.color), info.vehicleListColor);
    EXPECT_EQ(QString::fromStdString(list.name), info.vehicleListName);

    // An id the site does not know leaves both fields at "--".
    data.struBase.strVehicleListId = "VL-unknown";
    ParkingLot::AlarmInfoStruct unknown;
    ParkingLot::BuildAlarmInfo(unknown, std::make_shared<ParkingLot::CParkingLotAlarm>(data), 0);
    EXPECT_EQ(QStringLiteral("--"), unknown.vehicleListColor);
    EXPECT_EQ(QStringLiteral("--"), unknown.vehicleListName);
}

} // namespace

/*
 * Checks the tree CParkingLotDataModel builds from the car parks held by the CParkingMgr
 * singleton. Cases fill the singleton through AddCarPark with a right-check hook that accepts
 * everything, and TearDown clears both, so no car park or hook reaches the next case. The tree has
 * an optional root of kind 20, car parks of kind 21 with their id under Qt::UserRole, and gateway
 * pairs of kind 22, each kind read through kKindRole. GetSelected, GetEntrancesOfParkingLot and
 * FindIndex are checked against that tree, and two layouts are saved as screenshots.
 */
#include "logical/ParkingLot/ParkingLotDataModel.h"

#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/ParkingHooks.h"
#include "logical/ParkingLot/ParkingMgr.h"

#include <TestSupport/Screenshot.h>

#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;

constexpr int kKindRole = 433; // the node-type role of every resource tree

// The pair has only an entrance lane, its exit null; the tests expect its id and name to come from
// that lane.
std::shared_ptr<CPairEntrace> Gateway(const std::string& lot, const std::string& id, const std::string& name)
{
    EntranceData lane;
    lane.strParkingLotId = lot;
    lane.strGatewayId = id;
    lane.strGatewayName = name;
    return std::make_shared<CPairEntrace>(std::make_shared<CEntrance>(lane), nullptr);
}

void AddCarPark(const std::string& id, const std::string& name, std::vector<std::shared_ptr<CPairEntrace>> pairs)
{
    ParkingLotData data;
    data.strId = id;
    data.strName = name;
    CParkingMgr::Instance().Add(id, std::make_shared<CParking>(data, std::vector<ChargeRuleData>{}, pairs));
}

// All levels are expanded before the shot so car parks and pairs both appear; the helper must
// return a non-empty path.
void SaveScreenshot(QAbstractItemModel& model, const QString& name)
{
    QTreeView view;
    view.setModel(&model);
    view.expandAll();
    view.resize(320, 240);
    view.show();
    EXPECT_FALSE(lwtest::SaveScreenshot(&view, name).isEmpty());
}

class ParkingLotDataModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ParkingHooks hooks;
        // Every resource-right check passes during these cases.
        hooks.checkResourceRight = [](int, const std::string&) { return true; };
        SetParkingHooks(hooks);
    }
    void TearDown() override
    {
        CParkingMgr::Instance().Clear();
        SetParkingHooks(ParkingHooks());
    }
    static void AddSite()
    {
        // South is added before North and G2 before G1, so the order the tests expect, North then
        // South and G1 then G2, comes from the ids and not from insertion.
        AddCarPark("PL0002", "South", {Gateway("PL0002", "G3", "South gate")});
        AddCarPark("PL0001", "North", {Gateway("PL0001", "G2", "North exit"), Gateway("PL0001", "G1", "North gate")});
    }
};

TEST_F(ParkingLotDataModelTest, WithoutCarParksOnlyAnEmptyRootIsShown)
{
    // With no car parks the root row still appears, but with no text; GetSelected then fails and
    // empties the strRootText it was handed.
    CParkingLotDataModel model(true, true, true, QStringLiteral("All car parks"));
    ASSERT_EQ(1, model.rowCount());
    EXPECT_EQ(QString(), model.index(0, 0).data().toString());
    EXPECT_EQ(20, model.index(0, 0).data(kKindRole).toInt());
    EXPECT_EQ(0, model.rowCount(model.index(0, 0)));
    ParkingLotTreeData data;
    data.strRootText = QStringLiteral("stale");
    EXPECT_FALSE(model.GetSelected(data));
    EXPECT_TRUE(data.strRootText.isEmpty());
}

TEST_F(ParkingLotDataModelTest, TheRootHoldsCarParksAndTheirPairsInKeyOrder)
{
    AddSite();
    CParkingLotDataModel model(true, true, true, QStringLiteral("All car parks"));
    SaveScreenshot(model, QStringLiteral("ParkingLotDataModel_tree"));

    ASSERT_EQ(1, model.rowCount());
    const QModelIndex root = model.index(0, 0);
    EXPECT_EQ(QStringLiteral("All car parks"), root.data().toString());
    EXPECT_EQ(20, root.data(kKindRole).toInt());
    ASSERT_EQ(2, model.rowCount(root));

    const struct {
        int row;
        const char* name;
        const char* id;
        std::vector<std::pair<const char*, const char*>> pairs;
    } expected[] = {
        {0, "North", "PL0001", {{"North gate", "G1"}, {"North exit", "G2"}}},
        {1, "South", "PL0002", {{"South gate", "G3"}}},
    };
    for (const auto& lot : expected) {
        SCOPED_TRACE(lot.name);
        const QModelIndex index = model.index(lot.row, 0, root);
        EXPECT_EQ(QString::fromUtf8(lot.name), index.data().toString());
        EXPECT_EQ(QString::fromUtf8(lot.id), index.data(Qt::UserRole).toString());
        EXPECT_EQ(21, index.data(kKindRole).toInt());
        EXPECT_TRUE(model.itemFromIndex(index)->icon().isNull()); // no skin loaded
        ASSERT_EQ(static_cast<int>(lot.pairs.size()), model.rowCount(index));
        for (int row = 0; row < model.rowCount(index); ++row) {
            const QModelIndex pair = model.index(row, 0, index);
            EXPECT_EQ(QString::fromUtf8(lot.pairs[row].first), pair.data().toString());
            EXPECT_EQ(QString::fromUtf8(lot.pairs[row].second), pair.data(Qt::UserRole).toString());
            EXPECT_EQ(22, pair.data(kKindRole).toInt());
        }
    }

    // GetSelected copies the root text and the car parks, in id order.
    ParkingLotTreeData data;
    EXPECT_TRUE(model.GetSelected(data));
    EXPECT_EQ(QStringLiteral("All car parks"), data.strRootText);
    ASSERT_EQ(2u, data.vecParkingLot.size());
    EXPECT_EQ("PL0001", data.vecParkingLot[0].strId);

    // Starting with three items shows the call replaces the vector: two for PL0001, and empty for
    // a name or an empty id.
    std::vector<EntranceItem> entrances(3);
    model.GetEntrancesOfParkingLot(QStringLiteral("PL0001"), entrances);
    ASSERT_EQ(2u, entrances.size());
    EXPECT_EQ("G1", entrances[0].strId);
    model.GetEntrancesOfParkingLot(QStringLiteral("North"), entrances); // by id, not by name
    EXPECT_TRUE(entrances.empty());
    model.GetEntrancesOfParkingLot(QString(), entrances);
    EXPECT_TRUE(entrances.empty());
}

TEST_F(ParkingLotDataModelTest, WithoutCarParkRowsThePairFlagHasNoEffect)
{
    AddSite();
    // With the second flag off the root has no children, so no pairs appear even with the third
    // flag on; without root and car parks no rows remain at all.
    CParkingLotDataModel withRoot(true, false, true, QStringLiteral("All"));
    ASSERT_EQ(1, withRoot.rowCount());
    EXPECT_EQ(0, withRoot.rowCount(withRoot.index(0, 0)));
    CParkingLotDataModel nothing(false, false, true, QStringLiteral("All"));
    EXPECT_EQ(0, nothing.rowCount());
}

TEST_F(ParkingLotDataModelTest, FindIndexFindsTheRootCarParksButNeverPairs)
{
    AddSite();
    CParkingLotDataModel rooted(true, true, true, QStringLiteral("All car parks"));
    // The flat model has no root, so car parks are its top-level rows.
    CParkingLotDataModel flat(false, true, true, QString());
    SaveScreenshot(flat, QStringLiteral("ParkingLotDataModel_flat"));
    const struct {
        const char* name;
        const CParkingLotDataModel* model;
        QString text;
        QString foundText; // display text of the answer; empty: none
    } rows[] = {
        {"root by its text", &rooted, QStringLiteral("All car parks"), QStringLiteral("All car parks")},
        {"car park under the root by its id", &rooted, QStringLiteral("PL0002"), QStringLiteral("South")},
        {"car park under the root not by its name", &rooted, QStringLiteral("North"), QString()},
        {"gateway under the root", &rooted, QStringLiteral("G1"), QString()},
        {"empty text", &rooted, QString(), QString()},
        {"top-level car park by its name", &flat, QStringLiteral("South"), QStringLiteral("South")},
        {"top-level car park not by its id", &flat, QStringLiteral("PL0001"), QString()},
        {"gateway without a root, by id", &flat, QStringLiteral("G3"), QString()},
        {"gateway without a root, by name", &flat, QStringLiteral("North gate"), QString()},
    };
    // FindIndex matches the root by text and car parks under a root by id, but top-level car parks
    // by name, and matches no gateway by id or name; an empty expected text means an invalid
    // index.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QModelIndex found = row.model->FindIndex(row.text);
        EXPECT_EQ(!row.foundText.isEmpty(), found.isValid());
        if (found.isValid())
            EXPECT_EQ(row.foundText, found.data().toString());
    }
}

} // namespace

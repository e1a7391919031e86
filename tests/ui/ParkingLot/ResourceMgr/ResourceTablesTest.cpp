// The health tables' column models and the paged tabs over lists a test
// fills: paging, "Abnormal Only", the literal search, sorting in the page.
#include "ui/ParkingLot/Public/FilterTreeView/HealthFilterTreeViewEx.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncodeDeviceResourceModel.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncodeDeviceTabWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/PESResourceModel.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/SMSResourceModel.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StorageServerResourceModel.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StreamMediaServerTabWidget.h"

#include "ui_HealthMutiPageWidgetUi.h"

#include <CorvelGUIToolkit/MultiPageSecondarySortFilterModel.h>
#include <Datawick/ItemDataRoles.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Datawick;
using namespace ParkingLot;

// Every role of the row holds its own number as text ("r636"), so a cell
// shows which item role its column reads.
QStandardItem* Probe()
{
    // Display text is "r0" and each listed role holds "r" plus its own number, so a read tells
    // which item role a column forwards.
    auto* item = new QStandardItem(QStringLiteral("r0"));
    for (int role : {132, 137, 9, 636, 637, 639, 1131, 1132, 1133, 1134, 1135, 1136, 1137, 1141, 1142, 1143, 1144,
                     1145, 1146, 1147, 1148, 1149, 1150, 1151, 1152, 1153, 1154})
        item->setData(QStringLiteral("r%1").arg(role), role);
    return item;
}

QString Read(const QAbstractItemModel& model, int column, int role)
{
    const QVariant value = model.index(0, column).data(role);
    // "-" marks a role the column does not answer, which keeps it apart from an empty string.
    return value.isValid() ? value.toString() : QStringLiteral("-");
}

// A list of `rows` devices "dev00".. with serial numbers; the listed rows abnormal.
std::unique_ptr<QStandardItemModel> Devices(int rows, const std::vector<int>& abnormal)
{
    // Zero-padded names such as "dev07" make text order equal to row order. Abnormal rows get
    // "true" as exception flag and true as disk-abnormal; the others get an empty string and
    // false.
    auto list = std::make_unique<QStandardItemModel>();
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem(QStringLiteral("dev%1").arg(row, 2, 10, QLatin1Char('0')));
        item->setData(QStringLiteral("SN.%1").arg(row), RoleSerialNumber);
        const bool bad = std::find(abnormal.begin(), abnormal.end(), row) != abnormal.end();
        item->setData(bad ? QStringLiteral("true") : QString(), RoleExceptionFlag);
        item->setData(bad, RoleDiskAbnormal);
        list->appendRow(item);
    }
    return list;
}

QStringList Shown(CAbstractPhysicalResTabWidget& tab)
{
    QStringList names;
    // Reads the view's own model, so the names are what is left after paging, filtering and
    // sorting.
    const QAbstractItemModel* model = tab.GetTreeView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

QStringList Names(int first, int last)
{
    QStringList names;
    for (int row = first; row <= last; ++row)
        names << QStringLiteral("dev%1").arg(row, 2, 10, QLatin1Char('0'));
    return names;
}

void ChooseRowsPerPage(CAbstractPhysicalResTabWidget& tab, int rows)
{
    QComboBox* box = tab.GetItemPerPageComboBox();
    // Finds the choice whose data is the row count; data 0 is "adaptive".
    box->setCurrentIndex(box->findData(rows));
}

} // namespace

// Each column answers its item roles for display, icon, tool tip and sort; headers carry caption, alignment, width.
TEST(HealthColumns, EveryModelMapsItsColumns)
{
    // In display, icon, tip and sort, "-" means that role gives an invalid value for the column.
    struct Expect {
        const char* caption;
        int width;
        const char *display, *icon, *tip, *sort;
    };
    const struct {
        const char* name;
        std::function<CorvelGUIToolkit::CCombination_Model*()> make;
        std::vector<Expect> columns;
    } models[] = {
        {"devices",
         [] { return new CEncodeDeviceResourceModel(nullptr); },
         {{"Device Name", 120, "r0", "r132", "-", "r0"},
          {"Address/Domain", 160, "r636", "-", "r1148", "r637"},
          {"Device Serial No.", 280, "r639", "-", "-", "r639"},
          {"Net Status", 80, "-", "r1131", "r1132", "r1132"},
          {"HD Status", 80, "-", "r1134", "r1135", "r1133"}}},
        {"park event servers",
         [] { return new CPESResourceModel(nullptr); },
         {{"Alias", 100, "r0", "r132", "-", "r0"},
          {"IP Address", 100, "r636", "-", "-", "r637"},
          {"Command Port", 100, "r1151", "-", "r1152", "r1152"},
          {"Control Port", 100, "r1153", "-", "r1154", "r1154"},
          {"Net Status", 80, "-", "r1131", "r1132", "r1132"},
          {"CPU Load", 80, "-", "r1144", "r1145", "r1145"},
          {"RAM Usage", 80, "-", "r1146", "r1147", "r1147"}}},
        {"stream media servers",
         [] { return new CSMSResourceModel(nullptr); },
         {{"Alias", 100, "r0", "r132", "-", "r0"},
          {"IP Address", 100, "r636", "-", "-", "r637"},
          {"Total Streams", 90, "r1141", "-", "-", "r1141"},
          {"In Streams", 90, "r1142", "-", "-", "r1142"},
          {"Out Streams", 90, "r1143", "-", "-", "r1143"},
          {"Net Status", 80, "-", "r1131", "r1132", "r1132"},
          {"CPU Load", 80, "-", "r1144", "r1145", "r1145"},
          {"RAM Usage", 80, "-", "r1146", "r1147", "r1147"}}},
        {"central storage",
         [] { return new CStorageServerResourceModel(nullptr); },
         {{"Alias", 120, "r0", "r132", "-", "r0"},
          {"IP Address", 120, "r636", "-", "-", "r637"},
          {"Type", 140, "r1150", "-", "-", "r1150"},
          {"Net Status", 100, "-", "r1131", "r1132", "r1132"},
          {"Record Status", 120, "-", "r1136", "r1137", "r1137"}}},
    };
    QStandardItemModel list;
    list.appendRow(Probe());
    for (const auto& m : models) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<CorvelGUIToolkit::CCombination_Model> model(m.make());
        // The list holds one probe row, so every read below is row 0.
        model->AddModel(&list);
        ASSERT_EQ(static_cast<int>(m.columns.size()), model->columnCount());
        for (int column = 0; column < model->columnCount(); ++column) {
            SCOPED_TRACE(column);
            const Expect& e = m.columns[static_cast<std::size_t>(column)];
            EXPECT_EQ(QString::fromLatin1(e.caption), model->headerData(column, Qt::Horizontal).toString());
            EXPECT_EQ(int(Qt::AlignLeft | Qt::AlignVCenter),
                      model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
            EXPECT_EQ(e.width, model->headerData(column, Qt::Horizontal, RoleWidthHint).toInt());
            EXPECT_EQ(QString::fromLatin1(e.display), Read(*model, column, Qt::DisplayRole));
            EXPECT_EQ(QString::fromLatin1(e.icon), Read(*model, column, Qt::DecorationRole));
            EXPECT_EQ(QString::fromLatin1(e.tip), Read(*model, column, Qt::ToolTipRole));
            EXPECT_EQ(QString::fromLatin1(e.sort), Read(*model, column, RoleSortKey));
            // Every column of every model reads enabled state from role 137 and foreground from
            // role 9, whatever it shows.
            EXPECT_EQ(QStringLiteral("r137"), Read(*model, column, RoleItemEnabled));
            EXPECT_EQ(QStringLiteral("r9"), Read(*model, column, Qt::ForegroundRole));
            EXPECT_EQ(QStringLiteral("-"), Read(*model, column, RoleExceptionFlag)); // not a column's role
        }
    }
}

// A fresh tab: no rows, the type's title with 0, a total of 0 on page 1 of 1.
TEST(HealthTabs, FreshTab)
{
    // The device tab is type 1 and the stream media tab type 2. A title is the type's name with
    // the shown row count in parentheses.
    CEncodeDeviceTabWidget devices(nullptr);
    CStreamMediaServerTabWidget sms(QStringLiteral("Stream Media Server"), nullptr);
    EXPECT_EQ(QStringLiteral("Device(0)"), devices.GetTitleText());
    EXPECT_EQ(QStringLiteral("Stream Media Server(0)"), sms.GetTitleText());
    EXPECT_EQ(QStringLiteral("Stream Media Server"), sms.windowTitle());
    EXPECT_EQ(1, devices.GetResourceType());
    EXPECT_EQ(2, sms.GetResourceType());
    EXPECT_EQ(QStringLiteral("0"), devices.GetUi()->pSumLabel->text());
    EXPECT_EQ(QStringLiteral("/1"), devices.GetUi()->pPageLabel->text());
    EXPECT_EQ(5, devices.GetTreeView()->model()->columnCount());
    EXPECT_EQ(-1, devices.GetSiteID());
    QStringList choices;
    for (int i = 0; i < devices.GetItemPerPageComboBox()->count(); ++i)
        choices << devices.GetItemPerPageComboBox()->itemText(i) + "=" +
                       devices.GetItemPerPageComboBox()->itemData(i).toString();
    EXPECT_EQ(QStringList({"adaptive=0", "10=10", "20=20", "30=30", "50=50", "100=100"}), choices);
    // With no physical model, ShowSite only records the id and loads no rows.
    devices.ShowSite(1); // no physical model: nothing, the site remembered
    EXPECT_EQ(1, devices.GetSiteID());
    EXPECT_EQ(0, devices.GetTreeView()->model()->rowCount());
}

// Pages of unfiltered rows; both filters work inside the page and go with every page or size change.
TEST(HealthTabs, PagingAndFiltersWithinThePage)
{
    // 45 rows with 20 per page: page 1 holds dev00–dev19, page 2 dev20–dev39, page 3 dev40–dev44,
    // hence "/3". The abnormal rows 3, 22, 25 and 41 fall one, two and one to a page.
    auto list = Devices(45, {3, 22, 25, 41});
    CEncodeDeviceTabWidget tab(nullptr);
    tab.resize(900, 700);
    tab.GetColumnModel()->AddModel(list.get());
    tab.SetSourceModel(tab.GetColumnModel());
    auto* ui = tab.GetUi();

    ChooseRowsPerPage(tab, 20);
    EXPECT_EQ(Names(0, 19), Shown(tab));
    // The title counts rows shown on the page; the sum label counts every row.
    EXPECT_EQ(QStringLiteral("Device(20)"), ui->pLabelTitle->text());
    EXPECT_EQ(QStringLiteral("45"), ui->pSumLabel->text());
    EXPECT_EQ(QStringLiteral("/3"), ui->pPageLabel->text());

    QTest::mouseClick(ui->pNextBtn, Qt::LeftButton);
    EXPECT_EQ(2, tab.GetCurrentPage());
    EXPECT_EQ(Names(20, 39), Shown(tab));

    // Abnormal Only filters the current page only, so page 2 (rows 20–39) keeps dev22 and dev25.
    QTest::mouseClick(ui->pChkAbnOnly, Qt::LeftButton);
    EXPECT_EQ(QStringList({"dev22", "dev25"}), Shown(tab));
    EXPECT_EQ(QStringLiteral("Device(2)"), ui->pLabelTitle->text());
    EXPECT_EQ(QStringLiteral("45"), ui->pSumLabel->text()); // pages still count every row

    // The search adds to "Abnormal Only", trimmed and literal.
    ui->pSearchEdit->setText(QStringLiteral("  DEV25 "));
    EXPECT_EQ(QStringList({"dev25"}), Shown(tab));
    // After filtering, the first remaining row becomes current.
    EXPECT_EQ(0, tab.GetTreeView()->currentIndex().row());
    // The match ignores case and also reads serial numbers: "sn.2" hits SN.22 and SN.25. "SN*2" is
    // taken literally, not as a wildcard, so nothing matches.
    ui->pSearchEdit->setText(QStringLiteral("sn.2"));
    EXPECT_EQ(QStringList({"dev22", "dev25"}), Shown(tab));
    ui->pSearchEdit->setText(QStringLiteral("SN*2"));
    EXPECT_EQ(QStringList(), Shown(tab));

    // The next page drops both filters.
    QTest::mouseClick(ui->pNextBtn, Qt::LeftButton);
    EXPECT_FALSE(ui->pChkAbnOnly->isChecked());
    EXPECT_EQ(QString(), ui->pSearchEdit->text());
    EXPECT_EQ(Names(40, 44), Shown(tab));

    // So does a size change, which goes back to page 1.
    QTest::mouseClick(ui->pChkAbnOnly, Qt::LeftButton);
    EXPECT_EQ(QStringList({"dev41"}), Shown(tab));
    // Ten rows per page gives 45/10 rounded up = 5 pages. A size change returns to page 1 and
    // clears the check box.
    ChooseRowsPerPage(tab, 10);
    EXPECT_FALSE(ui->pChkAbnOnly->isChecked());
    EXPECT_EQ(Names(0, 9), Shown(tab));
    EXPECT_EQ(QStringLiteral("/5"), ui->pPageLabel->text());

    // A row added later inside the window shows; the total follows only a new attach.
    list->insertRow(0, new QStandardItem(QStringLiteral("dev-new")));
    // The insert shifts the window to dev-new plus dev00–dev08. The sum label keeps 45 because the
    // total is taken when the list is attached.
    EXPECT_EQ(QStringList({"dev-new"}) + Names(0, 8), Shown(tab));
    EXPECT_EQ(QStringLiteral("45"), ui->pSumLabel->text());

    // A flag that turns on shows under "Abnormal Only".
    QTest::mouseClick(ui->pChkAbnOnly, Qt::LeftButton);
    EXPECT_EQ(QStringList({"dev03"}), Shown(tab));
    // After the insert, row 5 is dev04, so setting its flag adds it to the filtered page at once.
    list->item(5)->setData(QStringLiteral("true"), RoleExceptionFlag);
    EXPECT_EQ(QStringList({"dev03", "dev04"}), Shown(tab));
    lwtest::SaveScreenshot(&tab, QStringLiteral("HealthTabs_AbnormalOnlyPage1"));

    // Clearing empties the title and resets the sum and the check box.
    tab.Clear();
    EXPECT_EQ(QString(), ui->pLabelTitle->text());
    EXPECT_EQ(QStringLiteral("0"), ui->pSumLabel->text());
    EXPECT_FALSE(ui->pChkAbnOnly->isChecked());
    EXPECT_EQ(1, tab.GetPagingProxy()->rowCount());
}

// Sorting reorders only the page, by each column's sort key (numbers as text, a healthy disk first).
TEST(HealthTabs, SortsWithinThePage)
{
    auto list = Devices(30, {2, 5});
    CEncodeDeviceTabWidget tab(nullptr);
    tab.GetColumnModel()->AddModel(list.get());
    tab.SetSourceModel(tab.GetColumnModel());
    ChooseRowsPerPage(tab, 10);
    QTest::mouseClick(tab.GetUi()->pNextBtn, Qt::LeftButton);
    // Descending on the name column reorders page 2 (dev10–dev19) only.
    tab.GetTreeView()->header()->setSortIndicator(0, Qt::DescendingOrder);
    EXPECT_EQ(QStringList({"dev19", "dev18", "dev17", "dev16", "dev15", "dev14", "dev13", "dev12", "dev11", "dev10"}),
              Shown(tab));
    // Going home keeps the sort, so page 1 descending starts at dev09.
    QTest::mouseClick(tab.GetUi()->pHomePageBtn, Qt::LeftButton); // the order holds on the next page
    EXPECT_EQ(QStringLiteral("dev09"), Shown(tab).front());
    // Ascending on HD Status puts the two abnormal disks, dev02 and dev05, last on page 1. Their
    // order between them is not checked, hence the sort before comparing.
    tab.GetTreeView()->header()->setSortIndicator(4, Qt::AscendingOrder); // "HD Status"
    QStringList last = Shown(tab).mid(8);
    last.sort();
    EXPECT_EQ(QStringList({"dev02", "dev05"}), last);

    // Stream counts sort as text: ten before nine.
    QStandardItemModel servers;
    // Stream totals are stored as text, so ascending order is "10" < "2" < "9".
    for (const char* total : {"9", "10", "2"}) {
        auto* item = new QStandardItem(QStringLiteral("sms%1").arg(total));
        item->setData(QString::fromLatin1(total), RoleTotalStreams);
        servers.appendRow(item);
    }
    CStreamMediaServerTabWidget sms(QStringLiteral("Stream Media Server"), nullptr);
    sms.GetColumnModel()->AddModel(&servers);
    sms.SetSourceModel(sms.GetColumnModel());
    ChooseRowsPerPage(sms, 10);
    sms.GetTreeView()->header()->setSortIndicator(2, Qt::AscendingOrder);
    EXPECT_EQ(QStringList({"sms10", "sms2", "sms9"}), Shown(sms));
}

// With "adaptive" a resize returns the table to page 1; with a fixed size it changes nothing.
TEST(HealthTabs, AdaptiveResizeReturnsToPageOne)
{
    // 60 healthy rows, enough for a second page at any fitted size the check below allows.
    auto list = Devices(60, {});
    CEncodeDeviceTabWidget tab(nullptr);
    tab.GetColumnModel()->AddModel(list.get());
    tab.SetSourceModel(tab.GetColumnModel());
    tab.resize(700, 400);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    // Choosing another entry first makes the switch to adaptive (index 0) a real change of the
    // current index.
    tab.GetItemPerPageComboBox()->setCurrentIndex(1);
    tab.GetItemPerPageComboBox()->setCurrentIndex(0); // adaptive
    // In adaptive mode the rows per page follow the view's height.
    const int fitted = tab.GetTreeView()->GetItemsPerPage();
    ASSERT_GE(fitted, 1);
    QTest::mouseClick(tab.GetUi()->pNextBtn, Qt::LeftButton);
    ASSERT_EQ(2, tab.GetCurrentPage());
    // A taller window fits more rows and sends the table back to page 1. The wait lets the resize
    // be handled by the event loop.
    tab.resize(700, 520);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return tab.GetCurrentPage() == 1; }));
    EXPECT_EQ(1u, tab.GetShownPage());
    EXPECT_GT(tab.GetTreeView()->GetItemsPerPage(), fitted);

    ChooseRowsPerPage(tab, 20);
    QTest::mouseClick(tab.GetUi()->pNextBtn, Qt::LeftButton);
    ASSERT_EQ(2, tab.GetCurrentPage());
    // With a fixed 20 rows, shrinking the window keeps page 2 and its rows dev20–dev39.
    tab.resize(700, 300);
    lwtest::ProcessQtEvents(20);
    EXPECT_EQ(2, tab.GetCurrentPage());
    EXPECT_EQ(Names(20, 39), Shown(tab));
    lwtest::SaveScreenshot(&tab, QStringLiteral("HealthTabs_Page2Of20"));
}

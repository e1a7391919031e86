// The real-time plate list and its tiles, offscreen with the skin loaded:
// the tiles' looks, selection and double clicks, the list's bound of 29
// records over 21 placeholders, its orders and look-ups, its visible rows,
// the selection announced once, the detail dialog and the mouse relays.

#include "Platescope/ui/LPRRealTime/LPRRealTimeWidget.h"
#include "Platescope/ui/LPRRealTime/LPRTableWidget.h"
#include "Platescope/ui/LPRRealTime/SingleLPRPic.h"
#include "Platescope/ui/LPRRealTime/SingleLicensePlateWidget.h"

#include <CorvelGUIToolkit/HighLightWidget.h>
#include <Plinth/TimeUtil.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platescope::CLPRRealTimeWidget;
using Platescope::CSingleLicensePlateWidget;
using Tile = CSingleLicensePlateWidget;

// Each record's capture time is this plus its number, so Record(1) carries kCapture + 1, which the
// first tile test formats and compares.
constexpr std::int64_t kCapture = 1714566896; // 2024-05-01 12:34:56 UTC

// Builds the record numbered n: id "LPR-n" and plate "LW " followed by 4700 + n, so Record(1)
// gives "LPR-1" and "LW 4701", captured at kCapture + n on camera 3 unless another camera is
// given.
LPRRealTimeData Record(int n, int cameraId = 3)
{
    LPRRealTimeData record;
    record.lprData = LPRDataStruct("LPR-" + std::to_string(n), "LW " + std::to_string(4700 + n), 1, 8, 4, 41,
                                   kCapture + n, cameraId);
    return record;
}

// These helpers reach the tile's inner widgets by object name, so renaming those children makes
// the helpers return nullptr and the tests crash on it.
QLabel* PlateLabel(const Tile* tile)
{
    return tile->findChild<QLabel*>(QStringLiteral("m_pLblPlate"));
}
QLabel* TimeLabel(const Tile* tile)
{
    return tile->findChild<QLabel*>(QStringLiteral("m_pLblBottomTime"));
}
CorvelGUIToolkit::CHighLightWidget* Strip(const Tile* tile)
{
    return tile->findChild<CorvelGUIToolkit::CHighLightWidget*>(QStringLiteral("m_pHighLightWidget"));
}

// Every tile test needs the skin loaded; the ASSERT in SetUp stops the test when loading fails.
class PlateTileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lwtest::LoadSkin()); }
};

// A tile that fits its plate shows plate and formatted time as they are, with no tool tips, and
// keeps its tool button and highlight strip hidden until something asks for them.
TEST_F(PlateTileTest, ARecordTileShowsItsPlateAndTimeAsPlainText)
{
    Tile tile(Record(1));
    EXPECT_EQ(QSize(150, 48), tile.size());
    EXPECT_TRUE(tile.HasLPRData());
    EXPECT_EQ("LW 4701", PlateLabel(&tile)->text());
    EXPECT_EQ(QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(kCapture + 1)), TimeLabel(&tile)->text());
    EXPECT_EQ("", PlateLabel(&tile)->toolTip());
    EXPECT_EQ("", TimeLabel(&tile)->toolTip());
    EXPECT_EQ("LPR-1", tile.GetPlateID());
    EXPECT_EQ(3u, tile.GetCameraID());
    EXPECT_EQ("m_pSingleLicensePlateWidget_NotSelected", tile.objectName());
    // isVisibleTo relative to the tile checks the child's own hidden state without the tile ever
    // being shown.
    EXPECT_FALSE(tile.findChild<QWidget*>(QStringLiteral("toolButton"))->isVisibleTo(&tile));
    EXPECT_FALSE(Strip(&tile)->isVisibleTo(&tile));

    // A peer's plate that looks like markup, too long for the tile: cut,
    // whole in the tool tip, and plain in both.
    LPRRealTimeData markup = Record(2);
    markup.lprData.plateNumber = "<b>LW</b> 4711 <i>Extra Long Plate</i>";
    Tile odd(markup);
    QLabel* plate = PlateLabel(&odd);
    EXPECT_EQ(Qt::PlainText, plate->textFormat());
    // The trailing U+2026 ellipsis is the sign that the label cut the text to fit.
    EXPECT_TRUE(plate->text().endsWith(QChar(0x2026))) << plate->text().toStdString();
    // Parsing the tip as HTML and getting the raw markup back as plain text shows the markup was
    // escaped into the tip, not rendered.
    QTextDocument tip;
    tip.setHtml(plate->toolTip());
    EXPECT_EQ(QString::fromStdString(markup.lprData.plateNumber), tip.toPlainText());
}

// The object name picks the skin's look and the inline sheets colour the labels; state 1 looks the
// same whether or not the tile is newest, while states 0 and 2 share a look in which only the
// newest is brighter.
TEST_F(PlateTileTest, EachStateAndNewestHasItsObjectNameAndLabelSheets)
{
    struct Case {
        bool newest;
        int state;
        const char* name;
        const char* plate;
        const char* time;
    };
    const Case cases[] = {
        {true, 0, "m_pSingleLicensePlateWidget_NotSelected", "color: #0ddaff; height: 20px; font: 17px;", "color: #4a9bad"},
        {true, 1, "m_pSingleLicensePlateWidget_Selected", "color: #FFFFFF;height: 20px;font: 17px;", "color: #888888"},
        {true, 2, "m_pSingleLicensePlateWidget_SelectedAndNoFocused", "color: #0ddaff; height: 20px; font: 17px;",
         "color: #4a9bad"},
        {false, 0, "m_pSingleLicensePlateWidget_NotSelected", "color: #b3b3b3; height: 20px; font: 17px;",
         "color: #888888"},
        {false, 1, "m_pSingleLicensePlateWidget_Selected", "color: #FFFFFF;height: 20px;font: 17px;", "color: #888888"},
        {false, 2, "m_pSingleLicensePlateWidget_SelectedAndNoFocused", "color: #b3b3b3; height: 20px; font: 17px;",
         "color: #888888"},
    };
    // A fresh tile per case, so no earlier style carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "newest " << c.newest << " state " << c.state);
        Tile tile(Record(1));
        tile.SetLatest(c.newest);
        tile.UpdateStyle(c.state);
        EXPECT_EQ(c.name, tile.objectName());
        EXPECT_EQ(c.plate, PlateLabel(&tile)->styleSheet());
        EXPECT_EQ(c.time, TimeLabel(&tile)->styleSheet());
    }

    // Newest restyles by the selected flag alone, never to state 2.
    Tile tile(Record(1));
    // SetSelected without focus lands in state 2, as the next line checks.
    tile.SetSelected(true); // not shown: no focus
    ASSERT_EQ("m_pSingleLicensePlateWidget_SelectedAndNoFocused", tile.objectName());
    // Making it newest then restyles from the selected flag, giving state 1 even without focus.
    tile.SetLatest(true);
    EXPECT_EQ("m_pSingleLicensePlateWidget_Selected", tile.objectName());
    EXPECT_EQ("color: #FFFFFF;height: 20px;font: 17px;", PlateLabel(&tile)->styleSheet());
}

// A tile from a default record is a placeholder: its own object name and background sheet, empty
// labels, deaf to selection, yet its double click still goes out.
TEST_F(PlateTileTest, APlaceholderNeverSelectsItselfButStillAsksForDetails)
{
    Tile placeholder{LPRRealTimeData()};
    placeholder.show();
    // The window must be exposed for QTest's mouse events to reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&placeholder));
    EXPECT_FALSE(placeholder.HasLPRData());
    EXPECT_EQ("SingleLicensePlate", placeholder.objectName());
    const QString sheet = placeholder.styleSheet();
    EXPECT_EQ(
        "QFrame#SingleLicensePlate{border-image: url(:/Tessel/MainView/Images/Platescope/bg_lpr_nor.png);}", sheet);
    EXPECT_EQ("", PlateLabel(&placeholder)->text());
    EXPECT_EQ("", TimeLabel(&placeholder)->text());

    QSignalSpy selected(&placeholder, &Tile::SignalPlateSelected);
    QSignalSpy clicked(&placeholder, &Tile::SignalPlateClicked);
    QTest::mouseClick(&placeholder, Qt::LeftButton);
    EXPECT_EQ(0, selected.count());
    EXPECT_FALSE(placeholder.IsSelected());
    EXPECT_EQ("SingleLicensePlate", placeholder.objectName());
    EXPECT_EQ(sheet, placeholder.styleSheet());

    // Sent by hand and synchronously so the accepted flag can be read straight after; an accepted
    // event does not travel on to the parent.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&placeholder, &dbl);
    EXPECT_EQ(1, clicked.count());
    EXPECT_TRUE(dbl.isAccepted()); // consumed
}

// Only a record whose camera, id and time are all unset counts as empty; each other row sets
// exactly one field.
TEST_F(PlateTileTest, ARecordHoldsDataUnlessTimeIdAndCameraAreAllUnset)
{
    struct Case {
        int cameraId;
        const char* recordId;
        std::int64_t time;
        bool holds;
    };
    const Case cases[] = {
        {-1, "", -1, false},
        {5, "", -1, true}, // a camera id alone
        {-1, "LPR-9", -1, true},
        {-1, "", 0, true},
        {-1, "", std::int64_t{0xFFFFFFFF}, true}, // -1 in the low 32 bits only
    };
    for (const Case& c : cases) {
        LPRRealTimeData record;
        record.lprData.cameraID = c.cameraId;
        record.lprData.recordID = c.recordId;
        record.lprData.captureTime = c.time;
        Tile tile(record);
        EXPECT_EQ(c.holds, tile.HasLPRData()) << c.cameraId << " " << c.recordId << " " << c.time;
        // The object name tells the two kinds apart: placeholders get the frame name, record tiles
        // start unselected.
        EXPECT_EQ(c.holds ? "m_pSingleLicensePlateWidget_NotSelected" : "SingleLicensePlate", tile.objectName());
    }
}

// Selection always announces itself once; focus decides only which selected look is used, and
// deselecting announces nothing.
TEST_F(PlateTileTest, SelectingTakesTheFocusOrShowsTheUnfocusedLook)
{
    // Not in an active window: no focus.
    Tile hidden(Record(1));
    QSignalSpy hiddenSelected(&hidden, &Tile::SignalPlateSelected);
    hidden.SetSelected(true);
    EXPECT_EQ(1, hiddenSelected.count());
    EXPECT_TRUE(hidden.IsSelected());
    EXPECT_EQ("m_pSingleLicensePlateWidget_SelectedAndNoFocused", hidden.objectName());

    Tile shown(Record(2));
    shown.show();
    shown.activateWindow();
    // Focus can only be taken in the active window, which the Selected look depends on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
    QSignalSpy selected(&shown, &Tile::SignalPlateSelected);
    QTest::mouseClick(&shown, Qt::LeftButton);
    EXPECT_EQ(1, selected.count());
    EXPECT_TRUE(shown.hasFocus());
    EXPECT_EQ("m_pSingleLicensePlateWidget_Selected", shown.objectName());

    shown.SetSelected(false);
    EXPECT_EQ("m_pSingleLicensePlateWidget_NotSelected", shown.objectName());
    // Still 1: deselecting emits no SignalPlateSelected.
    EXPECT_EQ(1, selected.count());
}

// An empty name with an empty colour adds nothing, so the strip stays hidden and empty; a named
// entry shows the strip with that name.
TEST_F(PlateTileTest, AHighLightNeedsANameOrAColour)
{
    Tile tile(Record(1));
    tile.AddHighLight(QString(), QString());
    EXPECT_FALSE(Strip(&tile)->isVisibleTo(&tile));
    EXPECT_EQ(0, Strip(&tile)->Count());

    tile.AddHighLight(QStringLiteral("Blocklist"), QStringLiteral("#e53935"));
    EXPECT_TRUE(Strip(&tile)->isVisibleTo(&tile));
    EXPECT_EQ(QStringList{"Blocklist"}, Strip(&tile)->Names());
}

// SignalPlateSet fires on each call, even when the address repeats, and GetLPRData hands back the
// stored address with the rest of the record.
TEST_F(PlateTileTest, SettingThePictureAddressAlwaysAnnouncesIt)
{
    Tile tile(Record(1));
    std::vector<std::string> set;
    QObject::connect(&tile, &Tile::SignalPlateSet, [&set](const std::string& url) { set.push_back(url); });
    tile.SetPicUrl("http://2/pictures/vehicle/LPR-1.jpg");
    tile.SetPicUrl("http://2/pictures/vehicle/LPR-1.jpg");
    EXPECT_EQ(std::vector<std::string>(2, "http://2/pictures/vehicle/LPR-1.jpg"), set);
    LPRRealTimeData out;
    tile.GetLPRData(out);
    EXPECT_EQ("http://2/pictures/vehicle/LPR-1.jpg", out.pictureURL);
    EXPECT_EQ("LPR-1", out.lprData.recordID);
}

class PlateListTest : public ::testing::Test {
protected:
    // A new list per test; it stays hidden until Show is called.
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        list = std::make_unique<CLPRRealTimeWidget>();
    }

    // The list on screen, in the active window.
    void Show(int height = 6 * 48)
    {
        // The default height 6 * 48 = 288 fits six 48-pixel rows; the window must be active for
        // clicks to take focus.
        list->resize(150, height);
        list->show();
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    }

    Platescope::CLPRTableWidget* Table() const { return list->GetTableWidget(); }
    // The tile sits in column 0 of each row; nullptr if the cell holds no tile.
    Tile* At(int row) const { return qobject_cast<Tile*>(Table()->cellWidget(row, 0)); }

    // Inclusive and oldest first, so `to` ends on top as the newest.
    void Add(int from, int to)
    {
        for (int n = from; n <= to; ++n)
            list->AddLPRData(Record(n));
    }

    // The ids in GetAllLPRData's order, which puts the newest first.
    QStringList Ids() const
    {
        QStringList ids;
        std::vector<LPRRealTimeData> all;
        list->GetAllLPRData(all);
        for (const LPRRealTimeData& record : all)
            ids << QString::fromStdString(record.lprData.recordID);
        return ids;
    }

    // GetPlateWidgets yields only record tiles, so this counts the records flagged newest; the
    // list keeps this count at 1.
    int Newest() const
    {
        int count = 0;
        QVector<Tile*> tiles;
        list->GetPlateWidgets(tiles);
        for (const Tile* tile : tiles)
            count += tile->IsLatest() ? 1 : 0;
        return count;
    }

    std::unique_ptr<CLPRRealTimeWidget> list;
};

// A fresh list is a fixed 150 pixels wide and holds 21 placeholder rows of 48 pixels, with no
// scroll bar and no item selection of the table's own.
TEST_F(PlateListTest, ANewListHoldsOnlyPlaceholders)
{
    EXPECT_EQ(150, list->minimumWidth());
    EXPECT_EQ(150, list->maximumWidth());
    ASSERT_EQ(21, Table()->rowCount());
    for (int row = 0; row < 21; ++row) {
        ASSERT_NE(nullptr, At(row));
        EXPECT_FALSE(At(row)->HasLPRData());
        EXPECT_EQ(48, Table()->rowHeight(row));
    }
    EXPECT_EQ(150, Table()->columnWidth(0));
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, Table()->verticalScrollBarPolicy());
    EXPECT_EQ(QAbstractItemView::NoSelection, Table()->selectionMode());
    // With no records, GetAllLPRData leaves the passed vector at its one element, while
    // GetPlateWidgets below empties its vector.
    std::vector<LPRRealTimeData> out(1);
    list->GetAllLPRData(out);
    EXPECT_EQ(1u, out.size());
    QVector<Tile*> tiles{nullptr};
    list->GetPlateWidgets(tiles);
    EXPECT_TRUE(tiles.isEmpty());
}

TEST_F(PlateListTest, AHiddenListMakesItsPlaceholdersWhenItFirstShows)
{
    // As a live pane's list waits hidden until the pane shows plates.
    EXPECT_TRUE(list->findChildren<Tile*>().isEmpty());
    // A look-up by id makes no placeholders; only showing does.
    EXPECT_EQ(nullptr, list->GetPlateWidgetByID("LPR-1"));
    EXPECT_TRUE(list->findChildren<Tile*>().isEmpty());
    Show();
    EXPECT_EQ(21, list->findChildren<Tile*>().size());
    EXPECT_EQ(21, Table()->rowCount());
    // At 288 pixels, rows 0 to 6 show: 288 / 48 = 6 whole rows plus one.
    EXPECT_FALSE(Table()->isRowHidden(6));
    EXPECT_TRUE(Table()->isRowHidden(7)) << "rows past the list's height stay hidden";
}

// Records plus 21 placeholders make the row count, so 29 records give 50 rows; each further record
// drops the oldest and the count stays 50.
TEST_F(PlateListTest, ItKeepsTheNewest29RecordsWithOneNewestOnTop)
{
    for (int n = 1; n <= 31; ++n) {
        list->AddLPRData(Record(n));
        ASSERT_EQ(1, Newest()) << n;
        ASSERT_TRUE(At(0)->IsLatest()) << n;
        ASSERT_EQ(QString("LPR-%1").arg(n), At(0)->GetPlateID());
        if (n == 29) {
            EXPECT_EQ(50, Table()->rowCount());
        }
    }
    EXPECT_EQ(50, Table()->rowCount());
    QVector<Tile*> tiles;
    list->GetPlateWidgets(tiles);
    ASSERT_EQ(29, tiles.size());
    // GetPlateWidgets runs oldest first; with 31 added, LPR-1 and LPR-2 have been dropped.
    EXPECT_EQ("LPR-3", tiles.front()->GetPlateID());
    EXPECT_EQ("LPR-31", tiles.back()->GetPlateID());
    // The oldest kept sits just above the placeholders.
    EXPECT_EQ("LPR-3", At(28)->GetPlateID());
    // Rows 29 to 49 are the 21 placeholders.
    for (int row = 29; row < 50; ++row)
        EXPECT_FALSE(At(row)->HasLPRData()) << row;
    EXPECT_EQ(nullptr, list->GetPlateWidgetByID("LPR-1"));
    EXPECT_EQ(nullptr, list->GetPlateWidgetByID("LPR-2"));
    EXPECT_EQ(At(28), list->GetPlateWidgetByID("LPR-3"));
}

TEST_F(PlateListTest, ClearingLeavesThePlaceholdersAndAnOpenDialog)
{
    Show();
    Add(1, 5);
    // Row 1 is the second newest of five, LPR-4.
    QTest::mouseDClick(At(1), Qt::LeftButton);
    lwtest::ProcessQtEvents();
    ASSERT_NE(nullptr, list->GetDetailDialog());
    ASSERT_TRUE(list->GetDetailDialog()->isVisible());

    list->ClearLPRData();
    // Clearing goes back to the bare 21 placeholders without closing the dialog.
    EXPECT_EQ(21, Table()->rowCount());
    EXPECT_TRUE(Ids().isEmpty());
    EXPECT_TRUE(list->GetDetailDialog()->isVisible());

    list->AddLPRData(Record(6));
    QVector<Tile*> tiles;
    list->GetPlateWidgets(tiles);
    ASSERT_EQ(1, tiles.size());
    EXPECT_EQ(At(0), tiles.front());
    EXPECT_TRUE(tiles.front()->IsLatest());
    EXPECT_EQ(QStringList{"LPR-6"}, Ids());
    // One record plus 21 placeholders.
    EXPECT_EQ(22, Table()->rowCount());
}

TEST_F(PlateListTest, RecordsComeNewestFirstAndTilesOldestFirst)
{
    Add(1, 3);
    LPRRealTimeData cameraOnly; // no record id, yet it holds data
    cameraOnly.lprData.cameraID = 8;
    // With no id but a camera set, it counts as a record and goes on top.
    list->AddLPRData(cameraOnly);
    std::vector<LPRRealTimeData> all;
    list->GetAllLPRData(all);
    ASSERT_EQ(4u, all.size());
    EXPECT_EQ(8, all[0].lprData.cameraID);
    EXPECT_EQ((QStringList{"", "LPR-3", "LPR-2", "LPR-1"}), Ids());

    QVector<Tile*> tiles;
    list->GetPlateWidgets(tiles);
    ASSERT_EQ(4, tiles.size());
    EXPECT_EQ("LPR-1", tiles[0]->GetPlateID());
    EXPECT_EQ("LPR-3", tiles[2]->GetPlateID());
    // The last tile, oldest first, is the newest, which is row 0.
    EXPECT_EQ(tiles[3], At(0));

    // An empty id finds the first tile from the top without one.
    EXPECT_EQ(At(0), list->GetPlateWidgetByID(""));
    list->ClearLPRData();
    Add(1, 2);
    // Rows 0 and 1 hold LPR-2 and LPR-1, so the first empty id from the top is the placeholder in
    // row 2.
    EXPECT_EQ(At(2), list->GetPlateWidgetByID(""));
    EXPECT_FALSE(list->GetPlateWidgetByID("")->HasLPRData());
    EXPECT_EQ(nullptr, list->GetPlateWidgetByID("LPR-77"));
}

TEST_F(PlateListTest, OnlyTheRowsThatFitAreShown)
{
    Add(1, 3);
    const struct {
        int height;
        int shown;
    } cases[] = {{226, 5}, {144, 4}, {191, 4}, {192, 5}, {480, 11}, {2000, 24}};
    for (const auto& c : cases) {
        // The list is never shown here, so the resize event is sent by hand to apply the row rule
        // at once.
        list->resize(150, c.height);
        QResizeEvent resize(list->size(), QSize());
        QCoreApplication::sendEvent(list.get(), &resize);
        for (int row = 0; row < Table()->rowCount(); ++row)
            ASSERT_EQ(row >= c.shown, Table()->isRowHidden(row)) << "height " << c.height << " row " << row;
    }
    // An addition keeps the rule for the rows it moves.
    list->resize(150, 23 * 48 + 47);
    QResizeEvent resize(list->size(), QSize());
    QCoreApplication::sendEvent(list.get(), &resize);
    // The addition makes 25 rows and shifts each down one; the new row 24 must stay hidden.
    list->AddLPRData(Record(4));
    EXPECT_FALSE(Table()->isRowHidden(23));
    EXPECT_TRUE(Table()->isRowHidden(24));
}

// Each newly selected tile announces its camera through the list, and the list keeps at most one
// tile selected.
TEST_F(PlateListTest, APressSelectsATileOnceAndAnnouncesItsCamera)
{
    Show();
    list->AddLPRData(Record(1, 11));
    list->AddLPRData(Record(2, 12));
    QSignalSpy announced(list.get(), &CLPRRealTimeWidget::SignalPlateSelected);
    // Newest on top: the second record is row 0, the first is row 1.
    Tile* second = At(0);
    Tile* first = At(1);

    QTest::mouseClick(first, Qt::LeftButton);
    lwtest::ProcessQtEvents();
    ASSERT_EQ(1, announced.count());
    // The signal's first argument carries camera 11 of the first record.
    EXPECT_EQ(11u, announced.at(0).at(0).value<tessel::ID>());
    EXPECT_EQ("m_pSingleLicensePlateWidget_Selected", first->objectName());

    // The selected tile again: nothing more.
    QTest::mouseClick(first, Qt::LeftButton);
    lwtest::ProcessQtEvents();
    EXPECT_EQ(1, announced.count());

    QTest::mouseClick(second, Qt::LeftButton);
    lwtest::ProcessQtEvents();
    ASSERT_EQ(2, announced.count());
    EXPECT_EQ(12u, announced.at(1).at(0).value<tessel::ID>());
    EXPECT_FALSE(first->IsSelected());
    EXPECT_EQ("m_pSingleLicensePlateWidget_NotSelected", first->objectName());
    EXPECT_TRUE(second->IsSelected());

    // A placeholder selects nothing; a dropped selected tile leaves nothing
    // behind that a later selection could stumble over.
    QTest::mouseClick(At(2), Qt::LeftButton);
    lwtest::ProcessQtEvents();
    EXPECT_EQ(2, announced.count());
    // 31 records in all, so LPR-2, the selected tile, is dropped along with LPR-1.
    Add(3, 31);
    lwtest::ProcessQtEvents();
    EXPECT_EQ(nullptr, list->GetPlateWidgetByID("LPR-2"));
    // Row 0 is now LPR-31.
    QTest::mouseClick(At(0), Qt::LeftButton);
    lwtest::ProcessQtEvents();
    ASSERT_EQ(3, announced.count());
    EXPECT_TRUE(At(0)->IsSelected());
}

// The list makes its detail dialog only for a record's double click, keeps reusing that one
// non-modal dialog, and hides it with itself.
TEST_F(PlateListTest, ADoubleClickOpensTheDialogForRecordsOnlyAndHidingTheListHidesIt)
{
    Show();
    Add(1, 2);
    // Row 2 is the first placeholder, and its double click creates no dialog.
    QTest::mouseDClick(At(2), Qt::LeftButton); // a placeholder
    lwtest::ProcessQtEvents();
    EXPECT_EQ(nullptr, list->GetDetailDialog());

    // Row 1 is LPR-1, so the dialog shows "LW 4701".
    QTest::mouseDClick(At(1), Qt::LeftButton);
    lwtest::ProcessQtEvents();
    Platescope::CSingleLPRPic* dialog = list->GetDetailDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ("LW 4701", dialog->findChild<QLabel*>(QStringLiteral("m_pPlateNum"))->text());

    // One dialog per list, reused.
    QTest::mouseDClick(At(0), Qt::LeftButton);
    lwtest::ProcessQtEvents();
    EXPECT_EQ(dialog, list->GetDetailDialog());
    EXPECT_EQ("LW 4702", dialog->findChild<QLabel*>(QStringLiteral("m_pPlateNum"))->text());

    list->hide();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PlateListTest, TheTilesMouseEventsReachTheListsRelays)
{
    Show();
    Add(1, 1);
    // What each relay passed on.
    QList<QEvent::Type> press, release, move, dbl;
    // Returns a slot that appends to the given list, so each relay fills its own list.
    const auto record = [](QList<QEvent::Type>& into) {
        return [&into](QMouseEvent* event) { into << event->type(); };
    };
    QObject::connect(list.get(), &CLPRRealTimeWidget::SignalMousePressEvent, record(press));
    QObject::connect(list.get(), &CLPRRealTimeWidget::SignalMouseReleaseEvent, record(release));
    QObject::connect(list.get(), &CLPRRealTimeWidget::SignalMouseMoveEvent, record(move));
    QObject::connect(list.get(), &CLPRRealTimeWidget::SignalMouseDoubleClickEvent, record(dbl));
    std::vector<std::string> set;
    QObject::connect(list.get(), &CLPRRealTimeWidget::SignalPlateSet,
                     [&set](const std::string& url) { set.push_back(url); });

    // One record: row 0 is its tile, row 1 a placeholder.
    for (Tile* tile : {At(0), At(1)}) { // a record tile and a placeholder
        press.clear();
        release.clear();
        // On the plate label inside the tile: it goes up through the tile.
        QLabel* label = PlateLabel(tile);
        // The label does not keep the press, so it reaches the tile and then the list's relay.
        QTest::mousePress(label, Qt::LeftButton);
        QTest::mouseRelease(label, Qt::LeftButton);
        EXPECT_EQ(QList<QEvent::Type>{QEvent::MouseButtonPress}, press);
        EXPECT_EQ(QList<QEvent::Type>{QEvent::MouseButtonRelease}, release);
        QMouseEvent moved(QEvent::MouseMove, QPointF(30, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // Sent straight to the tile, so each tile yields one move.
        QCoreApplication::sendEvent(tile, &moved);
    }
    EXPECT_EQ((QList<QEvent::Type>{QEvent::MouseMove, QEvent::MouseMove}), move);

    // The tiles consume double clicks; one beside them reaches the relay.
    QTest::mouseDClick(At(0), Qt::LeftButton);
    EXPECT_TRUE(dbl.isEmpty());
    // Sent to the table's viewport rather than to a tile, so no tile can consume it.
    QMouseEvent beside(QEvent::MouseButtonDblClick, QPointF(75, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Table()->viewport(), &beside);
    EXPECT_EQ(QList<QEvent::Type>{QEvent::MouseButtonDblClick}, dbl);

    // The tile's SignalPlateSet reaches the list's relay.
    At(0)->SetPicUrl("http://2/pictures/vehicle/LPR-1.jpg");
    EXPECT_EQ(std::vector<std::string>{"http://2/pictures/vehicle/LPR-1.jpg"}, set);
    lwtest::ProcessQtEvents();
}

// The list as the plug-in's page shows it, in the page's frame.
class PlateListLookTest : public PlateListTest {
protected:
    void SetUp() override
    {
        // The list sits in a frame named as the plug-in's page, laid out with no margins.
        ASSERT_TRUE(lwtest::LoadSkin());
        page.setObjectName(QStringLiteral("LPRWidgetUI"));
        auto* layout = new QGridLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
        list = std::make_unique<CLPRRealTimeWidget>(&page);
        layout->addWidget(list.get());
        // Five whole rows and part of a sixth.
        page.resize(150, 5 * 48 + 24);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }
    // The page belongs to this derived fixture and is destroyed before the base's pointer; without
    // the reset, the page would delete its child list and the pointer would delete it again.
    void TearDown() override { list.reset(); }

    QFrame page;
};

TEST_F(PlateListLookTest, PlaceholdersAndRecordsWithTheirLooks)
{
    EXPECT_TRUE(Table()->isRowHidden(6));
    EXPECT_FALSE(Table()->isRowHidden(5));
    lwtest::ExpectLooksRight(&page, QStringLiteral("platescope_plate_list_placeholders"));

    Add(1, 5);
    // Row 2 selected, rows 3 with two highlights, row 0 newest: one picture shows each look.
    QTest::mouseClick(At(2), Qt::LeftButton);
    lwtest::ProcessQtEvents();
    At(3)->AddHighLight(QStringLiteral("Blocklist"), QStringLiteral("#e53935"));
    At(3)->AddHighLight(QStringLiteral("Staff"), QStringLiteral("#43a047"));
    ASSERT_TRUE(At(0)->IsLatest());
    ASSERT_TRUE(At(2)->IsSelected());
    lwtest::ExpectLooksRight(&page, QStringLiteral("platescope_plate_list_records"));

    // The newest selected, and a tile selected while another window has the
    // focus.
    QTest::mouseClick(At(0), Qt::LeftButton);
    lwtest::ProcessQtEvents();
    // Deselecting first keeps the list's selection on row 0, then UpdateStyle alone gives row 4
    // the unfocused selected look.
    At(4)->SetSelected(false);
    At(4)->UpdateStyle(Tile::kSelectedNoFocus);
    lwtest::ExpectLooksRight(&page, QStringLiteral("platescope_plate_list_newest_selected"));
}

} // namespace

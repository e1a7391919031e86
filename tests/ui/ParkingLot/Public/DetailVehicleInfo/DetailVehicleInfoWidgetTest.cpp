// The vehicle detail panel: its blocks by record kind, the texts of empty
// values, the country row, both layouts (saved as pictures with the skin),
// and a plate corrected in it reaching the site.
#include "DetailSite.h"

#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoWidget.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/LicensePlate.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"

#include "logical/SPM/SPMManager.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <Plinth/TimeUtil.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <TestSupport/TempProgramFolder.h>
#include <sitesim/CentralSite.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pictures/PictureMaker.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace ParkingLot;
using lwtest::DetailSite;

// Decodes the bytes as JPEG into a pixmap; if they do not decode, loadFromData fails and the
// returned pixmap is null, so a test sees an empty picture rather than an error.
QPixmap Jpeg(const std::string& bytes)
{
    QPixmap pixmap;
    pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()), "JPEG");
    return pixmap;
}

// Builds a fully filled passage record (nRecordKind left at its default) in the car park that has
// a park event server and with a gateway id, so a plate corrected from it goes to that server; the
// site simulator makes its vehicle and plate pictures from this guid and plate.
DetailVehicleInfoStruct Passage()
{
    DetailVehicleInfoStruct record;
    record.strGuid = "PR00000001";
    record.strLicensePlate = "B-SM 0001";
    record.strOwnerName = "Jana Nováková";
    record.strPhone = "+49 30 1234567";
    record.strDepartment = "Facilities";
    record.qstrGender = QStringLiteral("Female");
    record.qstrReleaseType = QStringLiteral("Release");
    record.qstrCountry = QStringLiteral("Germany");
    record.qstrVehicleListType = QStringLiteral("Vehicle List");
    record.strParkingLotId = lwtest::kLotWithPES;
    record.strGatewayId = "gate-1";
    record.strParkingLotName = "Car park 1";
    record.strGatewayName = "North gate";
    // The expected display texts are built by running this same value through TimeT2StrDatetime,
    // so they follow whatever that function produces on the machine rather than a fixed string.
    record.tmPassTime = 1767614400;
    record.strChargeAmount = "2.50";
    // The panel shows direction 1 as "Exit" in APassageInBothLayouts, while 2 shows "--" in
    // EmptyValuesAndTheOwnerBlock.
    record.nDirection = 1;
    record.nCameraId = 3;
    // The pictures are made from the record's own guid and plate, so a record with another guid or
    // plate gets different pictures.
    const sitesim::PassagePictures pictures = sitesim::MakePassagePictures(record.strGuid, record.strLicensePlate);
    record.pixVehicle = Jpeg(pictures.vehicle);
    record.pixPlate = Jpeg(pictures.plate);
    return record;
}

// Kind 1 record based on a passage, with the gateway id and owner fields emptied; the panel then
// gives the strip bNoGateway true (checked in the recognition test), so a correction from it goes
// to the central server.
DetailVehicleInfoStruct Recognition()
{
    DetailVehicleInfoStruct record = Passage();
    record.nRecordKind = 1;
    record.strGuid = "RC00000001";
    record.strGatewayId.clear();
    record.strOwnerName.clear();
    record.strPhone.clear();
    record.strDepartment.clear();
    record.struRecognition.qstrVehicleColor = QStringLiteral("White");
    record.struRecognition.qstrVehicleType = QStringLiteral("Small Car");
    record.struRecognition.qstrVehicleLogo = QStringLiteral("Volkswagen");
    record.struRecognition.qstrPlateColor = QStringLiteral("Blue");
    return record;
}

// Returns a marker text naming the label when no QLabel has that object name, so a renamed label
// fails the comparison with a readable value instead of dereferencing null.
QString Text(const QWidget& panel, const char* name)
{
    const auto* label = panel.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// isVisibleTo(&panel) judges visibility relative to the panel, so the answer holds before and
// after the panel itself is shown; a widget that is not found counts as hidden.
bool Shown(const QWidget& panel, const char* name)
{
    const auto* widget = panel.findChild<QWidget*>(QLatin1String(name));
    return widget && widget->isVisibleTo(&panel);
}

class DetailVehicleInfoWidgetTest : public ::testing::Test {
protected:
    // The site is reset so requests, faults, log entries and notices from an earlier test cannot
    // leak in; the skin must load because the tests save screenshots with it.
    void SetUp() override
    {
        DetailSite::Reset();
        ASSERT_TRUE(lwtest::LoadSkin());
    }
    // Drops any modal handlers a test pushed but did not use, so they cannot answer a dialog in
    // the next test.
    void TearDown() override { CorvelGUIToolkit::CModalScript::Reset(); }
};

TEST_F(DetailVehicleInfoWidgetTest, APassageInBothLayouts)
{
    // A new panel is horizontal and shows the placeholder "123" in its value labels until a record
    // is set.
    CDetailVehicleInfoWidget panel;
    EXPECT_FALSE(panel.IsVerticalLayout()) << "built horizontal";
    EXPECT_EQ(Text(panel, "m_pOwnerName"), QStringLiteral("123")) << "placeholders until a record";

    // The second argument picks the layout: false gives horizontal, true gives vertical (see the
    // second half of this test).
    panel.SetDetailVehicleInfo(Passage(), false);
    panel.SetTopMargin(5);
    // 748 x 422 is the horizontal panel's maximum size; in this layout the pass block is 338 high,
    // against 281 in the vertical one.
    panel.resize(748, 422);
    panel.show();
    EXPECT_EQ(panel.maximumSize(), QSize(748, 422));
    EXPECT_EQ(panel.GetVehiclePass()->height(), 338);
    EXPECT_EQ(panel.GetVehiclePass()->GetTabWidget()->tabText(1), QStringLiteral("Playback"));
    // frame_3 is hidden in the horizontal layout and shown in the vertical one.
    EXPECT_FALSE(Shown(panel, "frame_3"));
    EXPECT_EQ(Text(panel, "label_19"), QStringLiteral("NameOwner:"));
    EXPECT_EQ(Text(panel, "label_54"), QStringLiteral("Pass Time:"));
    EXPECT_EQ(Text(panel, "m_pOwnerName"), QStringLiteral("Jana Nováková"));
    EXPECT_EQ(Text(panel, "m_pOwnerPhoneNum"), QStringLiteral("+49 30 1234567"));
    EXPECT_EQ(Text(panel, "m_pSex"), QStringLiteral("Female"));
    EXPECT_EQ(Text(panel, "m_pParkingLotName"), QStringLiteral("Car park 1"));
    EXPECT_EQ(Text(panel, "m_pInOutPlace"), QStringLiteral("North gate"));
    EXPECT_EQ(Text(panel, "m_pDirection"), QStringLiteral("Exit"));
    EXPECT_EQ(Text(panel, "m_pOpenTime"), QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(1767614400)));
    EXPECT_EQ(Text(panel, "m_pReleaseRules"), QStringLiteral("Release"));
    EXPECT_EQ(Text(panel, "m_pParkingType"), QStringLiteral("Vehicle List"));
    EXPECT_TRUE(Shown(panel, "frameParkingLot"));
    EXPECT_FALSE(Shown(panel, "framePlateRecogInfo"));
    EXPECT_TRUE(Shown(panel, "m_pLabelLicensePlate")) << "the plate picture";
    // The record carries a charge of "2.50", yet the row stays hidden.
    EXPECT_FALSE(Shown(panel, "m_pChargeAmount")) << "the charge row never shows";
    EXPECT_EQ(panel.GetLicensePlate()->GetPlateInfo().qstrPlate, QStringLiteral("B-SM 0001"));
    EXPECT_FALSE(panel.GetLicensePlate()->GetPlateInfo().bNoGateway);
    EXPECT_EQ(panel.GetVehiclePass()->GetCameraId(), 3);
    EXPECT_FALSE(panel.IsBusy());
    lwtest::SaveScreenshot(&panel, QStringLiteral("DetailVehicleInfoHorizontalPassage"));

    // Setting a record with true on the same panel switches an existing panel to the vertical
    // layout.
    panel.SetDetailVehicleInfo(Passage(), true);
    panel.resize(550, 900);
    EXPECT_TRUE(panel.IsVerticalLayout());
    EXPECT_EQ(panel.maximumWidth(), 550);
    EXPECT_EQ(panel.GetVehiclePass()->height(), 281);
    EXPECT_LE(panel.GetVehiclePass()->width(), 460);
    EXPECT_TRUE(Shown(panel, "frame_3"));
    lwtest::SaveScreenshot(&panel, QStringLiteral("DetailVehicleInfoVerticalPassage"));
}

TEST_F(DetailVehicleInfoWidgetTest, ARecognitionHidesTheCarParkBlockAndThePlatePicture)
{
    // The recognition record is shown in the vertical layout first, then in the horizontal one for
    // its screenshot.
    CDetailVehicleInfoWidget panel;
    panel.SetDetailVehicleInfo(Recognition(), true);
    panel.resize(550, 900);
    panel.show();
    EXPECT_FALSE(Shown(panel, "frameParkingLot"));
    EXPECT_TRUE(Shown(panel, "framePlateRecogInfo"));
    EXPECT_FALSE(Shown(panel, "m_pLabelLicensePlate"));
    // The owner block is hidden because Recognition emptied the owner name, phone and department.
    EXPECT_FALSE(Shown(panel, "m_pFrameOwnerInfo"));
    EXPECT_EQ(Text(panel, "m_pPlateNum"), QStringLiteral("B-SM 0001"));
    EXPECT_EQ(Text(panel, "m_pPlateColor"), QStringLiteral("Blue"));
    EXPECT_EQ(Text(panel, "m_pVehicleType"), QStringLiteral("Small Car"));
    EXPECT_EQ(Text(panel, "m_pVehicleColor"), QStringLiteral("White"));
    EXPECT_EQ(Text(panel, "m_pVehicleLogo"), QStringLiteral("Volkswagen"));
    EXPECT_EQ(Text(panel, "m_pCaptureTime"), QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(1767614400)));
    // bNoGateway is true for this record, so a correction from it goes to the central server.
    EXPECT_TRUE(panel.GetLicensePlate()->GetPlateInfo().bNoGateway);
    lwtest::SaveScreenshot(&panel, QStringLiteral("DetailVehicleInfoVerticalRecognition"));

    panel.SetDetailVehicleInfo(Recognition(), false);
    panel.resize(748, 422);
    lwtest::SaveScreenshot(&panel, QStringLiteral("DetailVehicleInfoHorizontalRecognition"));
}

TEST_F(DetailVehicleInfoWidgetTest, EmptyValuesAndTheOwnerBlock)
{
    CDetailVehicleInfoWidget panel;
    // Every value that can be empty is cleared, to check that each one shows "--".
    DetailVehicleInfoStruct record = Passage();
    record.strOwnerName.clear();
    record.strPhone.clear();
    record.strDepartment.clear(); // a gender alone does not show the owner block
    record.strParkingLotName.clear();
    record.strGatewayName.clear();
    record.qstrReleaseType.clear();
    record.qstrVehicleListType.clear();
    record.strChargeAmount.clear();
    // A negative pass time counts as empty and shows "--", as does direction 2.
    record.tmPassTime = -5;
    record.nDirection = 2;
    panel.SetDetailVehicleInfo(record, true);
    panel.show();
    EXPECT_FALSE(Shown(panel, "m_pFrameOwnerInfo"));
    for (const char* value : {"m_pParkingLotName", "m_pInOutPlace", "m_pOpenTime", "m_pReleaseRules", "m_pParkingType",
                              "m_pDirection"})
        EXPECT_EQ(Text(panel, value), QStringLiteral("--")) << value;
    // An empty charge amount is shown as "0.00", but both the value and its label stay hidden.
    EXPECT_EQ(Text(panel, "m_pChargeAmount"), QStringLiteral("0.00"));
    EXPECT_FALSE(Shown(panel, "m_pChargeAmount"));
    EXPECT_FALSE(Shown(panel, "label_48"));

    // Filling the department again is enough to bring the owner block back.
    record.strDepartment = "Facilities";
    panel.SetDetailVehicleInfo(record, true);
    EXPECT_TRUE(Shown(panel, "m_pFrameOwnerInfo"));

    // ClearData keeps the chosen layout but empties the plate strip and the pass picture.
    panel.ClearData();
    EXPECT_TRUE(panel.IsVerticalLayout());
    EXPECT_TRUE(panel.GetLicensePlate()->GetPlateInfo().qstrPlate.isEmpty());
    EXPECT_TRUE(panel.GetVehiclePass()->GetPicture().isNull());
}

TEST_F(DetailVehicleInfoWidgetTest, TheCountryRowFollowsTheCentralServer)
{
    // The country row depends on the current SPM's display flag, so a fresh panel is built for
    // each value; the country text is set even while the row is hidden.
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    ASSERT_TRUE(spm);
    for (bool display : {true, false}) {
        SCOPED_TRACE(display);
        spm->SetDisplayCountry(display);
        CDetailVehicleInfoWidget panel;
        panel.SetDetailVehicleInfo(Passage(), true);
        panel.show();
        EXPECT_EQ(Shown(panel, "m_pNation"), display);
        EXPECT_EQ(Shown(panel, "label_42"), display);
        EXPECT_EQ(Text(panel, "m_pNation"), QStringLiteral("Germany"));
    }
    // The flag is put back to true so that later tests see the country row.
    spm->SetDisplayCountry(true);
}

TEST_F(DetailVehicleInfoWidgetTest, APlateCorrectedInThePanelReachesTheSite)
{
    struct Case {
        const char* name;
        DetailVehicleInfoStruct record;
    };
    // Copies of the two records are used as the cases: one with a gateway (park event server
    // route) and one without (central server route).
    DetailVehicleInfoStruct withGateway = Passage();
    DetailVehicleInfoStruct withoutGateway = Recognition();
    for (const Case& c : {Case{"to the park event server", withGateway}, Case{"to the central server", withoutGateway}}) {
        SCOPED_TRACE(c.name);
        // The site is reset for each case so each one starts with no requests and an empty log.
        DetailSite::Reset();
        CDetailVehicleInfoWidget panel;
        panel.SetDetailVehicleInfo(c.record, false);
        panel.show();
        QStringList changed;
        QObject::connect(&panel, &CDetailVehicleInfoWidget::SignalLicensePlateChanged,
                         [&](QString guid, QString plate) { changed << guid + QLatin1Char('|') + plate; });
        // The correction's wait box runs a real exec; rejecting it after 10 s keeps a result that
        // never arrives from hanging the test.
        CorvelGUIToolkit::CModalScript::PushHandler([](QDialog* d) {
            QTimer::singleShot(10000, d, &QDialog::reject);
            return d->QDialog::exec();
        });
        panel.findChild<QPushButton*>(QStringLiteral("m_pBtnModifyLicensePlate"))->click();
        panel.findChild<QLineEdit*>(QStringLiteral("m_pLineEditLicensePlate"))->setText(QStringLiteral("B-SM 0099"));
        // The edit page is saved as a picture only once, in the park event server case.
        if (!c.record.strGatewayId.empty())
            lwtest::SaveScreenshot(&panel, QStringLiteral("DetailVehicleInfoEditingPlate"));
        panel.findChild<QPushButton*>(QStringLiteral("m_pBtnConfirm"))->click();

        // Each confirm emits exactly one change, carrying the record's guid and the new plate.
        EXPECT_EQ(changed, QStringList{QString::fromStdString(c.record.strGuid) + QStringLiteral("|B-SM 0099")});
        // With no gateway the correction lands in the central site's corrections and no
        // vehicle_update reaches the park event server.
        if (c.record.strGatewayId.empty()) {
            EXPECT_EQ(DetailSite::Central().Site().PlateCorrections().at(c.record.strGuid), "B-SM 0099");
            EXPECT_TRUE(DetailSite::Pes().Console().Requests("vehicle_update").empty());
        } else {
            const auto updates = DetailSite::Pes().Console().Requests("vehicle_update");
            ASSERT_EQ(updates.size(), 1u);
            EXPECT_EQ(updates[0].recordId, c.record.strGuid);
            EXPECT_EQ(updates[0].plateNo, "B-SM 0099");
        }
        ASSERT_EQ(DetailSite::Log().entries.size(), 1u);
        // The log type depends on the route: 2300 for the central server, 19 for the park event
        // server.
        EXPECT_EQ(DetailSite::Log().entries[0].type, c.record.strGatewayId.empty() ? 2300 : 19);
        // The details keep the old number until the record is set again.
        if (c.record.nRecordKind == 1)
            EXPECT_EQ(Text(panel, "m_pPlateNum"), QStringLiteral("B-SM 0001"));
        // The picture name ends with the route the correction took.
        lwtest::SaveScreenshot(&panel, QStringLiteral("DetailVehicleInfoCorrected") +
                                           (c.record.strGatewayId.empty() ? QStringLiteral("Central")
                                                                          : QStringLiteral("ParkEventServer")));
    }
}

} // namespace

// The plate record's code texts and the plug-in's plate number label.

#include "Platescope/ui/LPRRealTime/LPRDataConverter.h"
#include "Platescope/ui/LPRRealTime/LicensePlate.h"

#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using Converter = QString (*)(const int&);

struct CodeCase {
    const char* table;
    Converter convert;
    int code;
    const char* text; // "" for none
};

TEST(LPRDataConverterTest, EachTableNamesItsCodesAndNothingElse)
{
    const CodeCase cases[] = {
        {"plate colour", &LPRDataConverter::PlateColor2String, -1, "All"},
        {"plate colour", &LPRDataConverter::PlateColor2String, 0, "Blue"},
        {"plate colour", &LPRDataConverter::PlateColor2String, 4, "Green"},
        {"plate colour", &LPRDataConverter::PlateColor2String, 5, ""},
        {"plate colour", &LPRDataConverter::PlateColor2String, 255, "Other"},
        {"plate colour", &LPRDataConverter::PlateColor2String, -2, ""},
        {"vehicle type", &LPRDataConverter::VehicleType2String, -3, ""},
        {"vehicle type", &LPRDataConverter::VehicleType2String, -2, "All"},
        {"vehicle type", &LPRDataConverter::VehicleType2String, -1, "UnKnown"},
        {"vehicle type", &LPRDataConverter::VehicleType2String, 4, "TwoWheeler"},
        {"vehicle type", &LPRDataConverter::VehicleType2String, 10, "SmallTruck"},
        {"vehicle type", &LPRDataConverter::VehicleType2String, 11, ""},
        {"vehicle type", &LPRDataConverter::VehicleType2String, 255, ""},
        {"vehicle colour", &LPRDataConverter::VehicleColor2String, -1, "All"},
        {"vehicle colour", &LPRDataConverter::VehicleColor2String, 0, "Other"},
        {"vehicle colour", &LPRDataConverter::VehicleColor2String, 12, "Purple"},
        {"vehicle colour", &LPRDataConverter::VehicleColor2String, 13, ""},
        {"vehicle colour", &LPRDataConverter::VehicleColor2String, 255, "UnRecognize"},
        {"vehicle logo", &LPRDataConverter::VehicleLogo2String, -2, ""},
        {"vehicle logo", &LPRDataConverter::VehicleLogo2String, -1, "All"},
        {"vehicle logo", &LPRDataConverter::VehicleLogo2String, 0, "Other"},
        {"vehicle logo", &LPRDataConverter::VehicleLogo2String, 23, "Flat"},
        {"vehicle logo", &LPRDataConverter::VehicleLogo2String, 41, "Benz"},
        {"vehicle logo", &LPRDataConverter::VehicleLogo2String, 62, "Huanghai"},
        {"vehicle logo", &LPRDataConverter::VehicleLogo2String, 63, ""},
        {"vehicle logo", &LPRDataConverter::VehicleLogo2String, 255, ""},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.code));
        EXPECT_EQ(QString::fromLatin1(c.text), c.convert(c.code));
    }
}

TEST(LPRDataConverterTest, ANewRecordShowsAllInTheFourPlaces)
{
    const int plateColor = -1, vehicleType = -2, vehicleColor = -1, vehicleLogo = -1;
    EXPECT_EQ("All", LPRDataConverter::PlateColor2String(plateColor));
    EXPECT_EQ("All", LPRDataConverter::VehicleType2String(vehicleType));
    EXPECT_EQ("All", LPRDataConverter::VehicleColor2String(vehicleColor));
    EXPECT_EQ("All", LPRDataConverter::VehicleLogo2String(vehicleLogo));
}

TEST(LPRDataConverterTest, TheTextsComeFromTheTranslationOfTheirContext)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(LW_BIN_DIR "/Translation/en_us/Platescope_en_us.qm")));
    QCoreApplication::installTranslator(&english);
    EXPECT_EQ("Unknown", LPRDataConverter::VehicleType2String(-1));
    EXPECT_EQ("Two-wheeler", LPRDataConverter::VehicleType2String(4));
    EXPECT_EQ("Fiat", LPRDataConverter::VehicleLogo2String(23));
    EXPECT_EQ("Unrecognized", LPRDataConverter::VehicleColor2String(255));
    EXPECT_EQ("", LPRDataConverter::VehicleColor2String(13));
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ("UnKnown", LPRDataConverter::VehicleType2String(-1));
}

class PlateNumberLabelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lwtest::LoadSkin()); }

    template <class T>
    T* Part(const char* name) const
    {
        return label.findChild<T*>(QString::fromLatin1(name));
    }

    Platescope::CLicensePlate label;
};

TEST_F(PlateNumberLabelTest, ANewLabelShowsNothingAndCannotBeEdited)
{
    label.resize(458, 49);
    label.show();
    EXPECT_EQ("CLicensePlate", label.objectName());
    EXPECT_EQ("", Part<QLabel>("m_pLabelLicensePlateEx")->text());
    EXPECT_FALSE(Part<QPushButton>("m_pBtnModifyLicensePlate")->isVisible());
    EXPECT_FALSE(Part<QStackedWidget>("m_pStackedWidget")->isEnabled());
    EXPECT_EQ(0, Part<QStackedWidget>("m_pStackedWidget")->currentIndex());

    Platescope::LicensePlateData data;
    data.plateText = QStringLiteral("B<b>LW</b> 4711");
    label.SetLicensePlateData(data, false);
    EXPECT_TRUE(Part<QStackedWidget>("m_pStackedWidget")->isEnabled());
    EXPECT_FALSE(Part<QLabel>("m_pLabelLicensePlate")->isVisible());
    // A plate from a peer is shown as it is, never as rich text.
    EXPECT_EQ(Qt::PlainText, Part<QLabel>("m_pLabelLicensePlateEx")->textFormat());
    EXPECT_EQ(data.plateText, Part<QLabel>("m_pLabelLicensePlateEx")->text());
    EXPECT_FALSE(Part<QPushButton>("m_pBtnModifyLicensePlate")->isVisible());
    lwtest::ExpectLooksRight(&label, QStringLiteral("platescope_license_plate_number"));

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(0, Part<QStackedWidget>("m_pStackedWidget")->currentIndex());
    EXPECT_EQ(data.plateText, label.GetLicensePlateData().plateText);
}

TEST_F(PlateNumberLabelTest, APictureIsStretchedToTheLabelWhenAskedFor)
{
    label.resize(458, 49);
    label.show();
    Platescope::LicensePlateData data;
    data.plateText = QStringLiteral("LW 1");
    data.picture = QPixmap(400, 100);
    data.picture.fill(Qt::blue);
    label.SetLicensePlateData(data, true);
    QLabel* picture = Part<QLabel>("m_pLabelLicensePlate");
    ASSERT_TRUE(picture->isVisible());
    EXPECT_EQ(QSize(159, 35), picture->pixmap(Qt::ReturnByValue).size());

    label.ResetLicensePlate();
    EXPECT_TRUE(picture->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_FALSE(Part<QStackedWidget>("m_pStackedWidget")->isEnabled());
}

} // namespace

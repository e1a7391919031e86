/*
 * Tests the About dialog. The version texts come from the client and from CSPMManager's stored
 * server version. A home-page link is handed to QDesktopServices, and double-clicks on the logo
 * switch the VexaNetSDK file log, observed through StandinProbe's recorded calls. The fixture
 * loads the skin and a temporary program folder. TearDown clears the server version and turns the
 * SDK log off, because both are process-wide.
 */
#include "logical/SPM/SPMManager.h"
#include "ui/ParkingLot/About/AboutDialog.h"

#include <StandinProbe/StandinProbe.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>
#include <TestSupport/TempProgramFolder.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <QDesktopServices>
#include <QLabel>
#include <QObject>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using ParkingLot::CAboutDialog;

namespace {

// setUrlHandler finds Open by name, so it must be a slot. The moc include at the end of the file
// builds its meta-object.
class UrlCatcher : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void Open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

class AboutDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lwtest::LoadSkin()); }
    void TearDown() override
    {
        ParkingLot::CSPMManager::Instance().SetVersion(std::string());
        VNS_SetLogToFile(0, "", VNS_TRUE);
    }
    // The log folder the dialog passes to the SDK lies under this folder's path.
    lwtest::TempProgramFolder m_home;
};

// rfind with start 0 is a prefix test, so only the recorded VNS_SetLogToFile calls are kept, in
// call order.
std::vector<std::string> LogSwitches()
{
    std::vector<std::string> calls;
    for (const std::string& entry : StandinProbe::Entries())
        if (entry.rfind("VexaNetSDK::VNS_SetLogToFile", 0) == 0)
            calls.push_back(entry);
    return calls;
}

} // namespace

TEST_F(AboutDialogTest, ShowsTheClientAndServerVersions)
{
    {
        CAboutDialog before;
        EXPECT_EQ(before.GetVersionText(), QStringLiteral("v1.00.00.02.95124"));
        EXPECT_TRUE(before.GetServerVersionText().isEmpty()) << "no log-in yet";
        EXPECT_EQ(before.size(), QSize(610, 520));
        EXPECT_EQ(before.GetTitle(), QStringLiteral("About"));
    }
    ParkingLot::CSPMManager::Instance().SetVersion("V2.3.1 build 240101");
    CAboutDialog about;
    EXPECT_EQ(about.GetServerVersionText(), QStringLiteral("V2.3.1 build 240101"));
    // GetHomePageLabel returns a QWidget, so it is cast to read the label's text and tool tip.
    auto* home = static_cast<QLabel*>(about.GetHomePageLabel());
    const QString address = QLatin1String(CAboutDialog::kHomePage);
    EXPECT_TRUE(home->text().contains(QStringLiteral("href=\"%1\"").arg(address)));
    EXPECT_EQ(home->toolTip(), address);
    about.show();
    // The logo, the versions, the link and OK show whole and readable.
    lwtest::ExpectLooksRight(&about, QStringLiteral("AboutDialog"));

    // Under the "About" heading, at once: its line, the link, the product
    // with its version; the free room lies above OK, not inside the texts.
    auto* heading = about.findChild<QLabel*>(QStringLiteral("label"));
    auto* rights = about.findChild<QLabel*>(QStringLiteral("m_pRightsLabel"));
    ASSERT_TRUE(heading && rights);
    EXPECT_LE(heading->height(), 30);
    const int headingBottom = heading->mapTo(&about, QPoint(0, heading->height())).y();
    EXPECT_LE(home->mapTo(&about, QPoint(0, 0)).y() - headingBottom, 30);
    EXPECT_TRUE(rights->text().contains(QStringLiteral("Lotwarden"))) << rights->text().toStdString();
    EXPECT_TRUE(rights->text().contains(about.GetVersionText()));
}

TEST_F(AboutDialogTest, OneReleaseOnTheLinkOpensTheHomePageOnce)
{
    UrlCatcher desktop;
    // The https handler is removed right after the click, so later code opens links through the
    // system again.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &desktop, "Open");
    CAboutDialog about;
    about.show();
    QWidget* home = about.GetHomePageLabel();
    home->setFocus();
    QTest::mouseClick(home, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls.at(0), QUrl(QLatin1String(CAboutDialog::kHomePage)));
    // After the click the label no longer holds the focus.
    EXPECT_FALSE(home->hasFocus());
}

TEST_F(AboutDialogTest, LogoDoubleClicksSwitchTheSdkFileLog)
{
    StandinProbe::ScopedProbe probe;
    const std::string folder = m_home.path() + "log/vexanetsdk/";
    const std::string on = "VexaNetSDK::VNS_SetLogToFile(3, " + folder + ", 1)";
    const std::string off = "VexaNetSDK::VNS_SetLogToFile(0, " + folder + ", 1)";
    {
        CAboutDialog about;
        QTest::mouseDClick(about.GetLogoLabel(), Qt::LeftButton);
        QTest::mouseDClick(about.GetLogoLabel(), Qt::LeftButton);
    }
    CAboutDialog again;
    QTest::mouseDClick(again.GetLogoLabel(), Qt::LeftButton);
    EXPECT_EQ(LogSwitches(), (std::vector<std::string>{on, off, on}));
}

#include "AboutDialogTest.moc"

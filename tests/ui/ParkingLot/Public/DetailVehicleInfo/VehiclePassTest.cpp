// The pass record panel: its modes and tabs, the date label, the close
// button, saving a picture and opening it, and the clean-up of saved
// pictures at creation and at midnight.
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"

#include "controller/Public/InformationMgr.h"

#include <CorvelGUIToolkit/DesktopOpener.h>
#include <CorvelGUIToolkit/Label.h>
#include <Plinth/TimeUtil.h>
#include <TestSupport/TempProgramFolder.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>

#include <gtest/gtest.h>

namespace {

using ParkingLot::CVehiclePass;
using ParkingLot::VehiclePassData;

QPixmap Picture()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(0x29, 0x80, 0xb9));
    return QPixmap::fromImage(image);
}

// Records what would have been opened with the desktop's program.
class OpenedFiles {
public:
    OpenedFiles()
    {
        m_before = CorvelGUIToolkit::CDesktopOpener::SetOpener([this](const QUrl& url) {
            urls << url;
            return true;
        });
    }
    ~OpenedFiles() { CorvelGUIToolkit::CDesktopOpener::SetOpener(m_before); }
    QList<QUrl> urls;

private:
    CorvelGUIToolkit::CDesktopOpener::Opener m_before;
};

TEST(VehiclePass, ModesTitlesAndTheEmptyVideoPage)
{
    lwtest::TempProgramFolder home;
    CVehiclePass pass;
    QTabWidget* tabs = pass.GetTabWidget();
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Picture"));
    struct Row {
        int mode;
        int tabs;
        const char* second;
    };
    for (const Row& row : {Row{1, 2, "Preview"}, Row{2, 2, "Playback"}, Row{0, 1, ""}, Row{2, 2, "Playback"}}) {
        SCOPED_TRACE(row.mode);
        pass.SetMode(row.mode);
        EXPECT_EQ(pass.GetMode(), row.mode);
        ASSERT_EQ(tabs->count(), row.tabs);
        if (row.tabs == 2) {
            EXPECT_EQ(tabs->tabText(1), QString::fromLatin1(row.second));
            EXPECT_EQ(tabs->tabToolTip(1), QString::fromLatin1(row.second));
        }
        EXPECT_EQ(tabs->currentIndex(), 0);
    }
    pass.SetPictureTabTitle(QStringLiteral("Snapshot"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Snapshot"));
    EXPECT_EQ(tabs->tabToolTip(0), QStringLiteral("Snapshot"));

    // The video page stays an empty area until the playback is built in.
    tabs->setCurrentIndex(1);
    pass.SetCameraId(7);
    EXPECT_EQ(pass.GetCameraId(), 7);
    EXPECT_FALSE(pass.IsPlayingVideo());
    pass.SetVehiclePassData(VehiclePassData{Picture(), "B-SM 1", 1700000000}, false);
    EXPECT_EQ(tabs->currentIndex(), 0) << "new data returns to the picture";
}

TEST(VehiclePass, DateLabelCloseButtonAndClear)
{
    lwtest::TempProgramFolder home;
    CVehiclePass pass;
    pass.SetMode(1);
    pass.resize(528, 530);
    pass.show();
    auto* close = pass.findChild<QPushButton*>(QStringLiteral("m_pCloseBtn"));
    ASSERT_NE(close, nullptr);
    int cancels = 0;
    QObject::connect(&pass, &CVehiclePass::SignalCancelManualSnapResult, [&] { ++cancels; });

    pass.SetVehiclePassData(VehiclePassData{Picture(), "B-SM 1", 1700000000}, true);
    EXPECT_EQ(pass.GetDateTimeText(), QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(1700000000)));
    EXPECT_TRUE(close->isVisible());
    close->click();
    EXPECT_EQ(cancels, 1);
    pass.GetTabWidget()->setCurrentIndex(1);
    EXPECT_FALSE(close->isVisible()) << "hidden on the video tab";

    pass.SetVehiclePassData(VehiclePassData{Picture(), "B-SM 1", -1}, false);
    EXPECT_TRUE(pass.GetDateTimeText().isEmpty()) << "no pass time, no date";
    EXPECT_FALSE(close->isVisible());
    close->click();
    EXPECT_EQ(cancels, 1) << "asked for without the close button";

    pass.Clear();
    EXPECT_TRUE(pass.GetPicture().isNull());
    EXPECT_EQ(pass.GetVehiclePassData().tmPassTime, -1);
    EXPECT_TRUE(pass.GetDateTimeText().isEmpty());
}

TEST(VehiclePass, MidnightInterval)
{
    struct Row {
        QTime now;
        int ms;
    };
    for (const Row& row : {Row{QTime(0, 0, 0), 86400000}, Row{QTime(23, 59, 59), 1000},
                           Row{QTime(12, 30, 15), (86400 - 45015) * 1000}}) {
        SCOPED_TRACE(row.now.toString().toStdString());
        EXPECT_EQ(CVehiclePass::MillisecondsToMidnight(row.now), row.ms);
    }
    lwtest::TempProgramFolder home;
    CVehiclePass pass;
    EXPECT_LE(pass.GetCleanUpInterval(), 86400000);
    EXPECT_GT(pass.GetCleanUpInterval(), 0);
}

TEST(VehiclePass, DoubleClickSavesThePictureAndOpensIt)
{
    lwtest::TempProgramFolder home;
    // Pictures of an earlier run, and of other panels, go when a panel is made.
    ASSERT_TRUE(QDir().mkpath(home.qpath() + "vehicle/Picture"));
    QFile old(home.qpath() + "vehicle/Picture/1.jpg");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    OpenedFiles opened;
    CVehiclePass pass;
    EXPECT_FALSE(QDir(home.qpath() + "vehicle/Picture").exists());

    auto* label = pass.findChild<CorvelGUIToolkit::CLabel*>(QStringLiteral("m_pLabelPictrue"));
    ASSERT_NE(label, nullptr);
    emit label->SignalDoubleClicked();
    EXPECT_TRUE(opened.urls.isEmpty()) << "no picture, nothing saved";

    pass.SetPicture(Picture());
    emit label->SignalDoubleClicked();
    ASSERT_EQ(opened.urls.size(), 1);
    const QString saved = opened.urls[0].toLocalFile();
    EXPECT_TRUE(saved.startsWith(home.qpath() + "vehicle/Picture/"));
    EXPECT_TRUE(saved.endsWith(".jpg"));
    const QImage image(saved, "JPEG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(64, 48));
}

TEST(VehiclePass, APictureThatCannotBeSavedGoesToTheEventListUnopened)
{
    lwtest::TempProgramFolder home;
    // A file where the folder would go: no one can save there, not even root.
    QFile blocker(home.qpath() + "vehicle");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    OpenedFiles opened;
    CVehiclePass pass;
    QStringList events;
    QObject receiver;
    QObject::connect(ParkingLot::CInformationMgr::Instance(), &ParkingLot::CInformationMgr::SignalShowEventInfo,
                     &receiver, [&](const QString& text) { events << text; });
    pass.SetPicture(Picture());
    emit pass.findChild<CorvelGUIToolkit::CLabel*>(QStringLiteral("m_pLabelPictrue"))->SignalDoubleClicked();
    EXPECT_TRUE(opened.urls.isEmpty());
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("Saving the picture failed:"))) << events[0].toStdString();
}

} // namespace

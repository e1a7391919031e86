// The pass playback window against the simulated site's recorder: playback
// from the span's start with the slider on the on-screen time, and the
// export of the span (chosen name, failure, a stop while it runs).

#include "MediaTestSite.h"

#include "FakeUserManager.h"
#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "ui/CorvelPlayWindow/PlayControllBar.h"
#include "ui/CorvelPlayWindow/PlaybackWnd.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/Compositing.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <Mediafen/PlayLocalFile.h>
#include <Rewindle/PlaybackFile.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <sitesim/media/MediaFault.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/media/RecorderIndex.h>

#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

using ParkingLot::CPlaybackWnd;
using ParkingLot::CInformationMgr;

// An operator logged in with the playback right on every camera.
class CGrantingHost {
public:
    CGrantingHost()
    {
        users.loggedIn = true;
        users.rights = {10004};
        ParkingLot::CPublicClientController::CreateInstance(qApp)->GetRightController()->SetUserManager(&users);
    }
    ~CGrantingHost() { ParkingLot::CPublicClientController::DeleteInstance(); }
    lwtest::FakeUserManager users;
};

class PlaybackWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CorvelGUIToolkit::CModalScript::Reset();
        const std::int64_t now = std::time(nullptr);
        const auto recorded = sitesim::CRecorderIndex::Files(1, now - 4 * 3600, now - 3 * 3600, now);
        ASSERT_FALSE(recorded.empty());
        begin = recorded[0].begin + 20;
        end = begin + 10;
        file = std::make_unique<Rewindle::CDVRContinuousFile>(0, std::string(), 100, begin, end, 1, std::string(),
                                                             false);
        QObject::connect(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom,
                         &noticeSink, [this](const QString& text, QWidget*, bool) { notices << text; });
        wnd = std::make_unique<CPlaybackWnd>();
        wnd->resize(480, 300);
        wnd->show();
    }
    void TearDown() override
    {
        wnd.reset();
        CorvelGUIToolkit::CModalScript::Reset();
    }

    // Plays the span and waits for its first on-screen time.
    void Play()
    {
        ASSERT_TRUE(wnd->StartPlayback(site.Camera(1), {file.get()}, begin))
            << notices.join('|').toStdString();
        ASSERT_TRUE(lwtest::WaitUntil([&] { return wnd->GetControlBar()->IsExportBtnEnabled(); },
                                      std::chrono::seconds(10)));
    }

    // The file dialog answered with `path` (empty: cancelled); records what it proposed.
    void AnswerSaveAs(const QString& path)
    {
        CorvelGUIToolkit::CModalScript::PushHandler([this, path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            EXPECT_NE(nullptr, files);
            if (!files)
                return static_cast<int>(QDialog::Rejected);
            proposed = files->directory().absolutePath() + "/" + files->selectedFiles().value(0).section('/', -1);
            filter = files->nameFilters().value(0);
            if (path.isEmpty())
                return static_cast<int>(QDialog::Rejected);
            files->selectFile(path);
            dialog->accept();
            return dialog->result();
        });
    }

    // The "Exporting..." wait runs its real loop; `during` runs inside it.
    void RunWait(std::function<void()> during = nullptr)
    {
        CorvelGUIToolkit::CModalScript::PushHandler([this, during](QDialog* dialog) {
            waitText = qobject_cast<CorvelGUIToolkit::CChaseDialog*>(dialog)
                           ? qobject_cast<CorvelGUIToolkit::CChaseDialog*>(dialog)->GetText()
                           : QString();
            waitBox = dialog;
            if (during)
                QTimer::singleShot(0, dialog, during);
            return dialog->QDialog::exec();
        });
    }

    lwtest::MediaTestSite site;
    CGrantingHost host;
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::unique_ptr<Rewindle::CPlaybackFile> file;
    std::unique_ptr<CPlaybackWnd> wnd;
    QObject noticeSink;
    QStringList notices;
    QString proposed;
    QString filter;
    QString waitText;
    QPointer<QDialog> waitBox; // the last wait RunWait answered
};

TEST_F(PlaybackWndTest, PlaysTheSpanWithTheSliderOnTheOnScreenTime)
{
    ParkingLot::CPlayControllBar* bar = wnd->GetControlBar();
    EXPECT_FALSE(wnd->IsPlaying());
    EXPECT_FALSE(wnd->StartPlayback(site.Camera(1), {}, begin));
    Play();
    EXPECT_TRUE(wnd->IsPlaying());
    EXPECT_EQ(begin, bar->GetSliderMinimum());
    EXPECT_EQ(end, bar->GetSliderMaximum());
    EXPECT_TRUE(bar->IsPauseBtnVisible());
    EXPECT_TRUE(bar->IsSliderEnabled());
    // The first on-screen time after a start puts the slider at its minimum,
    // whatever it is (no events between: the controller's own times wait).
    wnd->OnPlaybackStarted();
    wnd->OnUpdateOSDTime(static_cast<time_t>(begin + 1000));
    EXPECT_EQ(begin, bar->GetSliderPosition());
    wnd->OnUpdateOSDTime(static_cast<time_t>(begin + 1003));
    EXPECT_EQ(begin + 3, bar->GetSliderPosition());
    lwtest::SaveScreenshot(wnd.get(), "pass_playback_window_playing");

    wnd->StopPlayback();
    EXPECT_FALSE(wnd->IsPlaying());
    EXPECT_FALSE(bar->IsExportBtnEnabled());
    EXPECT_FALSE(bar->IsSliderEnabled());
    EXPECT_EQ(bar->GetSliderMinimum(), bar->GetSliderPosition()) << "reset to 0, held at the range";
}

TEST_F(PlaybackWndTest, ExportsTheSpanUnderTheChosenNameAndProposesThatFolderNext)
{
    Play();
    wnd->SetExportName("AB123_a_b");
    const QString folder = QString::fromStdString(site.Folder()) + "exports";
    QDir().mkpath(folder);
    AnswerSaveAs(folder + "/clip.mp4");
    RunWait();
    wnd->OnExport();
    EXPECT_TRUE(proposed.endsWith("/AB123_a_b.mp4")) << proposed.toStdString();
    EXPECT_EQ("Video Files (*.mp4)", filter);
    EXPECT_EQ("Exporting...", waitText);
    EXPECT_FALSE(wnd->IsExporting());
    EXPECT_TRUE(notices.contains("Export successful.")) << notices.join('|').toStdString();
    const std::string clip = folder.toStdString() + "/clip.mp4";
    ASSERT_TRUE(std::filesystem::exists(clip)) << "\".mp4\" is stripped and added back once";
    Mediafen::CPlayLocalFile player;
    ASSERT_TRUE(player.StartPlayLocalFile(clip, nullptr));
    EXPECT_EQ(begin, player.GetBegTime());
    EXPECT_GE(player.GetEndTime(), end - 1);
    player.StopPlay();

    EXPECT_EQ(folder + "/", CPlaybackWnd::GetLastExportFolder());
    AnswerSaveAs(QString()); // cancelled: nothing starts
    wnd->OnExport();
    EXPECT_EQ(folder + "/AB123_a_b.mp4", proposed);
    EXPECT_FALSE(wnd->IsExporting());
}

TEST_F(PlaybackWndTest, FailedDownloadAndStopDuringExport)
{
    Play();
    wnd->SetExportName("AB124");
    const QString folder = QString::fromStdString(site.Folder()) + "failed";
    QDir().mkpath(folder);
    site.Hub().SetFault(1, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::DropDownload));
    AnswerSaveAs(folder + "/dropped.mp4");
    RunWait();
    wnd->OnExport();
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_TRUE(notices.last().startsWith("Export failed.Error code is")) << notices.last().toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder.toStdString() + "/dropped.mp4"));

    // A stop while the export runs ends the download and the wait at once
    // (the box is closed before the stop returns, not by a later look at
    // the download): the recorder holds the clip back meanwhile, so the wait
    // ends with nothing told of the download (its silence would fail it, later).
    site.Hub().SetFault(1, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::StopSilent));
    AnswerSaveAs(folder + "/stopped.mp4");
    notices.clear();
    RunWait([this] {
        EXPECT_TRUE(wnd->IsExporting());
        ASSERT_TRUE(waitBox && waitBox->isVisible());
        wnd->StopPlayback();
        ASSERT_TRUE(waitBox);
        EXPECT_FALSE(waitBox->isVisible()) << "the wait outlived the stop";
        EXPECT_EQ(QDialog::Accepted, waitBox->result());
    });
    wnd->OnExport();
    EXPECT_TRUE(notices.isEmpty()) << notices.join('|').toStdString();
    EXPECT_FALSE(wnd->IsExporting());
    EXPECT_FALSE(wnd->IsPlaying());
    site.Hub().ClearFaults();
}

// The recorder sent the span but the clip cannot take its chosen name (a
// folder has it): the failure names the file, not a missing recording.
TEST_F(PlaybackWndTest, AClipThatCannotTakeItsNameIsAFileFailure)
{
    Play();
    wnd->SetExportName("AB127");
    const QString folder = QString::fromStdString(site.Folder()) + "taken";
    ASSERT_TRUE(QDir().mkpath(folder + "/taken.mp4/inside"));
    AnswerSaveAs(folder + "/taken"); // the export adds ".mp4"
    RunWait();
    notices.clear();
    wnd->OnExport();
    EXPECT_FALSE(wnd->IsExporting());
    ASSERT_EQ(1, notices.size()) << notices.join('|').toStdString();
    EXPECT_TRUE(notices[0].startsWith("Export failed.") && notices[0].contains("[34](Failed to create a file.)"))
        << notices[0].toStdString();
    EXPECT_EQ(QStringList{"taken.mp4"}, QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        << "no half file stays";
}

// The wait never outlasts the download: a recorder that falls silent fails
// it within the downloader's own bound, and the operator's Close stops a
// slow one. The guard only ends a wait that would otherwise stay.
void GuardTheWait(QDialog* dialog, CPlaybackWnd* wnd)
{
    QTimer::singleShot(std::chrono::seconds(20), dialog, [wnd] { wnd->StopPlayback(); });
}

TEST_F(PlaybackWndTest, ASilentRecorderFailsTheExport)
{
    Play();
    wnd->SetExportName("AB125");
    const QString folder = QString::fromStdString(site.Folder()) + "silent";
    QDir().mkpath(folder);
    site.Hub().SetFault(1, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::StopSilent));
    AnswerSaveAs(folder + "/silent.mp4");
    CorvelGUIToolkit::CModalScript::PushHandler([this](QDialog* dialog) {
        GuardTheWait(dialog, wnd.get());
        return dialog->QDialog::exec();
    });
    notices.clear();
    wnd->OnExport();
    EXPECT_FALSE(wnd->IsExporting());
    const auto failed = std::find_if(notices.begin(), notices.end(),
                                     [](const QString& text) { return text.startsWith("Export failed."); });
    EXPECT_NE(failed, notices.end()) << notices.join('|').toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder.toStdString() + "/silent.mp4"));
    site.Hub().ClearFaults();
}

TEST_F(PlaybackWndTest, CloseStopsASlowExport)
{
    Play();
    wnd->SetExportName("AB126");
    const QString folder = QString::fromStdString(site.Folder()) + "closed";
    QDir().mkpath(folder);
    site.Hub().SetFault(1, sitesim::MediaFault::Slow(std::chrono::milliseconds(300)));
    AnswerSaveAs(folder + "/closed.mp4");
    bool closable = false;
    CorvelGUIToolkit::CModalScript::PushHandler([this, &closable](QDialog* dialog) {
        GuardTheWait(dialog, wnd.get());
        auto* chase = qobject_cast<CorvelGUIToolkit::CChaseDialog*>(dialog);
        closable = chase && chase->IsClosable();
        if (chase)
            QTimer::singleShot(0, dialog, [chase] { chase->GetCancelBtn()->click(); });
        return dialog->QDialog::exec();
    });
    notices.clear();
    wnd->OnExport();
    EXPECT_TRUE(closable);
    EXPECT_FALSE(wnd->IsExporting());
    EXPECT_TRUE(wnd->IsPlaying()) << "the guard did not end the wait";
    lwtest::ProcessQtEvents(50);
    EXPECT_FALSE(notices.contains("Export successful.")) << notices.join('|').toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder.toStdString() + "/closed.mp4"));
    site.Hub().ClearFaults();
}

TEST(PlaybackExportNameTest, PlateCleanedAroundTheShortTimes)
{
    const std::string name = CPlaybackWnd::ComposeExportName("../A/B\\C:1\x01", 1700000000);
    EXPECT_EQ(std::string::npos, name.find('/'));
    EXPECT_EQ(std::string::npos, name.find(".."));
    EXPECT_EQ(std::string::npos, name.find('\x01'));
    EXPECT_EQ(0u, name.find("__A_B_C_1__"));
}

// Without a compositing manager (the offscreen platform has none) the play
// bar, a window of its own, draws opaque: translucent, it shows black on
// such a desktop.
TEST(PlaybackWndBar, IsOpaqueWhereTheDesktopDoesNotComposite)
{
    ASSERT_FALSE(CorvelGUIToolkit::IsCompositingManagerRunning());
    CPlaybackWnd wnd;
    ASSERT_NE(nullptr, wnd.GetControlBar());
    EXPECT_FALSE(wnd.GetControlBar()->testAttribute(Qt::WA_TranslucentBackground));
}

} // namespace

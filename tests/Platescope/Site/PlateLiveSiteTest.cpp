// End to end: the console logged in as admin to the whole test site, the
// site downloaded, its alarm road up (event-server link, alarm factory,
// alarm centre, client alarm listener, real-time alarm page), and the plate
// plug-in loaded by the plug-in host from the program folder's Plugin.xml.
// The test reaches the plug-in only as an operator does: through its
// widgets (by object and class name), the mouse and the site.
#include "DownloadTestSupport.h"
#include "RTAlarmPageFixture.h"

#include "controller/Plugin/PluginManager.h"
#include "controller/Public/ClientAlarmListener.h"
#include "controller/Public/PublicClientController.h"
#include "logical/Alarm/AlarmCenter.h"
#include "logical/AlarmWorkThread.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/DeviceWorkThread.h"
#include "logical/EventServerComm/AlarmListenerManager.h"
#include "logical/EventServerComm/EventServerCommMgr.h"
#include "logical/InitLogical.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmWidget.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModels.h>
#include <Livewell/Livewell.h>
#include <Mediafen/Mediafen.h>
#include <Mediafen/engine/StreamPlayer.h>
#include <Rewindle/Rewindle.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <VexaNetUtils/VexaNetUtils.h>
#include <sitesim/es/EventServer.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/pictures/PictureMaker.h>
#include <sitesim/site/PlateGenerator.h>
#include <sitesim/site/WholeSite.h>
#include <tessel/IAbstractAppUI.h>
#include <tessel/IAbstractWidget.h>
#include <tessel/IClientAppPluginAPI.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;

bool IsA(const QObject* object, const char* className)
{
    return object && qstrcmp(object->metaObject()->className(), className) == 0;
}

// The children of `root` of that class, in creation order.
QList<QWidget*> Children(QWidget* root, const char* className)
{
    QList<QWidget*> out;
    for (QWidget* child : root->findChildren<QWidget*>())
        if (IsA(child, className))
            out.append(child);
    return out;
}

// A double click as the window system delivers it: press, release, double
// click, release.
void DoubleClick(QWidget* widget, const QPoint& pos)
{
    const QPoint global = widget->mapToGlobal(pos);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The row of the camera in the tree's model.
QModelIndex FindCamera(const QAbstractItemModel* model, int cameraId, const QModelIndex& parent = QModelIndex())
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (model->data(index, Datawick::RoleNodeType).toUInt() == Datawick::NodeCamera &&
            model->data(index, Datawick::RoleCameraId).toInt() == cameraId)
            return index;
        const QModelIndex below = FindCamera(model, cameraId, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

class PlateLiveSiteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        lwtest::CLoggedInSite& logged = lwtest::SharedSite(sitesim::GenerateSite(), true);
        ASSERT_TRUE(logged.Ready());
        s_site = &logged.Site();
        lwtest::CNoticeRecorder recorder;
        bool started = false;
        const std::string notices = lwtest::RunDownload(recorder, started);
        ASSERT_TRUE(started);
        ASSERT_EQ("0", notices.substr(notices.size() - 1)) << notices;
        ParkingLot::InstallResourceLookups();
        ParkingLot::CInterfaceSet& console = ParkingLot::CInterfaceSet::Instance();
        console.Init();
        s_cmsId = ParkingLot::CSPMManager::Instance().GetCurrentSPM()->GetID();

        // Devices and video, as the logical start-up brings them up.
        ASSERT_TRUE(VNS_Init());
        ASSERT_TRUE(VNU_Init());
        ParkingLot::CDeviceWorkThread::Instance().Start();
        s_site->Media()->SetRecordingFormat(sitesim::CMediaHub::Format{320, 180, 12});
        Mediafen::engine::Timings timings;
        timings.retryMs = 300;
        timings.silenceMs = 2000;
        timings.connectMs = 3000;
        Mediafen::engine::SetTimings(timings);
        Mediafen::InitMediafen();
        Livewell::InitLivewell(console.GetCmsManager(), console.GetSystemManager(), nullptr, console.GetUserManager(),
                               console.GetSMSManager(), nullptr, nullptr);
        Rewindle::InitRewindle(console.GetStorageServerManager(), nullptr, console.GetSMSManager(),
                               console.GetSystemManager(), console.GetUserManager(), console.GetCmsManager(),
                               console.GetCVRServerManager(), console.GetNVRServerManager(), nullptr);

        // The alarm road.
        ParkingLot::CAlarmWorkThread::Instance().Start();
        ParkingLot::CAlarmCenter::Instance().Start();
        ASSERT_TRUE(ParkingLot::CEventServerCommMgr::Instance()->InitLib());
        ASSERT_TRUE(ParkingLot::CEventServerCommMgr::Instance()->InitAlarmComm(s_cmsId));
        ASSERT_TRUE(ParkingLot::CAlarmListenerManager::Instance()->CreateAlarmListener(s_cmsId));
        ASSERT_TRUE(ParkingLot::CClientAlarmListener::Instance().StartListen());

        // The client-wide controllers, the console's and the UI data library's.
        ParkingLot::CPublicClientController::CreateInstance(nullptr);
        Datawick::CPublicClientController::CreateInstance(nullptr);
        Datawick::CPublicClientController::InitControllerPark(console.GetSystemManager(), console.GetUserManager(),
                                                              nullptr, console.GetLogManager(), nullptr,
                                                              console.GetCmsManager());
        Datawick::CPublicClientController::InitAlarmListenerPark(
            console.GetEncDeviceManager(), console.GetSMSManager(), console.GetStorageServerManager(),
            console.GetCVRServerManager(), console.GetNVRServerManager());

        // The plug-in in the program folder, named by Plugin.xml, with the layout file.
        const QString home = CorvelGUIToolkit::GetTargetPath();
        ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("plugins")));
        ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("WidgetLayout")));
        QFile::remove(home + QStringLiteral("plugins/libPlatescope.so"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LW_BIN_DIR "/libPlatescope.so"),
                                home + QStringLiteral("plugins/libPlatescope.so")));
        QFile::remove(home + QStringLiteral("WidgetLayout/WidgetLayout.xml"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LW_BIN_DIR "/WidgetLayout/WidgetLayout.xml"),
                                home + QStringLiteral("WidgetLayout/WidgetLayout.xml")));
        QFile list(home + QStringLiteral("Plugin.xml"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("<?xml version=\"1.0\"?>\n<PluginList>\n"
                   "  <Plugin id=\"1\" type=\"application\" drag=\"0\">plugins/libPlatescope.so</Plugin>\n"
                   "</PluginList>\n");
        list.close();
        ASSERT_TRUE(tessel::CPluginManager::Instance().Init());
        ASSERT_EQ(1u, tessel::CPluginManager::Instance().GetPlugins().size());
    }

    static void TearDownTestSuite()
    {
        tessel::CPluginManager::Instance().Uninit();
        Datawick::CPublicClientController::UninitAlarmListener();
        Datawick::CPublicClientController::UninitController();
        Datawick::CPublicClientController::DeleteInstance();
        ParkingLot::CPublicClientController::DeleteInstance();
        ParkingLot::CClientAlarmListener::Instance().StopListen();
        ParkingLot::CAlarmCenter::Instance().Stop();
        ParkingLot::CAlarmListenerManager::Instance()->DestroyAlarmListener(s_cmsId);
        ParkingLot::CEventServerCommMgr::Instance()->UninitLib();
        ParkingLot::CAlarmWorkThread::Instance().Stop();
        Rewindle::UninitRewindle();
        Livewell::UninitLivewell();
        Mediafen::UninitMediafen();
        Mediafen::engine::SetTimings(Mediafen::engine::Timings());
        ParkingLot::CInterfaceSet::Instance().Uninit();
        ParkingLot::CDeviceWorkThread::Instance().Stop();
        lwtest::DrainNotifyLoop();
        VNU_Fini();
        VNS_Cleanup();
        ParkingLot::CSPM::SetResourceLookup(ParkingLot::CSPM::ResourceLookup());
    }

    static sitesim::CEventServer* EventServer() { return s_site->EventServer(s_site->Site().eventServers.at(0).id); }

    // A camera with an area and a storage server for its pictures.
    static const sitesim::SiteCamera& PictureCamera()
    {
        for (const sitesim::SiteCamera& camera : s_site->Site().cameras)
            if (camera.areaId != 0 && camera.online)
                for (const sitesim::SiteStorageMedium& medium : camera.storage)
                    if (medium.type == 2)
                        return camera;
        return s_site->Site().cameras.front();
    }

    // The tile of the plate in the list, null while there is none.
    static QWidget* Tile(QWidget* list, const std::string& plate)
    {
        if (!list)
            return nullptr;
        for (QWidget* tile : Children(list, "Platescope::CSingleLicensePlateWidget")) {
            auto* label = tile->findChild<QLabel*>(QStringLiteral("m_pLblPlate"));
            if (label && (label->text() == QString::fromStdString(plate) ||
                          label->toolTip() == QString::fromStdString(plate)))
                return tile;
        }
        return nullptr;
    }

    static bool LiveRequested(int cameraId)
    {
        for (const sitesim::MediaRequest& request : s_site->Media()->Requests())
            if (request.what == "live" && request.cameraId == cameraId && request.outcome == "ok")
                return true;
        return false;
    }

    static sitesim::CWholeSite* s_site;
    static unsigned s_cmsId;
};

sitesim::CWholeSite* PlateLiveSiteTest::s_site = nullptr;
unsigned PlateLiveSiteTest::s_cmsId = 0;

TEST_F(PlateLiveSiteTest, AdminWatchesACameraWithItsPlatesPicturesAndAVehicleListAlarm)
{
    // The real-time alarm page exists, as in the console's Alarm Center.
    (void)lwtest::InstallRecordingAudio(false);
    ParkingLot::CRTAlarmWidget alarms;
    alarms.resize(1280, 640);
    alarms.show();

    // 1. Admin opens "License Plate": the host's calls on the plug-in's page.
    tessel::IClientAppPluginAPI* plugin = tessel::CPluginManager::Instance().GetPlugins().front();
    ASSERT_NE(nullptr, plugin->GetUI());
    tessel::IAbstractWidget* page = plugin->GetUI()->GetMainWidget();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(QStringLiteral("License Plate"), page->GetNavigationText());
    QWidget* widget = page->GetWidget();
    widget->setObjectName(QStringLiteral("pLPRWidget"));
    page->OnViewsStarted();
    page->UpdateAfterSwitchUser();
    widget->resize(1600, 900);
    widget->show();
    EXPECT_TRUE(page->EnsureContent());
    ASSERT_TRUE(lwtest::WaitUntil(
        [&] {
            for (const sitesim::CEventServer::Module& module : EventServer()->Modules())
                if (module.moduleType == sitesim::CEventServer::kPlateModule)
                    return true;
            return false;
        },
        10s));

    // 2. A double-clicked camera is subscribed and shows live video.
    const sitesim::SiteCamera& camera = PictureCamera();
    auto* tree = widget->findChild<QAbstractItemView*>(QStringLiteral("m_pGroupTree"));
    ASSERT_NE(nullptr, tree);
    const QModelIndex row = FindCamera(tree->model(), camera.id);
    ASSERT_TRUE(row.isValid());
    tree->scrollTo(row);
    // A device log-in waits behind its dialog until it ends.
    CorvelGUIToolkit::CModalScript::PushHandler([](QDialog* box) {
        QTimer::singleShot(20000, box, [box] { box->done(QDialog::Rejected); });
        return box->QDialog::exec();
    });
    DoubleClick(tree->viewport(), tree->visualRect(row).center());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return EventServer()->Subscriptions().count(camera.indexCode) > 0; }, 10s));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return LiveRequested(camera.id); }, 15s));
    EXPECT_TRUE(page->IsBusy());

    // 3. Pushed plates appear in the pane's list, with their pictures.
    const QList<QWidget*> panes = Children(widget, "CStreamPlayWindow");
    ASSERT_EQ(16, panes.size());
    QWidget* paneList = Children(panes.front(), "Platescope::CLPRRealTimeWidget").value(0);
    ASSERT_NE(nullptr, paneList);
    const std::string first = s_site->Plates().PushPlate(camera.indexCode);
    const std::string firstPlate = s_site->Plates().PlateOf(first);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Tile(paneList, firstPlate) != nullptr; }, 10s));
    EXPECT_TRUE(paneList->isVisible());
    lwtest::ProcessQtEvents(500);
    lwtest::SaveScreenshot(widget, "PlatescopeSite_PlatesInThePane");

    // ... and in the page's own list at 9 windows.
    auto* cutMore = widget->findChild<QToolButton*>(QStringLiteral("m_pBtnCutMore"));
    ASSERT_NE(nullptr, cutMore);
    QTest::mouseClick(cutMore, Qt::LeftButton);
    QWidget* picker = cutMore->findChild<QWidget*>(QStringLiteral("CSelectCutNum"));
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(picker->isVisible());
    const QList<QToolButton*> layouts = picker->findChildren<QToolButton*>();
    ASSERT_EQ(6, layouts.size());
    QTest::mouseClick(layouts.at(4), Qt::LeftButton); // 3 x 3
    picker->hide();
    QWidget* pageList = widget->findChild<QWidget*>(QStringLiteral("m_pLPRRealTimeWidget"));
    ASSERT_NE(nullptr, pageList);
    EXPECT_TRUE(pageList->isVisible());
    const std::string second = s_site->Plates().PushPlate(camera.indexCode);
    const std::string secondPlate = s_site->Plates().PlateOf(second);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Tile(pageList, secondPlate) && Tile(paneList, secondPlate); }, 10s));
    lwtest::ProcessQtEvents(500);
    lwtest::SaveScreenshot(widget, "PlatescopeSite_Grid9");

    // 4. A double-clicked tile shows its picture in the detail dialog.
    QWidget* tile = Tile(paneList, secondPlate);
    // On the plate text, as the operator's mouse lands.
    QWidget* under = tile->childAt(tile->rect().center());
    ASSERT_NE(nullptr, under);
    DoubleClick(under, under->mapFrom(tile, tile->rect().center()));
    QWidget* dialog = nullptr;
    ASSERT_TRUE(lwtest::WaitUntil(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (IsA(top, "Platescope::CSingleLPRPic") && top->isVisible())
                    dialog = top;
            return dialog != nullptr;
        },
        10s));
    QImage vehicle;
    ASSERT_TRUE(vehicle.loadFromData(
        QByteArray::fromStdString(sitesim::MakePassagePictures(second, secondPlate).vehicle)));
    auto* picture = dialog->findChild<QLabel*>(QStringLiteral("m_pLblPlatePic"));
    ASSERT_NE(nullptr, picture);
    EXPECT_TRUE(lwtest::WaitUntil(
        [&] {
            const QImage shown = picture->pixmap(Qt::ReturnByValue).toImage();
            return !shown.isNull() &&
                   vehicle.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                           .convertToFormat(shown.format()) == shown;
        },
        15s));
    lwtest::SaveScreenshot(dialog, "PlatescopeSite_Detail");
    dialog->hide();

    // 5. A vehicle-list alarm naming the record lights its tile through the alarm page.
    ASSERT_GT(s_site->Plates().PushPlateAlarm(second), 0);
    auto lit = [&](QWidget* list) {
        QWidget* shownTile = Tile(list, secondPlate);
        QWidget* mark = shownTile ? shownTile->findChild<QWidget*>(QStringLiteral("m_pHighLightWidget")) : nullptr;
        return mark && !mark->isHidden();
    };
    EXPECT_TRUE(lwtest::WaitUntil([&] { return lit(paneList); }, 15s));
    EXPECT_FALSE(lit(pageList)) << "the page's own list is not lit";
    lwtest::ProcessQtEvents(300);
    lwtest::SaveScreenshot(widget, "PlatescopeSite_LitTile");

    // 6. Stopping the pane unsubscribes.
    auto* stop = widget->findChild<QToolButton*>(QStringLiteral("m_pBtnStopPreview"));
    ASSERT_NE(nullptr, stop);
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(page->IsBusy());
    EXPECT_TRUE(lwtest::WaitUntil([&] { return EventServer()->Subscriptions().empty(); }, 10s));

    page->ClearData();
    widget->hide();
}

} // namespace

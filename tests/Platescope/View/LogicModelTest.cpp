// The plug-in's camera model over the downloaded site: what the user may
// preview, the cameras' state icons, the model's signals and accessors, and
// the camera look-up hook of the live panes.
#include "ViewSite.h"

#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/PhysicalResource/Channel.h"

#include "Platescope/controller/LicensePlateLiveViewPlugin.h"
#include "Platescope/controller/MainViewLogicModel.h"

#include <CorvelGUIToolkit/InformationDlg.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModels.h>
#include <Datawick/ResourceEvents.h>
#include <Datawick/ResourceListModel.h>
#include <tessel/ICamera.h>

#include <QPixmap>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <map>
#include <memory>

namespace {

using Datawick::kNoID;
using Platescope::CMainViewLogicModel;

class LogicModelTest : public lwtest::PlatescopeViewTest {
protected:
    // Each call replaces m_parent, which destroys the previous parent object, and then builds a
    // model over the test site's central server as a child of the new parent, while the caller's
    // unique_ptr also holds the model.
    std::unique_ptr<CMainViewLogicModel> NewModel()
    {
        m_parent = std::make_unique<QObject>();
        return std::make_unique<CMainViewLogicModel>(ViewSite().Cms(), m_parent.get());
    }

    // Area name -> the camera ids shown under it.
    static std::map<QString, std::vector<unsigned>> Shown(const CMainViewLogicModel& model)
    {
        // The result is keyed by each area's display text, and each area's camera ids are kept in
        // row order, so a comparison also checks the order in which the cameras are listed.
        std::map<QString, std::vector<unsigned>> shown;
        // Only the first top-level row is walked. Shown therefore assumes the model has a single
        // site row, as the first test asserts before calling it.
        const QModelIndex site = model.index(0, 0);
        for (int row = 0; row < model.rowCount(site); ++row) {
            const QModelIndex area = model.index(row, 0, site);
            // operator[] creates an entry for every area row, even one with no camera rows. "Yard"
            // is absent from the expected map, so the model must leave such an area out as a row,
            // not list it empty.
            std::vector<unsigned>& cameras = shown[area.data().toString()];
            for (int c = 0; c < model.rowCount(area); ++c)
                cameras.push_back(CMainViewLogicModel::GetCameraID(model.index(c, 0, area)));
        }
        return shown;
    }

    // Helper that returns the area's index in the model, or whatever invalid index
    // GetAreaIndexByAreaID gives for an unknown id.
    static QModelIndex Area(const CMainViewLogicModel& model, unsigned areaId)
    {
        return model.GetAreaIndexByAreaID(areaId);
    }

    // Parent of the most recently built model. The fixture keeps it alive until the next NewModel
    // call or the end of the test.
    std::unique_ptr<QObject> m_parent;
};

TEST_F(LogicModelTest, OnlyWhatTheUserMayPreviewIsListed)
{
    auto model = NewModel();
    // Exactly one top-level row, the site, is expected before its areas are read.
    ASSERT_EQ(1, model->rowCount());
    const std::map<QString, std::vector<unsigned>> shown = Shown(*model);
    // Camera 6 has no right (its area stays for 1 to 3); camera 5 has none but
    // camera 4 keeps "South Gate"; none of "Workshop" may be previewed; "Yard"
    // has no cameras; camera 8 is in no area.
    const std::map<QString, std::vector<unsigned>> expected = {{"North Gate", {1, 2, 3}}, {"South Gate", {4}}};
    // Camera vectors compare element by element, so {1, 2, 3} also pins the row order within
    // "North Gate".
    EXPECT_EQ(expected, shown);
}

TEST_F(LogicModelTest, WithoutControllerOrUserInterfaceNothingIsListed)
{
    struct Row {
        const char* name;
        bool controller;
        bool users;
    };
    const Row rows[] = {{"no controller", false, false}, {"no user interface", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from a stopped controller, so the case with no controller and the case
        // started without user interface do not carry state over.
        lwtest::PlatescopeViewSite::StopController();
        if (row.controller)
            lwtest::PlatescopeViewSite::StartController(row.users);
        // The rights check is made before the model is built and must refuse preview of camera 1
        // in both states.
        EXPECT_FALSE(Datawick::CPublicClientController::CheckCameraOperRight(
            tessel::Permission::Preview, 1, "Encoder 1 camera 1", nullptr, tessel::Permission::ShowRefusal));
        auto model = NewModel();
        // Under either state the site row has no children: no area and no camera is listed.
        EXPECT_EQ(0, model->rowCount(model->index(0, 0)));
    }
    // Restarting with the default arguments restores the controller. The check after it shows
    // camera 1 is previewable again, with an empty name and a hidden refusal.
    lwtest::PlatescopeViewSite::StopController();
    lwtest::PlatescopeViewSite::StartController();
    EXPECT_TRUE(Datawick::CPublicClientController::CheckCameraOperRight(
        tessel::Permission::Preview, 1, std::string(), nullptr, tessel::Permission::HideRefusal));
}

TEST_F(LogicModelTest, ARefusalIsToldOnlyWhenAsked)
{
    for (auto way : {tessel::Permission::HideRefusal, tessel::Permission::ShowRefusal}) {
        SCOPED_TRACE(way);
        // Any notice left by the previous iteration is hidden first, so a visible notice can only
        // come from this check.
        CorvelGUIToolkit::CInformationDlg::HideInformation();
        EXPECT_FALSE(Datawick::CPublicClientController::CheckCameraOperRight(tessel::Permission::Preview, 6,
                                                                             "Encoder 2 camera 2", nullptr, way));
        CorvelGUIToolkit::CInformationDlg* notice = CorvelGUIToolkit::CInformationDlg::Current();
        // Current() may return null when no notice exists, hence the null test before isVisible.
        const bool shown = notice && notice->isVisible();
        EXPECT_EQ(way == tessel::Permission::ShowRefusal, shown);
        if (shown)
            EXPECT_EQ(QStringLiteral("Encoder 2 camera 2 No preview privilege."), notice->GetText());
    }
}

TEST_F(LogicModelTest, StateIconsRecordingOverPlayingOverOnline)
{
    // The camera status download found camera 1 online.
    std::shared_ptr<ParkingLot::CCamera> online;
    // Camera 1's channel is marked online before the model is built. Camera 2 is left as
    // downloaded and serves as the offline one.
    ASSERT_TRUE(ParkingLot::CCameraManager::Instance().Find(online, 1));
    online->GetChannel()->UpdateOnlineStatus(true, 0);
    auto model = NewModel();
    struct Row {
        const char* name;
        unsigned camera; // 1 online, 2 offline
        bool playing;
        bool recording;
        const char* icon;
    };
    // The expected icons give the precedence: recording beats playing, playing beats the online
    // state even when offline, and only an idle camera shows online or offline.
    const Row rows[] = {
        {"recording and playing", 1, true, true, "CameraRecording"},
        {"recording only", 2, false, true, "CameraRecording"},
        {"playing though offline", 2, true, false, "CameraPlaying"},
        {"idle and online", 1, false, false, "Camera"},
        {"idle and offline", 2, false, false, "CameraOffline"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QModelIndex camera = model->GetCameraIndexByCameraID(row.camera);
        ASSERT_TRUE(camera.isValid());
        model->SetCameraStateIcon(camera, row.playing, row.recording);
        const QPixmap expected = CorvelGUIToolkit::SkinPixmap(
            QStringLiteral(":/Tessel/Tree/Images/Public/Control/Tree/%1.png").arg(QLatin1String(row.icon)));
        // Two null pixmaps would compare equal, so the expected skin picture must actually exist.
        ASSERT_FALSE(expected.isNull());
        // The pictures are compared as QImage because QPixmap offers no pixel-wise equality.
        EXPECT_EQ(expected.toImage(), camera.data(Qt::DecorationRole).value<QPixmap>().toImage());
    }
    // A node that is no camera keeps its icon.
    const QModelIndex area = Area(*model, 1);
    const QVariant before = area.data(Qt::DecorationRole);
    model->SetCameraStateIcon(area, true, true);
    // An equal cacheKey shows the same pixmap object stayed on the area node, not merely an
    // equal-looking one.
    EXPECT_EQ(before.value<QPixmap>().cacheKey(), area.data(Qt::DecorationRole).value<QPixmap>().cacheKey());
}

TEST_F(LogicModelTest, SignalsAboutCameras)
{
    auto model = NewModel();
    QSignalSpy removed(model.get(), &CMainViewLogicModel::SignalCameraRemoved);
    QSignalSpy state(model.get(), &CMainViewLogicModel::SignalCameraStateChanged);
    QSignalSpy changed(model.get(), &CMainViewLogicModel::SignalCameraDataChanged);

    // Three camera rows removed at once: one signal, for the first of them.
    Datawick::CAreaModel* north = model->FindAreaModelByAreaID(1);
    ASSERT_TRUE(north);
    ASSERT_TRUE(north->GetCameraRows());
    // removeRows(0, 3) drops all three North Gate camera rows in one call. A single
    // SignalCameraRemoved is expected for the whole batch.
    north->GetCameraRows()->removeRows(0, 3);
    ASSERT_EQ(1, removed.count());
    // An area row: nothing.
    model->OnRowsAboutToBeRemoved(model->index(0, 0), 0, 0);
    EXPECT_EQ(1, removed.count());

    struct EventRow {
        const char* name;
        int stateType;
        Datawick::QID camera;
        Datawick::QID cms;
        bool emitted;
    };
    const Datawick::QID cms = ViewSite().CmsId();
    // Only CameraConnected and CameraDisconnected, with both a camera id and a central server id
    // set, are relayed. Other state types and a kNoID in either id are dropped.
    const EventRow events[] = {
        {"connected", Datawick::StateType::CameraConnected, 4, cms, true},
        {"disconnected", Datawick::StateType::CameraDisconnected, 4, cms, true},
        {"log-in failed (2)", 2, 4, cms, false},
        {"state 5", 5, 4, cms, false},
        {"no camera id", Datawick::StateType::CameraConnected, kNoID, cms, false},
        {"no central server id", Datawick::StateType::CameraConnected, 4, kNoID, false},
    };
    for (const EventRow& row : events) {
        SCOPED_TRACE(row.name);
        // The spy is cleared for each row so its count belongs to this event alone.
        state.clear();
        // The model's own SignalCameraEvent is emitted from outside, and the model answers it with
        // SignalCameraStateChanged.
        emit model->SignalCameraEvent(Datawick::CCameraEvent(row.stateType, row.camera, row.cms));
        ASSERT_EQ(row.emitted ? 1 : 0, state.count());
        if (row.emitted) {
            // The relayed signal carries the camera id first and the central server id second.
            EXPECT_EQ(row.camera, state.first().at(0).value<tessel::ID>());
            EXPECT_EQ(row.cms, state.first().at(1).value<tessel::ID>());
        }
    }

    // A camera row's change is told; one whose top left lies in column 1 is not.
    const QModelIndex south = model->GetCameraIndexByCameraID(4);
    // Changing a camera row's icon makes the model emit dataChanged, which it relays once as
    // SignalCameraDataChanged.
    model->SetCameraStateIcon(south, true, false);
    EXPECT_EQ(1, changed.count());
    // A foreign model holds a camera-typed index in column 1. Feeding it straight to OnDataChanged
    // shows the slot ignores a top-left index outside column 0, even with camera roles set.
    QStandardItemModel wide(1, 2);
    wide.setData(wide.index(0, 1), static_cast<unsigned>(Datawick::NodeCamera), Datawick::RoleNodeType);
    wide.setData(wide.index(0, 1), 4u, Datawick::RoleCameraId);
    model->OnDataChanged(wide.index(0, 1), wide.index(0, 1));
    EXPECT_EQ(1, changed.count());
}

// The rows are computed from the cameras, not copied: they read the camera,
// and its notices reach the model's state signal until its row is gone.
TEST_F(LogicModelTest, CameraRowsReadTheCameraAndRelayItsNotices)
{
    auto model = NewModel();
    const QModelIndex row = model->GetCameraIndexByCameraID(2);
    ASSERT_TRUE(row.isValid());
    tessel::ICamera* north = model->FindCameraByID(2);
    tessel::ICamera* south = model->FindCameraByID(4);
    ASSERT_TRUE(north && south);
    // The row's display text is read from the camera's name, and the next check rules out both
    // sides being empty.
    EXPECT_EQ(QString::fromStdString(north->GetCameraName()), row.data().toString());
    EXPECT_FALSE(row.data().toString().isEmpty());
    // RoleSerialNumber comes from the serial number of the camera channel's device.
    EXPECT_EQ(QString::fromStdString(north->GetCameraStruct().channel.device.serialNo),
              row.data(Datawick::RoleSerialNumber).toString());

    std::shared_ptr<ParkingLot::CCamera> northCamera;
    std::shared_ptr<ParkingLot::CCamera> southCamera;
    ASSERT_TRUE(ParkingLot::CCameraManager::Instance().Find(northCamera, 2));
    ASSERT_TRUE(ParkingLot::CCameraManager::Instance().Find(southCamera, 4));
    QSignalSpy state(model.get(), &CMainViewLogicModel::SignalCameraStateChanged);
    // Toggling the current online state guarantees a real change on each call, whatever state the
    // camera starts in.
    const auto flip = [](ParkingLot::CCamera& camera) {
        camera.GetChannel()->UpdateOnlineStatus(!camera.GetChannel()->IsOnline(), 0);
    };
    flip(*northCamera);
    // wait() spins the event loop for up to 10 s until the notice reaches the model's state
    // signal.
    ASSERT_TRUE(state.wait(10000));
    EXPECT_EQ(2u, state.first().at(0).value<tessel::ID>());

    // North Gate's rows removed: its cameras' notices are no longer heard.
    state.clear();
    // Once its camera rows are removed, camera 2's notices must no longer reach the model.
    model->FindAreaModelByAreaID(1)->GetCameraRows()->removeRows(0, 3);
    flip(*northCamera);
    flip(*southCamera);
    // One notice loop: had the north camera's been heard, it would come first.
    ASSERT_TRUE(state.wait(10000));
    EXPECT_EQ(4u, state.first().at(0).value<tessel::ID>());
    state.clear();
    // A further flip of camera 4 shows that notices from cameras still listed keep being relayed.
    flip(*southCamera);
    ASSERT_TRUE(state.wait(10000));
}

TEST_F(LogicModelTest, Accessors)
{
    auto model = NewModel();
    const QModelIndex site = model->index(0, 0);
    const QModelIndex north = Area(*model, 1);
    const QModelIndex camera = model->GetCameraIndexByCameraID(3);
    ASSERT_TRUE(camera.isValid());

    // An invalid index has node type 0.
    EXPECT_EQ(0u, CMainViewLogicModel::GetNodeType(QModelIndex()));
    EXPECT_EQ(unsigned(Datawick::NodeSite), CMainViewLogicModel::GetNodeType(site));
    EXPECT_EQ(ViewSite().CmsId(), CMainViewLogicModel::GetSiteID(site));
    EXPECT_EQ(1u, CMainViewLogicModel::GetAreaID(north));
    EXPECT_EQ(3u, CMainViewLogicModel::GetCameraID(camera));
    // Each id accessor returns kNoID for a node of the wrong type: a camera has no area id, an
    // area no camera id, and a camera no site id.
    EXPECT_EQ(kNoID, CMainViewLogicModel::GetAreaID(camera));
    EXPECT_EQ(kNoID, CMainViewLogicModel::GetCameraID(north));
    EXPECT_EQ(kNoID, CMainViewLogicModel::GetSiteID(camera));

    EXPECT_EQ(nullptr, model->FindCameraByID(kNoID));
    EXPECT_EQ(nullptr, model->FindCameraByID(6)); // not previewable: not in the model
    ASSERT_NE(nullptr, model->FindCameraByID(3));
    EXPECT_EQ(model->FindCameraByID(3), model->FindCameraByCameraIndex(camera));
    // The argument order is camera id first, then central server id. A wrong server id yields null
    // even for a camera the model holds.
    EXPECT_EQ(model->FindCameraByID(3), model->FindCameraByCmsIDAndCameraID(3, ViewSite().CmsId()));
    EXPECT_EQ(nullptr, model->FindCameraByCmsIDAndCameraID(3, ViewSite().CmsId() + 1));
    EXPECT_EQ(camera, model->GetCameraIndexByAreaIDAndCameraID(1, 3));
    // Camera 3 exists, but not under area 2, so the combined look-up gives an invalid index.
    EXPECT_FALSE(model->GetCameraIndexByAreaIDAndCameraID(2, 3).isValid());

    // A change of the site's state redraws its node; another site's does nothing.
    QSignalSpy redrawn(model.get(), &QAbstractItemModel::dataChanged);
    tessel::ICmsObserver::Param state;
    // An update for another central server leaves the model silent.
    state.cmsId = static_cast<int>(ViewSite().CmsId()) + 1;
    model->UpdateSiteState(state);
    EXPECT_EQ(0, redrawn.count());
    state.cmsId = static_cast<int>(ViewSite().CmsId());
    model->UpdateSiteState(state);
    ASSERT_EQ(1, redrawn.count());
    // An update for the model's own server emits one dataChanged, whose first argument is the site
    // index.
    EXPECT_EQ(site, redrawn.first().at(0).value<QModelIndex>());

    struct Row {
        const char* name;
        QModelIndex index;
        std::vector<int> cameras;
    };
    const Row rows[] = {
        {"site", site, {1, 2, 3, 4}},
        {"area", north, {1, 2, 3}},
        {"camera", camera, {3}},
        {"invalid", QModelIndex(), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The vector starts with a null entry, and the loop below dereferences every entry. The
        // expected lists, including the empty one for an invalid index, show GetCameras clears the
        // vector before filling it.
        std::vector<tessel::ICamera*> cameras{nullptr};
        model->GetCameras(row.index, cameras);
        std::vector<int> ids;
        for (tessel::ICamera* c : cameras)
            ids.push_back(c->GetCameraId());
        EXPECT_EQ(row.cameras, ids);
    }
}

TEST_F(LogicModelTest, TheHookHandsOutTheModelsOneAdapterPerCamera)
{
    auto model = NewModel();
    // The hook is built over the model and answers look-ups from it.
    Platescope::CLicensePlateLiveViewPlugin hook(model.get());
    EXPECT_EQ(nullptr, hook.GetCamera(-1, -1));
    // Camera 6 is not previewable and so absent from the model: the hook gives null, as it does
    // for -1.
    EXPECT_EQ(nullptr, hook.GetCamera(6, -1));
    tessel::ICamera* camera = hook.GetCamera(2, -1);
    ASSERT_NE(nullptr, camera);
    EXPECT_EQ(2, camera->GetCameraId());
    // The same interface whichever way it is asked for.
    EXPECT_EQ(model->FindCameraByID(2), camera);
    // The second argument does not change the result: 12345 gives the same interface as -1.
    EXPECT_EQ(camera, hook.GetCamera(2, 12345));
    // The controller's global look-up returns the very same object, so each camera has one adapter
    // shared by the model, the hook and the controller.
    EXPECT_EQ(Datawick::CPublicClientController::GetICameraByID(2), camera);
}

} // namespace

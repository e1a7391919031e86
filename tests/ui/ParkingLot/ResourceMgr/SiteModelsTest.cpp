// The library's site models over a site downloaded from the test site, and
// end to end: camera status rows fed by the camera status download while
// the test site changes a camera's health.
#include "DownloadedSite.h"

#include "controller/Service/DownloadStatus/DownloadStatusManager.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "ui/ParkingLot/Public/FilterTreeView/HealthFilterTreeViewEx.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/ResMgrLogicModelFactory.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/DeviceHealthStatusWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncodeDeviceTabWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ParkEventServerTabWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectPhysicalModelFactory.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StorageServerResourceModel.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StorageServerTabWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StreamMediaServerTabWidget.h"

#include "ui_HealthMutiPageWidgetUi.h"

#include <Datawick/ExpandTreeView.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModel.h>
#include <Datawick/LogicModels.h>
#include <Datawick/MetaTypes.h>
#include <Datawick/PhysicalModel.h>
#include <Datawick/ResourceListModel.h>
#include <Datawick/ServerNickNameItems.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <sitesim/CentralServer.h>
#include <sitesim/CentralSite.h>
#include <sitesim/site/WholeSite.h>
#include <tessel/ICamera.h>

#include <QColor>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <QPluginLoader>
#include <QPointer>

#include <gtest/gtest.h>

#include <atomic>
#include <set>

namespace {

using namespace Datawick;
using ParkingLot::CInterfaceSet;

// Runs the library's site models, the server health tabs and the Device Health view against one
// site downloaded from the test site for the whole suite, checking rows against the description
// kept in s_site. Fixture helpers build the model parameters (which server kinds, captions,
// cameras under areas) and walk models and tabs to read rows back. The end to end tests drive
// CDownloadStatusManager with a test clock and explicit OnTimer calls, then wait for its thread,
// drain notices and process Qt events before reading rows. The last test changes the shared site's
// data and puts the original back at its end, so later tests see the site as downloaded.
const QColor kSiteModelRed(192, 57, 43, 255);
// The colour rows are expected to return to once healthy again.
const QColor kBlack(0, 0, 0, 255);

// gtest calls SetUpTestSuite before this suite's first test and TearDownTestSuite after its last,
// so every test shares one downloaded site and must leave it as found.
class SiteModelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A function-local static, so the loader is made once and outlives the suite.
        static QPluginLoader skin(QStringLiteral(LW_BIN_DIR "/plugins/skins/libFlatveneer.so"));
        ASSERT_TRUE(skin.load());
        s_site = lwtest::ResourceMgrSite();
        // The central server's id; kNoID means the download failed and every test would be
        // meaningless.
        s_cmsId = lwtest::DownloadSite(s_site);
        ASSERT_NE(kNoID, s_cmsId);
    }

    static void TearDownTestSuite() { lwtest::ReleaseSite(); }

    // Every model here reads the same controller-wide manager through the interface set singleton.
    static tessel::ICmsManager* Cms() { return CInterfaceSet::Instance().GetCmsManager(); }

    // Used wherever a test needs camera rows under area rows beneath the site row.
    static LogicNodeParam WithCameras()
    {
        LogicNodeParam param;
        param.leading = {true, true, true};
        param.further[1] = true;
        return param;
    }

    // Every server kind under a site row, each with its manager, a caption and its include flag
    // set; devices and alarm inputs stay out.
    static PhysicalModelParam Servers()
    {
        CInterfaceSet& set = CInterfaceSet::Instance();
        PhysicalModelParam param;
        param.bShowSite = true;
        param.streamMediaServer = {set.GetSMSManager(), QStringLiteral("Stream Media Servers"), true};
        param.centralStorage.storageServer = {set.GetStorageServerManager(), QStringLiteral("Storage Server"), true};
        param.centralStorage.cvr = {set.GetCVRServerManager(), QStringLiteral("CVR"), true};
        param.centralStorage.nvr = {set.GetNVRServerManager(), QStringLiteral("NVR Server"), true};
        param.parkEventServer = {set.GetPESManager(), QStringLiteral("Parking Event Server"), true};
        return param;
    }

    // Cameras with area id 0 are not counted; the logic model tests expect exactly this many
    // camera rows.
    static std::size_t CamerasInAreas()
    {
        std::size_t count = 0;
        for (const sitesim::SiteCamera& camera : s_site.cameras)
            count += camera.areaId != 0 ? 1 : 0;
        return count;
    }

    // Without a camera of that area, the first camera is returned, so callers always get a camera,
    // possibly from another area.
    static const sitesim::SiteCamera& FirstCameraOfArea(int areaId)
    {
        for (const sitesim::SiteCamera& camera : s_site.cameras)
            if (camera.areaId == areaId)
                return camera;
        return s_site.cameras.front();
    }

    // Every index of the tree, depth first.
    static std::vector<QModelIndex> AllIndexes(const QAbstractItemModel& model)
    {
        // An explicit stack gives depth-first order without recursion; only column 0 is walked,
        // and the invisible root is not listed.
        std::vector<QModelIndex> all;
        std::vector<QModelIndex> pending{QModelIndex()};
        while (!pending.empty()) {
            const QModelIndex parent = pending.back();
            pending.pop_back();
            for (int row = 0; row < model.rowCount(parent); ++row) {
                const QModelIndex child = model.index(row, 0, parent);
                all.push_back(child);
                pending.push_back(child);
            }
        }
        return all;
    }

    // The state model of the server health view: every server kind of the site, with status rows.
    static PhysicalModelParam ServerStates()
    {
        // The same kinds as Servers with every caption cleared; the tabs in the tests below are
        // set over a model built from this.
        PhysicalModelParam param = Servers();
        param.streamMediaServer.caption.clear();
        param.centralStorage.storageServer.caption.clear();
        param.centralStorage.cvr.caption.clear();
        param.centralStorage.nvr.caption.clear();
        param.parkEventServer.caption.clear();
        return param;
    }

    // Column `column` of every row the tab shows.
    static QStringList Shown(ParkingLot::CAbstractPhysicalResTabWidget& tab, int column = 0, int role = Qt::DisplayRole)
    {
        // Only top-level rows of the view's model are read, i.e. what the tab shows now, after any
        // "Abnormal Only" filter.
        QStringList texts;
        const QAbstractItemModel* model = tab.GetTreeView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data(role).toString();
        return texts;
    }

    // The shown row of that name; invalid when the tab does not show it.
    static QModelIndex RowOf(ParkingLot::CAbstractPhysicalResTabWidget& tab, const std::string& name)
    {
        // Matches column 0 text exactly and returns the first match.
        const QAbstractItemModel* model = tab.GetTreeView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == QString::fromStdString(name))
                return model->index(row, 0);
        return QModelIndex();
    }

    // Filled once in SetUpTestSuite; the static definitions below give the members storage.
    static sitesim::SiteDescription s_site;
    static QID s_cmsId;
};

sitesim::SiteDescription SiteModelsTest::s_site;
QID SiteModelsTest::s_cmsId = kNoID;

TEST_F(SiteModelsTest, TheLogicModelShowsTheSiteItsAreasAndTheirCameras)
{
    CLogicModel model(WithCameras(), Cms());
    ASSERT_EQ(1, model.rowCount());
    const QModelIndex site = model.index(0, 0);
    EXPECT_EQ(20u, site.data(RoleNodeType).toUInt());
    EXPECT_EQ(s_cmsId, site.data(RoleSiteId).toUInt());
    EXPECT_EQ(site, model.GetSiteIndexBySiteID(s_cmsId));
    // One area row per area of the site, in the order the model builds them.
    ASSERT_EQ(static_cast<int>(s_site.areas.size()), model.rowCount(site));

    std::size_t rows = 0;
    for (int a = 0; a < model.rowCount(site); ++a) {
        const QModelIndex area = model.index(a, 0, site);
        EXPECT_EQ(1u, area.data(RoleNodeType).toUInt());
        const QID areaId = area.data(RoleAreaId).toUInt();
        EXPECT_EQ(area, model.GetAreaIndexByAreaID(areaId));
        // Each area has its own single camera list, whose row count must match the area's rows in
        // the tree.
        CAreaModel* areaModel = model.FindAreaModelByAreaID(areaId);
        ASSERT_NE(nullptr, areaModel);
        ASSERT_EQ(1, areaModel->GetAllCameraListModels().size());
        EXPECT_EQ(model.rowCount(area), areaModel->GetAllCameraListModels().front()->rowCount());
        std::vector<tessel::ICamera*> cameras;
        ASSERT_TRUE(model.GetAllCamerasByAreaID(cameras, areaId));
        ASSERT_EQ(static_cast<std::size_t>(model.rowCount(area)), cameras.size());
        for (int c = 0; c < model.rowCount(area); ++c) {
            const QModelIndex camera = model.index(c, 0, area);
            EXPECT_EQ(6u, camera.data(RoleNodeType).toUInt());
            EXPECT_EQ(area, camera.parent());
            const QID id = camera.data(RoleCameraId).toUInt();
            // The c-th row must be the c-th camera of the area's list, so the tree keeps the
            // list's order, and id and index lookups agree.
            EXPECT_EQ(cameras[static_cast<std::size_t>(c)], model.FindCameraByCameraID(id));
            EXPECT_EQ(model.FindCameraByCameraID(id), model.FindCameraByCameraIndex(camera));
            EXPECT_EQ(camera, model.GetCameraIndexByCameraID(id));
            EXPECT_FALSE(camera.data(RoleSerialNumber).toString().isEmpty());
            // The camera struct stored on the row carries the same id as its id role.
            EXPECT_EQ(static_cast<int>(id), camera.data(RoleCameraStruct).value<tessel::CameraStruct>().cameraId);
            ++rows;
        }
    }
    EXPECT_EQ(CamerasInAreas(), rows);
    std::vector<tessel::ICamera*> all;
    ASSERT_TRUE(model.GetAllCameras(all));
    EXPECT_EQ(CamerasInAreas(), all.size());
    std::vector<tessel::ICamera*> none;
    // An unknown area gives false with an untouched list, and an unknown camera id gives null.
    EXPECT_FALSE(model.GetAllCamerasByAreaID(none, 987654));
    EXPECT_EQ(nullptr, model.FindCameraByCameraID(987654));

    // One interface per camera: a second model and the controller hand out the same.
    CLogicModel other(WithCameras(), Cms());
    const QID first = all.front()->GetCameraId();
    // Pointers are compared: a second model and the controller hand back the very same camera
    // interface, not a copy.
    EXPECT_EQ(all.front(), other.FindCameraByCameraID(first));
    EXPECT_EQ(all.front(), CPublicClientController::GetICameraByID(first));

    // The group tree (areas only) still answers its cameras.
    CLogicModel groups(LogicNodeParam(), Cms());
    // A default parameter leaves areas without camera rows, yet GetAllCameras still finds every
    // camera of the site.
    EXPECT_EQ(0, groups.rowCount(groups.index(0, 0, groups.index(0, 0))));
    std::vector<tessel::ICamera*> groupCameras;
    ASSERT_TRUE(groups.GetAllCameras(groupCameras));
    EXPECT_EQ(all.size(), groupCameras.size());
}

TEST_F(SiteModelsTest, ThePhysicalModelsShowTheKindsAskedFor)
{
    CPhysicalModel servers(Servers(), Cms());
    ASSERT_EQ(1, servers.rowCount());
    const QModelIndex site = servers.index(0, 0);
    EXPECT_EQ(20u, site.data(RoleNodeType).toUInt());
    EXPECT_EQ(s_cmsId, site.data(RoleSiteId).toUInt());
    // The expected node types of group and row, the id role and the count for each server kind, in
    // the order the groups appear under the site.
    const struct {
        unsigned group, row;
        int idRole;
        std::size_t count;
    } kinds[] = {
        {50, 51, RoleStreamMediaServerId, s_site.streamMediaServers.size()},
        {54, 55, RoleStorageServerId, s_site.storageServers.size()},
        {57, 58, RoleCVRId, s_site.cvrs.size()},
        {59, 60, RoleNVRId, s_site.nvrs.size()},
        {80, 81, RoleParkEventServerId, s_site.parkEventServers.size()},
    };
    ASSERT_EQ(5, servers.rowCount(site));
    for (int g = 0; g < 5; ++g) {
        SCOPED_TRACE(g);
        const QModelIndex group = servers.index(g, 0, site);
        EXPECT_EQ(kinds[g].group, group.data(RoleNodeType).toUInt());
        ASSERT_EQ(static_cast<int>(kinds[g].count), servers.rowCount(group));
        const QModelIndex first = servers.index(0, 0, group);
        EXPECT_EQ(kinds[g].row, first.data(RoleNodeType).toUInt());
        // The first server of each kind has id 1 and the local address, whose sort key pads each
        // part to three digits.
        EXPECT_EQ(1u, first.data(kinds[g].idRole).toUInt());
        EXPECT_EQ(QStringLiteral("127.0.0.1"), first.data(RoleAddress).toString());
        EXPECT_EQ(QStringLiteral("127.000.000.001"), first.data(RoleAddressSortKey).toString());
    }
    ASSERT_NE(nullptr, servers.FindSiteModelBySiteID(s_cmsId));
    // The next id is not a site, so no site model is found for it.
    EXPECT_EQ(nullptr, servers.FindSiteModelBySiteID(s_cmsId + 1));
    ASSERT_NE(nullptr, servers.FindChildSMSListModelBySiteID(s_cmsId));
    EXPECT_EQ(static_cast<int>(s_site.cvrs.size()), servers.FindChildCVRListModelBySiteID(s_cmsId)->rowCount());
    EXPECT_NE(nullptr, servers.FindChildNVRListModelBySiteID(s_cmsId));
    EXPECT_NE(nullptr, servers.FindChildStorageServerListModelBySiteID(s_cmsId));
    EXPECT_NE(nullptr, servers.FindChildPESListModelBySiteID(s_cmsId));
    EXPECT_EQ(nullptr, servers.FindChildEncDeviceListModelBySiteID(s_cmsId)); // not asked for
    std::vector<tessel::IStreamMediaServer*> sms;
    std::vector<tessel::IStorageServer*> storage;
    std::vector<CAbstractCVRItem*> cvrs;
    std::vector<CAbstractNVRItem*> nvrs;
    std::vector<tessel::IEncDevice*> devices;
    ASSERT_TRUE(servers.GetAllStreamMediaServers(sms));
    ASSERT_TRUE(servers.GetAllStorageServers(storage));
    ASSERT_TRUE(servers.GetAllCVRItems(cvrs));
    ASSERT_TRUE(servers.GetAllNVRItems(nvrs));
    ASSERT_TRUE(servers.GetAllEncodeDevices(devices)); // a kind left out: nothing, and true
    EXPECT_EQ(s_site.streamMediaServers.size(), sms.size());
    EXPECT_EQ(s_site.storageServers.size(), storage.size());
    EXPECT_EQ(s_site.cvrs.size(), cvrs.size());
    // The NVR items are read back by id, not by pointer, through GetNVRID.
    EXPECT_EQ(1u, nvrs.front()->GetNVRID());
    EXPECT_TRUE(devices.empty());

    // Devices, with their list as the common list.
    PhysicalModelParam deviceParam;
    // This parameter leaves bShowSite unset, and the device group is expected at the top level.
    deviceParam.encDevice = {CInterfaceSet::Instance().GetEncDeviceManager(), QStringLiteral("Encoding Device"), true};
    CPhysicalModel deviceModel(deviceParam, Cms());
    ASSERT_EQ(1, deviceModel.rowCount());
    const QModelIndex deviceGroup = deviceModel.index(0, 0);
    EXPECT_EQ(30u, deviceGroup.data(RoleNodeType).toUInt());
    ASSERT_EQ(static_cast<int>(s_site.encodeDevices.size()), deviceModel.rowCount(deviceGroup));
    EXPECT_EQ(31u, deviceModel.index(0, 0, deviceGroup).data(RoleNodeType).toUInt());
    EXPECT_EQ(1u, deviceModel.index(0, 0, deviceGroup).data(RoleEncDeviceId).toUInt());
    CEncDeviceListModel* list = deviceModel.FindChildEncDeviceListModelBySiteID(s_cmsId);
    ASSERT_NE(nullptr, list);
    // A site's own device list is also its common list.
    EXPECT_EQ(list, list->GetCommonEncDeviceListModel());
    ASSERT_TRUE(deviceModel.GetAllEncodeDevices(devices));
    EXPECT_EQ(s_site.encodeDevices.size(), devices.size());

    // The type list: categories only, stream media servers first.
    PhysicalModelParam typeParam = Servers();
    // Without the site row and with every server list excluded, only three childless category rows
    // remain, the three storage kinds folded under one central storage caption.
    typeParam.bShowSite = false;
    typeParam.centralStorage.caption = QStringLiteral("Central Storage Server");
    typeParam.streamMediaServer.include = false;
    typeParam.centralStorage.storageServer.include = false;
    typeParam.centralStorage.cvr.include = false;
    typeParam.centralStorage.nvr.include = false;
    typeParam.parkEventServer.include = false;
    CPhysicalModel types(typeParam, Cms());
    ASSERT_EQ(3, types.rowCount());
    EXPECT_EQ(50u, types.index(0, 0).data(RoleNodeType).toUInt());
    EXPECT_EQ(53u, types.index(1, 0).data(RoleNodeType).toUInt());
    EXPECT_EQ(80u, types.index(2, 0).data(RoleNodeType).toUInt());
    EXPECT_EQ(0, types.rowCount(types.index(0, 0)));

    // Alarm inputs under their devices.
    PhysicalModelParam inputParam;
    inputParam.bShowSite = true;
    inputParam.alarmInput = {CInterfaceSet::Instance().GetEncDeviceManager(), QStringLiteral("Alarm Input"), true};
    CPhysicalModel inputs(inputParam, Cms());
    const QModelIndex inputSite = inputs.index(0, 0);
    ASSERT_GT(inputs.rowCount(inputSite), 0);
    const QModelIndex device = inputs.index(0, 0, inputSite);
    EXPECT_EQ(34u, device.data(RoleNodeType).toUInt());
    ASSERT_GT(inputs.rowCount(device), 0);
    EXPECT_EQ(33u, inputs.index(0, 0, device).data(RoleNodeType).toUInt());
    std::vector<tessel::IAlarmInput*> byDevice;
    // Inputs fetched by the row's device id must number exactly that device's child rows.
    ASSERT_TRUE(inputs.GetEncodeAlarmInputListModelByDeviceID(byDevice, device.data(RoleEncDeviceId).toUInt()));
    EXPECT_EQ(static_cast<std::size_t>(inputs.rowCount(device)), byDevice.size());
    std::vector<tessel::IAlarmInput*> all;
    ASSERT_TRUE(inputs.GetAllAlarmInputs(all, inputSite.data(RoleSiteId).toUInt()));
    EXPECT_EQ(s_site.alarmInputs.size(), all.size());
}

TEST_F(SiteModelsTest, NoRowCarriesADevicePasswordOfTheSite)
{
    // An empty password would be contained in every text, so only non-empty server passwords are
    // collected.
    std::set<QString> secrets;
    for (const auto& device : s_site.encodeDevices)
        secrets.insert(QString::fromStdString(device.password));
    for (const auto* kind : {&s_site.cvrs, &s_site.nvrs})
        for (const auto& server : *kind)
            if (!server.password.empty())
                secrets.insert(QString::fromStdString(server.password));
    // Guards against a site with no passwords, which would let the scan pass trivially.
    ASSERT_FALSE(secrets.empty());
    CLogicModel logic(WithCameras(), Cms());
    CPhysicalModel servers(Servers(), Cms());
    for (const QAbstractItemModel* model : {static_cast<const QAbstractItemModel*>(&logic),
                                            static_cast<const QAbstractItemModel*>(&servers)}) {
        for (const QModelIndex& index : AllIndexes(*model)) {
            // Each role below 1200 of every index in both trees is searched.
            for (int role = 0; role < 1200; ++role) {
                const QVariant value = index.data(role);
                QString text = value.toString();
                // A role holding a whole camera struct yields no text through toString, so its
                // login password and user name are checked directly.
                if (value.canConvert<tessel::CameraStruct>()) {
                    const auto record = value.value<tessel::CameraStruct>();
                    text = QString::fromStdString(record.channel.device.loginParam.password +
                                                  record.channel.device.loginParam.userName);
                }
                for (const QString& secret : secrets)
                    ASSERT_FALSE(text.contains(secret)) << "role " << role;
            }
        }
    }
}

TEST_F(SiteModelsTest, TheModelsFollowTheConsolesUnloadAndReload)
{
    CLogicModel logic(WithCameras(), Cms());
    CPhysicalModel servers(Servers(), Cms());
    // QPointer becomes null when its object is deleted, which is how the unload is observed below.
    QPointer<CResourceListModel> smsList = servers.FindChildSMSListModelBySiteID(s_cmsId);
    QPointer<CCameraListModel> cameraList =
        logic.FindAreaModelByAreaID(logic.index(0, 0, logic.index(0, 0)).data(RoleAreaId).toUInt())
            ->GetAllCameraListModels()
            .front();
    ASSERT_TRUE(smsList && cameraList);
    int destroyed = 0;
    QObject::connect(smsList.data(), &QObject::destroyed, [&] { ++destroyed; });

    // Unloading drops the data shared by all models: child list models are deleted and both models
    // empty out.
    CPhysicalModelDataManager::UnloadAllPhysicalModelData();
    CLogicModelDataManager::UnloadAllLogicModelData();
    // The stream media list is destroyed exactly once.
    EXPECT_EQ(1, destroyed);
    EXPECT_TRUE(smsList.isNull());
    EXPECT_TRUE(cameraList.isNull());
    EXPECT_EQ(0, logic.rowCount());
    EXPECT_EQ(0, servers.rowCount());
    EXPECT_EQ(nullptr, servers.FindSiteModelBySiteID(s_cmsId));
    std::vector<tessel::ICamera*> cameras;
    EXPECT_FALSE(logic.GetAllCameras(cameras));

    // The logic model shows the site again only after the reload and SwitchSite; the physical
    // model's stream media list is back as well.
    CLogicModelDataManager::LoadAllLogicModelData();
    CLogicModelDataManager::SwitchSite();
    EXPECT_EQ(1, logic.rowCount());
    EXPECT_EQ(static_cast<int>(s_site.areas.size()), logic.rowCount(logic.index(0, 0)));
    EXPECT_NE(nullptr, servers.FindChildSMSListModelBySiteID(s_cmsId));
}

TEST_F(SiteModelsTest, CameraRowsFollowTheCameraStatusDownload)
{
    ParkingLot::CDownloadStatusManager& status = ParkingLot::CDownloadStatusManager::Instance();
    // The manager reads this clock, so a run can move time forward instead of the test waiting for
    // real time to pass.
    std::atomic<std::int64_t> now{1767614400};
    status.SetClock([&now] { return now.load(); });
    ASSERT_TRUE(status.Init());
    // With the manager's own timer stopped, only the test's OnTimer calls start downloads.
    status.StopTimer();
    // One download cycle: advance the clock, fire the timer, wait up to 60 seconds for the status
    // thread, drain pending notices, then process Qt events so the model applies the results.
    const auto run = [&](std::int64_t after) {
        now += after;
        status.OnTimer();
        ASSERT_TRUE(status.StatusThread().WaitForIdle(std::chrono::seconds(60)));
        ASSERT_TRUE(lwtest::DrainNotifyLoop());
        lwtest::ProcessQtEvents(10);
    };

    QObject owner;
    // The factory belongs to owner; the model is built with it so camera rows carry the status
    // roles.
    auto* factory = new ParkingLot::CResMgrLogicModelFactory(&owner);
    CLogicModel model(WithCameras(), Cms(), factory, &owner);
    // The view is shown so rows are painted for the screenshot later.
    CExpandTreeView view;
    view.setModel(&model);
    view.resize(360, 520);
    view.show();

    const sitesim::SiteCamera& watched = FirstCameraOfArea(1);
    const QModelIndex row = model.GetCameraIndexByCameraID(static_cast<QID>(watched.id));
    ASSERT_TRUE(row.isValid());
    std::string lines;
    // Expected record text: one line per storage medium of the camera, with the label picked by
    // the medium's type, then its GUID and "Normal", joined by newlines.
    for (const sitesim::SiteStorageMedium& medium : watched.storage) {
        static const char* const labels[] = {"", "Device", "Storage Server", "Central Video Recorder", "NVR Server"};
        lines += (lines.empty() ? "" : "\n") + std::string(labels[medium.type]) + " " + medium.guid + " Normal";
    }
    // Each call looks the row up again, since an update can invalidate an index held from before.
    const auto text = [&](int role) { return model.GetCameraIndexByCameraID(watched.id).data(role).toString(); };
    const auto colour = [&] { return model.GetCameraIndexByCameraID(watched.id).data(Qt::ForegroundRole).value<QColor>(); };

    // One area's cameras, then all of the central server's.
    ASSERT_TRUE(status.StartCameraWorkStatus(1, 0));
    run(0);
    // The wait ends once the first download has replaced "No Recording" with the camera's own
    // record text.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return text(RoleCameraRecordStatusText) != QStringLiteral("No Recording"); }));
    EXPECT_EQ(QStringLiteral("Connected"), text(RoleCameraNetStatusText));
    EXPECT_EQ(QStringLiteral("Normal"), text(RoleCameraSignalStatusText));
    EXPECT_EQ(QString::fromStdString(lines), text(RoleCameraRecordStatusText));
    EXPECT_EQ(kBlack, colour());
    // The area-scoped download is stopped before a new one for all cameras starts.
    status.StopCameraWorkStatus();
    ASSERT_TRUE(status.StartCameraWorkStatus(-1, 2));
    run(0);

    // The site's camera goes offline and stops recording: the next run turns it red.
    auto& site = lwtest::SharedSite(s_site).Site().Central().Site();
    ASSERT_TRUE(site.SetCameraHealth(watched.id, false, 0, false));
    // The clock moves 181 seconds ahead, then the next run picks up the changed camera health.
    run(181);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return colour() == kSiteModelRed; }));
    EXPECT_EQ(QStringLiteral("Disconnected: Not connected."), text(RoleCameraNetStatusText));
    EXPECT_TRUE(text(RoleCameraRecordStatusText).contains(QStringLiteral("Exception")));
    EXPECT_TRUE(model.GetCameraIndexByCameraID(watched.id).data(RoleCameraAbnormal).toBool());
    // Row 1 of the camera's parent becomes the current index before the screenshot.
    view.setCurrentIndex(model.GetCameraIndexByCameraID(watched.id).sibling(1, 0));
    lwtest::SaveScreenshot(&view, QStringLiteral("SiteModels_CameraTreeOneOffline"));

    // Health restored at the site; the next run must bring back black text and the "Normal" lines.
    ASSERT_TRUE(site.SetCameraHealth(watched.id, true, 0, true));
    run(181);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return colour() == kBlack; }));
    EXPECT_EQ(QStringLiteral("Connected"), text(RoleCameraNetStatusText));
    EXPECT_EQ(QString::fromStdString(lines), text(RoleCameraRecordStatusText));

    status.StopCameraWorkStatus();
    status.Uninit();
    // The clock lambda captures the local now by reference, so it is cleared before now goes out
    // of scope; Uninit leaves the singleton for the next test to Init again.
    status.SetClock({});
}

// The server tabs over the health view's state model: each kind of the site, the central storage only with its
// three lists (CVRs, NVRs, storage servers), the same site once, and empty when the lists go.
TEST_F(SiteModelsTest, ServerTabsShowTheSiteAndEmptyWhenItsListsGo)
{
    const int site = static_cast<int>(s_cmsId);
    QObject owner;
    // The model's factory and the model both have owner as parent; the model is still deleted
    // explicitly below to act as a log-out.
    auto* model = new CPhysicalModel(ServerStates(), Cms(), new ParkingLot::CStateDetectPhysicalModelFactory(&owner),
                                     &owner);
    ParkingLot::CStreamMediaServerTabWidget sms(QStringLiteral("Stream Media Server"), nullptr);
    ParkingLot::CStorageServerTabWidget storage(QStringLiteral("Central Storage Server"), nullptr);
    ParkingLot::CParkEventServerTabWidget pes(QStringLiteral("Parking Event Server"), nullptr);
    for (ParkingLot::CAbstractPhysicalResTabWidget* tab :
         std::initializer_list<ParkingLot::CAbstractPhysicalResTabWidget*>{&sms, &storage, &pes}) {
        tab->resize(900, 400);
        tab->show(); // "adaptive": the rows that fit its height
        // The model is set before the site, since ShowSite loads rows from the current model.
        tab->SetPhysicalModel(model);
        tab->ShowSite(site);
    }
    EXPECT_EQ(static_cast<int>(s_site.streamMediaServers.size()), sms.GetTreeView()->model()->rowCount());
    EXPECT_EQ(QStringLiteral("Stream Media Server(%1)").arg(s_site.streamMediaServers.size()),
              sms.GetUi()->pLabelTitle->text());
    EXPECT_EQ(static_cast<int>(s_site.parkEventServers.size()), pes.GetTreeView()->model()->rowCount());
    // Column widths the tabs are expected to set themselves.
    EXPECT_EQ(130, sms.GetTreeView()->columnWidth(2));
    EXPECT_EQ(100, pes.GetTreeView()->columnWidth(0));
    // CVRs, then NVRs, then storage servers.
    QStringList types;
    // Expected type column of the central storage tab: all CVRs, then all NVRs, then all storage
    // servers.
    for (const auto* kind : {&s_site.cvrs, &s_site.nvrs, &s_site.storageServers})
        for (std::size_t i = 0; i < kind->size(); ++i)
            types << (kind == &s_site.cvrs   ? QStringLiteral("Central Video Recorder")
                      : kind == &s_site.nvrs ? QStringLiteral("NVR Server")
                                             : QStringLiteral("Storage Server"));
    EXPECT_EQ(types, Shown(storage, 2));
    // The sum label counts every central storage row.
    EXPECT_EQ(QStringLiteral("%1").arg(types.size()), storage.GetUi()->pSumLabel->text());

    // The same site again changes nothing: the ticked box stays.
    QTest::mouseClick(sms.GetUi()->pChkAbnOnly, Qt::LeftButton);
    // Showing the same site again leaves the tab untouched, so the ticked filter stays.
    sms.ShowSite(site);
    EXPECT_TRUE(sms.GetUi()->pChkAbnOnly->isChecked());
    // A site the model does not know: remembered, the table as it was.
    const int shown = sms.GetTreeView()->model()->rowCount();
    // An unknown site is remembered as the current id, yet the rows and the filter stay as they
    // were.
    sms.ShowSite(site + 1);
    EXPECT_EQ(site + 1, sms.GetSiteID());
    EXPECT_TRUE(sms.GetUi()->pChkAbnOnly->isChecked());
    EXPECT_EQ(shown, sms.GetTreeView()->model()->rowCount());
    sms.ShowSite(site); // loaded again
    EXPECT_EQ(site, sms.GetSiteID());

    // Without an NVR list the central storage table stays as it was.
    PhysicalModelParam noNvr = ServerStates();
    // A model without the NVR list, for a central storage tab that needs all three lists.
    noNvr.centralStorage.nvr.include = false;
    auto* partial = new CPhysicalModel(noNvr, Cms(), new ParkingLot::CStateDetectPhysicalModelFactory(&owner), &owner);
    ParkingLot::CStorageServerTabWidget lacking(QStringLiteral("Central Storage Server"), nullptr);
    lacking.show();
    lacking.SetPhysicalModel(partial);
    lacking.ShowSite(site);
    // With one list missing the tab loads nothing, but it still keeps the site id.
    EXPECT_EQ(0, lacking.GetTreeView()->model()->rowCount());
    EXPECT_EQ(site, lacking.GetSiteID());

    // The model goes (log-out): every tab empties itself and forgets the site.
    delete model;
    // Deleting the model empties every tab, clearing its title and resetting its sum to "0".
    for (ParkingLot::CAbstractPhysicalResTabWidget* tab :
         std::initializer_list<ParkingLot::CAbstractPhysicalResTabWidget*>{&sms, &storage, &pes}) {
        EXPECT_EQ(0, tab->GetTreeView()->model()->rowCount());
        EXPECT_EQ(QString(), tab->GetUi()->pLabelTitle->text());
        EXPECT_EQ(QStringLiteral("0"), tab->GetUi()->pSumLabel->text());
    }
    // -1 is the id the tab holds once it has forgotten the site.
    EXPECT_EQ(-1, storage.GetSiteID());
    storage.ShowSite(site); // no model any more: nothing, and no dangling read
    EXPECT_EQ(0, storage.GetTreeView()->model()->rowCount());

    // A new model for the same site loads again.
    auto* again = new CPhysicalModel(ServerStates(), Cms(), new ParkingLot::CStateDetectPhysicalModelFactory(&owner),
                                     &owner);
    storage.SetPhysicalModel(again);
    // The remembered site is reset first, since ShowSite with an unchanged id does nothing, as
    // checked above.
    storage.ShowSite(-1);
    storage.ShowSite(site);
    EXPECT_EQ(types, Shown(storage, 2));
}

// End to end: the work-status downloads feed the server tables and the Device Health view; a server gone
// offline and a device with an abnormal disk turn red and stay under "Abnormal Only"; a failing status
// request leaves the rows as they were.
TEST_F(SiteModelsTest, HealthTablesFollowTheWorkStatusDownloads)
{
    const int site = static_cast<int>(s_cmsId);
    sitesim::CWholeSite& whole = lwtest::SharedSite(s_site).Site();
    sitesim::CCentralSite& central = whole.Central().Site();
    // Kept so the site can be put back at the end for later tests sharing it.
    const sitesim::SiteDescription original = central.Index()->Site();

    // The site's loads, streams, recordings and disks as its servers and devices report them.
    sitesim::SiteDescription changed = original;
    // Stream totals of 5 + 7 = 12 and a CPU of 101, which should show as text with no icon.
    sitesim::SiteServer& sms = changed.streamMediaServers.at(0);
    sms.clients = 5;
    sms.sessions = 7;
    sms.cpu = 101;
    changed.parkEventServers.at(0).cpu = -5;
    sitesim::SiteServer& cvr = changed.cvrs.at(0);
    cvr.recordStatus = 1;
    // Two known cameras and the unknown id 987654, which should be counted but not named.
    cvr.recordStates = {{s_site.cameras.at(0).id, 1}, {s_site.cameras.at(1).id, 0}, {987654, 1}};
    changed.encodeDevices.at(0).diskList = {{1, 300, 100, 0}, {2, 600, 200, 0}};
    // Replaces the site's data so the next download reports these values.
    central.Replace(changed);

    ParkingLot::CDownloadStatusManager& status = ParkingLot::CDownloadStatusManager::Instance();
    std::atomic<std::int64_t> now{1767614400};
    status.SetClock([&now] { return now.load(); });
    ASSERT_TRUE(status.Init());
    status.StopTimer();
    const auto run = [&](std::int64_t after) {
        now += after;
        status.OnTimer();
        ASSERT_TRUE(status.StatusThread().WaitForIdle(std::chrono::seconds(60)));
        ASSERT_TRUE(lwtest::DrainNotifyLoop());
        lwtest::ProcessQtEvents(10);
    };

    QObject owner;
    auto* states = new CPhysicalModel(ServerStates(), Cms(), new ParkingLot::CStateDetectPhysicalModelFactory(&owner),
                                      &owner);
    ParkingLot::CStreamMediaServerTabWidget smsTab(QStringLiteral("Stream Media Server"), nullptr);
    ParkingLot::CStorageServerTabWidget storageTab(QStringLiteral("Central Storage Server"), nullptr);
    ParkingLot::CParkEventServerTabWidget pesTab(QStringLiteral("Parking Event Server"), nullptr);
    for (ParkingLot::CAbstractPhysicalResTabWidget* tab :
         std::initializer_list<ParkingLot::CAbstractPhysicalResTabWidget*>{&smsTab, &storageTab, &pesTab}) {
        tab->resize(1000, 360);
        tab->show();
        tab->SetPhysicalModel(states);
        tab->ShowSite(site);
    }
    ParkingLot::CDeviceHealthStatusWidget devices(nullptr);
    // InitPage builds the view's model before ShowSite asks it for the site.
    devices.InitPage();
    devices.ShowSite(site);
    devices.resize(1000, 360);
    devices.show();
    ParkingLot::CEncodeDeviceTabWidget& deviceTab = *devices.GetTab();
    ASSERT_EQ(static_cast<int>(s_site.encodeDevices.size()), deviceTab.GetTreeView()->model()->rowCount());

    // The same list is used to stop every kind at the end.
    const std::initializer_list<int> kinds = {20002, 20004, 20012, 20025, 20032, 10001};
    for (int kind : kinds)
        ASSERT_TRUE(status.StartWorkStatus(kind, site));
    // One run after all kinds have started, with no clock advance.
    run(0);

    // The row is found by name on every call, because filters and updates move rows; a hidden name
    // gives an invalid index and so an invalid QVariant.
    const auto cell = [](ParkingLot::CAbstractPhysicalResTabWidget& tab, const std::string& name, int column,
                         int role) { return RowOf(tab, name).sibling(RowOf(tab, name).row(), column).data(role); };
    const auto red = [&](ParkingLot::CAbstractPhysicalResTabWidget& tab, const std::string& name) {
        return cell(tab, name, 0, Qt::ForegroundRole).value<QColor>() == kSiteModelRed;
    };
    const std::string smsName = s_site.streamMediaServers[0].name;
    const std::string cvrName = s_site.cvrs[0].name;
    const std::string nvrName = s_site.nvrs[0].name;
    const std::string storageName = s_site.storageServers[0].name;
    const std::string pesName = s_site.parkEventServers[0].name;
    const std::string device1 = s_site.encodeDevices[0].name;
    const std::string device2 = s_site.encodeDevices[1].name;
    // Waiting for the stream total and device1's disk text shows both downloads have reached the
    // tabs.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return cell(smsTab, smsName, 2, Qt::DisplayRole).toString() == "12"; }));
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        return cell(deviceTab, device1, 4, Qt::ToolTipRole).toString() == "Total Capacity: 900MB\nFree Space: 300MB";
    }));

    EXPECT_EQ(QStringLiteral("Connected"), cell(smsTab, smsName, 5, Qt::ToolTipRole).toString());
    EXPECT_EQ(QStringLiteral("5"), cell(smsTab, smsName, 3, Qt::DisplayRole).toString());
    EXPECT_EQ(QStringLiteral("7"), cell(smsTab, smsName, 4, Qt::DisplayRole).toString());
    EXPECT_EQ(QStringLiteral("101%"), cell(smsTab, smsName, 6, Qt::ToolTipRole).toString());
    // A load of 101 keeps its text but gets a null icon.
    EXPECT_TRUE(cell(smsTab, smsName, 6, Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_EQ(QStringLiteral("-5%"), cell(pesTab, pesName, 5, Qt::ToolTipRole).toString());
    EXPECT_FALSE(red(pesTab, pesName));
    // The CVR names the cameras of the current central server; the unknown one is counted, not named.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return red(storageTab, cvrName); }));
    // The unknown camera is counted but has no line.
    EXPECT_EQ(QString::fromStdString(s_site.cameras[0].name + ": Exception\n" + s_site.cameras[1].name + ": Normal"),
              cell(storageTab, cvrName, 4, Qt::ToolTipRole).toString());
    EXPECT_EQ(QStringLiteral("No Recording"), cell(storageTab, storageName, 4, Qt::ToolTipRole).toString());
    EXPECT_FALSE(red(storageTab, storageName));
    // The NVR records the site's cameras on it; those that do not record put it in exception, by name.
    int onNvr = 0;
    std::vector<std::string> notRecording;
    for (const sitesim::SiteCamera& camera : s_site.cameras)
        for (const sitesim::SiteStorageMedium& medium : camera.storage)
            if (medium.type == 4 && medium.id == s_site.nvrs[0].id) {
                ++onNvr;
                if (!camera.recording)
                    notRecording.push_back(camera.name);
            }
    // Sixteen or more entries with at least one camera not recording put the NVR row into
    // prompt-and-details form, per the summary rule.
    ASSERT_GE(onNvr, 16);
    ASSERT_FALSE(notRecording.empty());
    EXPECT_TRUE(red(storageTab, nvrName));
    EXPECT_EQ(QStringLiteral("Click to view more information."), cell(storageTab, nvrName, 4, Qt::ToolTipRole).toString());
    // The details are read through the column model's row data, since they are not a display
    // column.
    const QStringList details =
        storageTab.GetColumnModel()->GetRowData(1, RoleRecordStatusDetails).toStringList(); // CVR, NVR, storage
    EXPECT_EQ(onNvr, details.size());
    EXPECT_TRUE(details.contains(QString::fromStdString(notRecording.front() + "|Exception")));
    EXPECT_FALSE(red(smsTab, smsName));
    EXPECT_FALSE(red(deviceTab, device2));
    EXPECT_EQ(QStringLiteral("127.0.0.1"), cell(deviceTab, device1, 1, Qt::DisplayRole).toString());

    // At the site the stream media server goes offline and a device's disk fails; the next run turns both red.
    ASSERT_TRUE(central.SetServerHealth(5, s_site.streamMediaServers[0].id, 1, 3));
    // A disk whose state is 1 makes device2's disks abnormal.
    ASSERT_TRUE(central.SetDeviceDisks(s_site.encodeDevices[1].id, {{1, 100, 50, 1}}));
    run(181);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return red(smsTab, smsName) && red(deviceTab, device2); }));
    EXPECT_EQ(QStringLiteral("Disconnected: Login failed."), cell(smsTab, smsName, 5, Qt::ToolTipRole).toString());
    // An abnormal disk leaves device2's disk cell without a tip.
    EXPECT_EQ(QString(), cell(deviceTab, device2, 4, Qt::ToolTipRole).toString());
    // The filter leaves only the offline stream media server.
    QTest::mouseClick(smsTab.GetUi()->pChkAbnOnly, Qt::LeftButton);
    EXPECT_EQ(QStringList({QString::fromStdString(smsName)}), Shown(smsTab));
    QTest::mouseClick(storageTab.GetUi()->pChkAbnOnly, Qt::LeftButton);
    QStringList abnormal = Shown(storageTab);
    abnormal.sort();
    // The CVR and the NVR are abnormal by recording exceptions; order is ignored by sorting both
    // lists.
    QStringList expected{QString::fromStdString(cvrName), QString::fromStdString(nvrName)};
    expected.sort();
    EXPECT_EQ(expected, abnormal);
    // The abnormal disk's device, and the site's offline devices.
    QStringList abnormalDevices{QString::fromStdString(device2)};
    // Devices the site has offline show up under the filter as well.
    for (const sitesim::SiteEncodeDevice& device : s_site.encodeDevices)
        if (!device.online)
            abnormalDevices << QString::fromStdString(device.name);
    abnormalDevices.sort();
    const auto shownSorted = [](ParkingLot::CAbstractPhysicalResTabWidget& tab) {
        QStringList rows = Shown(tab);
        rows.sort();
        return rows;
    };
    QTest::mouseClick(deviceTab.GetUi()->pChkAbnOnly, Qt::LeftButton);
    EXPECT_EQ(abnormalDevices, shownSorted(deviceTab));
    lwtest::SaveScreenshot(&smsTab, QStringLiteral("HealthTables_StreamMediaServers"));
    lwtest::SaveScreenshot(&storageTab, QStringLiteral("HealthTables_CentralStorageAbnormalOnly"));
    lwtest::SaveScreenshot(&pesTab, QStringLiteral("HealthTables_ParkEventServers"));
    lwtest::SaveScreenshot(&devices, QStringLiteral("HealthTables_DeviceHealthAbnormalOnly"));

    // The site recovers, but its answers fail: the rows stay as they were.
    central.Replace(changed);
    // Both status queries now answer with an HTTP error status, so nothing new reaches the rows.
    whole.Central().SetFault("QueryStreamServerStatus", sitesim::Fault::Make(sitesim::Fault::Kind::HttpStatus));
    whole.Central().SetFault("GetDeviceStatus", sitesim::Fault::Make(sitesim::Fault::Kind::HttpStatus));
    run(181);
    // Although the site has recovered, the red rows and the filtered lists are kept.
    EXPECT_TRUE(red(smsTab, smsName));
    EXPECT_TRUE(red(deviceTab, device2));
    EXPECT_EQ(QStringList({QString::fromStdString(smsName)}), Shown(smsTab));
    EXPECT_EQ(abnormalDevices, shownSorted(deviceTab));

    whole.Central().ClearFaults();
    run(181);
    // With the faults cleared the next run brings both rows back to normal.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !red(smsTab, smsName) && !red(deviceTab, device2); }));
    // Unticking the filter shows every device again.
    QTest::mouseClick(deviceTab.GetUi()->pChkAbnOnly, Qt::LeftButton);
    EXPECT_EQ(static_cast<int>(s_site.encodeDevices.size()), deviceTab.GetTreeView()->model()->rowCount());
    lwtest::SaveScreenshot(&devices, QStringLiteral("HealthTables_DeviceHealth"));

    // Log-out: the device view drops its model and its table empties; a new log-in builds it again.
    devices.ClearData();
    // ClearData drops the view's state model, and the table empties.
    EXPECT_EQ(nullptr, devices.GetStateModel());
    EXPECT_EQ(0, deviceTab.GetTreeView()->model()->rowCount());
    // A new InitPage and ShowSite rebuild the model, as after a new log-in.
    devices.InitPage();
    devices.ShowSite(site);
    EXPECT_EQ(static_cast<int>(s_site.encodeDevices.size()), deviceTab.GetTreeView()->model()->rowCount());

    for (int kind : kinds)
        status.StopWorkStatus(kind);
    status.Uninit();
    status.SetClock({});
    // The original data is put back so later tests see the site as downloaded.
    central.Replace(original);
}

} // namespace

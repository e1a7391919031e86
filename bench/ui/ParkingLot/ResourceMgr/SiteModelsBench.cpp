// The library's site models over a large site (20,000 cameras in 200 areas,
// 2,000 encoding devices) read through the tessel interfaces, against a plain
// QStandardItemModel with the same rows and roles; one status round of 20,000
// camera notices (sent from another thread) until every row changed; and the
// resident memory the models add. The Health page's Camera Health view on the
// same site: choosing the site row until its first page is shown, a search
// text, "Abnormal Only" and a sort by Net Status, each against the same rows
// in a QStandardItemModel behind a QSortFilterProxyModel, and the resident
// memory with the view on the site. Figures: figure <name> <value>. A run
// fails when the skin did not load, a camera's notice changed no row or the
// view showed no page of cameras.
#include "FakeCamera.h"

#include "ui/ParkingLot/Public/FilterTreeView/HealthFilterTreeViewEx.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/GroupListModel.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/LogicalResourceWidget.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/ResMgrLogicModelFactory.h"

#include <CorvelGUIToolkit/MultiPageSecondarySortFilterModel.h>

#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModel.h>
#include <Datawick/MetaTypes.h>
#include <Datawick/PhysicalModel.h>
#include <Datawick/ResourceListModel.h>
#include <tessel/IArea.h>
#include <tessel/ICmsManager.h>
#include <tessel/IEncDevice.h>
#include <tessel/IEncDeviceManager.h>

#include <QApplication>
#include <QColor>
#include <QPixmap>
#include <QPluginLoader>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

// The smoke pass keeps 100 cameras an area and several pages of the health view.
const int kCameras = lwbench::Size(20000, 1000);
// With 200 areas the full run holds 20000 / 200 = 100 cameras an area, and the smoke pass holds
// 1000 / 10 = 100. GetAreaCameraIds and PlainCameraTree both divide kCameras by kAreas, so both
// trees hand out the same ids to each area.
const int kAreas = lwbench::Size(200, 10);
// FakeDevices::GetEncDeviceStructList and PlainDeviceList both read this count, so the library's
// device list and the plain one have equal row counts.
const int kDevices = lwbench::Size(2000, 100);

using lwtest::FakeCamera;

// Every camera object lives in one function-local vector that is filled on the first call only.
// Camera id n is stored at index n - 1, and FakeCms::GetCamera and PlainCameraTree rely on that
// mapping.
std::vector<std::unique_ptr<FakeCamera>>& Cameras()
{
    static std::vector<std::unique_ptr<FakeCamera>> cameras;
    // Later calls find the vector filled and return the same cameras, so status changes made
    // through one caller are seen by every model that reads them.
    if (cameras.empty())
        for (int id = 1; id <= kCameras; ++id) {
            cameras.push_back(std::make_unique<FakeCamera>(id, "Camera " + std::to_string(id)));
            // Each camera starts with exactly one record-status entry. The status round in
            // PrintFigures writes through front(), so it needs this entry to exist.
            cameras.back()->status.recordStatus = {{1, 0, "sd-" + std::to_string(id)}};
        }
    return cameras;
}

// Every area is a root (parent -1) on server 1, named from its id, and holds no data of its own.
// Each reserved slot answers false.
class FakeArea : public tessel::IArea {
public:
    explicit FakeArea(int id) : m_id(id) {}
    int GetId() override { return m_id; }
    std::string GetName() override { return "Area " + std::to_string(m_id); }
    int GetParentId() override { return -1; }
    int GetCmsId() override { return 1; }
    int GetSMSId() override { return -1; }
    tessel::AreaStruct GetAreaStruct() override { return {}; }
#define RESERVED(n) \
    bool AreaReserved##n(void*) override { return false; }
    RESERVED(7) RESERVED(8) RESERVED(9) RESERVED(10) RESERVED(11) RESERVED(12) RESERVED(13) RESERVED(14)
    RESERVED(15)
#undef RESERVED
private:
    int m_id;
};

// The central server's areas and cameras; the cameras are the bench's own
// (released to nobody).
class FakeCms : public tessel::ICmsManager {
public:
    bool GetWebServiceInfo(tessel::WebServiceInfo&) override { return false; }
    bool CmsManagerReserved2(void*, void*) override { return false; }
    // Reports one current server with id 1. That matches the server id that FakeArea::GetCmsId
    // returns and the site id that PlainCameraTree puts on its site row.
    bool GetCurrentCmsInfo(tessel::CmsStruct& info) override
    {
        info.id = 1;
        info.name = "site";
        return true;
    }
    bool CmsManagerReserved4(void*, void*) override { return false; }
    bool GetCmsInfoList(std::vector<tessel::CmsStruct>&) override { return false; }
    tessel::ICms* GetCurrentCms(int) override { return nullptr; }
    bool GetCmsList(std::vector<tessel::ICms*>&) override { return false; }
    bool ReleaseCms(tessel::ICms*) override { return true; }
    bool GetAreaStruct(tessel::AreaStruct&, int, int) override { return false; }
    bool GetRootAreaStructs(std::vector<tessel::AreaStruct>&, int) override { return false; }
    bool CmsManagerReserved11(void*, void*, void*) override { return false; }
    // Each call allocates a new area, and ReleaseArea deletes it, so a caller must release every
    // area it gets, exactly once.
    tessel::IArea* GetArea(int id) override { return new FakeArea(id); }
    // Appends kAreas freshly allocated areas with ids 1..kAreas, without clearing the list first.
    // The caller owns them until it passes each one back to ReleaseArea.
    bool GetRootAreas(std::vector<tessel::IArea*>& list, int) override
    {
        for (int id = 1; id <= kAreas; ++id)
            list.push_back(new FakeArea(id));
        return true;
    }
    bool CmsManagerReserved14(void*, void*, void*) override { return false; }
    bool ReleaseArea(tessel::IArea* area) override
    {
        delete area;
        return true;
    }
    bool GetCameraStruct(tessel::CameraStruct&, int, int) override { return false; }
    bool CmsManagerReserved17(void*, void*, void*) override { return false; }
    bool GetDeviceCameraStructs(std::vector<tessel::CameraStruct>&, int, int) override { return false; }
    bool GetAreaCameraStructs(std::vector<tessel::CameraStruct>&, int, int) override { return false; }
    // Ids run consecutively by area. For example, with 100 cameras an area, area 3 gets ids
    // 201..300. The area id is not checked, and the list is appended to, not cleared.
    bool GetAreaCameraIds(std::vector<int>& ids, int areaId) override
    {
        const int perArea = kCameras / kAreas;
        for (int i = 1; i <= perArea; ++i)
            ids.push_back((areaId - 1) * perArea + i);
        return true;
    }
    // Returns a borrowed pointer into Cameras(): id n maps to index n - 1. Only ids 1..kCameras
    // are in range. ReleaseCamera does nothing, so cameras outlive every model that asked for
    // them.
    tessel::ICamera* GetCamera(int id) override { return Cameras()[static_cast<std::size_t>(id - 1)].get(); }
    bool GetAreaCameras(std::vector<tessel::ICamera*>&, int) override { return false; }
    bool ReleaseCamera(tessel::ICamera*) override { return true; }
    bool GetAlarmInputStruct(tessel::AlarmInputStruct&, int, int) override { return false; }
    bool CmsManagerReserved25(void*, void*, void*) override { return false; }
    bool GetDeviceAlarmInputStructs(std::vector<tessel::AlarmInputStruct>&, int, int) override { return false; }
    tessel::IAlarmInput* GetAlarmInput(int) override { return nullptr; }
    bool CmsManagerReserved28(void*, void*, void*) override { return false; }
    bool ReleaseAlarmInput(tessel::IAlarmInput*) override { return true; }
#define RESERVED(type, n) \
    type CmsManagerReserved##n(void*) override { return type(); }
    RESERVED(bool, 30) RESERVED(bool, 31) RESERVED(int, 32) RESERVED(bool, 33) RESERVED(bool, 34)
    RESERVED(bool, 35) RESERVED(bool, 36) RESERVED(int, 37) RESERVED(bool, 38) RESERVED(bool, 39)
    RESERVED(bool, 40) RESERVED(bool, 42) RESERVED(int, 43) RESERVED(bool, 44) RESERVED(bool, 45)
#undef RESERVED
    bool CmsManagerReserved41(int, const std::string&) override { return false; }
    bool GetCurrentNetZoneId(int&) override { return false; }
    // Observers are accepted but not stored, so this manager never sends a notice of its own.
    // Status notices come only from the cameras.
    bool AddObserver(tessel::ICmsManagerObserver*) override { return true; }
    bool RemoveObserver(tessel::ICmsManagerObserver*) override { return true; }
    bool RemoveObserverAndWait(tessel::ICmsManagerObserver*) override { return true; }
};

// Each device answers fixed values apart from its id, its name and its serial number, and always
// reports itself online.
class FakeDevice : public tessel::IEncDevice {
public:
    explicit FakeDevice(int id) : m_id(id) {}
    int GetDeviceId() override { return m_id; }
    std::string GetDeviceName() override { return "Encoder " + std::to_string(m_id); }
    int GetDeviceType() override { return 10001; }
    int GetDeviceKind() override { return 1; }
    int GetDeviceSubKind() override { return -1; }
    tessel::LoginParam GetLoginParam() override { return {}; }
    int GetLoginHandle() override { return -1; }
    std::string GetSerialNo() override { return "SN" + std::to_string(m_id); }
    int GetDeviceTypeCode() override { return -1; }
    int BaseDeviceReserved10() override { return 0; }
    std::uint8_t GetMultiStreamProto() override { return 0; }
    bool IsOnline() override { return true; }
    int GetWorkState() override { return 0; }
    bool Login() override { return false; }
    bool Logout(bool) override { return false; }
    bool IsLogin() override { return false; }
    std::string GetLoginAddress() override { return "10.0.0.1"; }
    std::uint16_t GetLoginPort() override { return 8000; }
    std::string EncDeviceReserved19() override { return {}; }
    std::string EncDeviceReserved20() override { return {}; }
    int EncDeviceReserved21() override { return 0; }
    int GetAnalogStartChannel() override { return 1; }
    int GetDigitalStartChannel() override { return 33; }
    int EncDeviceReserved24() override { return 0; }
    int EncDeviceReserved25() override { return 0; }
    int EncDeviceReserved26() override { return 0; }
    int EncDeviceReserved27() override { return 0; }
    bool GetChannelStatusList(std::vector<ParkingLot::DiskStatusStruct>&) override { return true; }
    tessel::EncDeviceStruct GetEncDeviceStruct() override { return {}; }
    bool AddObserver(tessel::IEncDeviceObserver*) override { return true; }
    bool RemoveObserver(tessel::IEncDeviceObserver*) override { return true; }
    bool RemoveObserverAndWait(tessel::IEncDeviceObserver*) override { return true; }

private:
    int m_id;
};

// Lists kDevices encoding devices and makes a new FakeDevice object on each GetEncDevice call.
class FakeDevices : public tessel::IEncDeviceManager {
public:
    int GetDeviceManagerKind() override { return 1; }
    // Appends records with ids 1..kDevices, named as FakeDevice names them, so the list and the
    // device objects agree.
    bool GetEncDeviceStructList(std::vector<tessel::EncDeviceStruct>& list) override
    {
        for (int id = 1; id <= kDevices; ++id) {
            tessel::EncDeviceStruct record;
            record.deviceId = id;
            record.name = "Encoder " + std::to_string(id);
            list.push_back(record);
        }
        return true;
    }
    tessel::IEncDevice* GetEncDevice(int id) override { return new FakeDevice(id); }
#define RESERVED(n) \
    bool EncDeviceManagerReserved##n(void*) override { return false; }
    RESERVED(1) RESERVED(3) RESERVED(4) RESERVED(5) RESERVED(6) RESERVED(7) RESERVED(8) RESERVED(9) RESERVED(10)
    RESERVED(11) RESERVED(12) RESERVED(14) RESERVED(15) RESERVED(16) RESERVED(17) RESERVED(18) RESERVED(19)
#undef RESERVED
};

// Both fakes are globals, because the models keep raw pointers to them. They must outlive every
// model built in this file, including the ones inside the benchmark loops.
FakeCms g_cms;
FakeDevices g_devices;

// The single source of CLogicModel parameters here. The memory reading, the timed builds and the
// status round therefore all build the same tree.
Datawick::LogicNodeParam CameraTree()
{
    Datawick::LogicNodeParam param;
    param.leading = {true, false, true};
    param.further[1] = true;
    return param;
}

// Asks only for the encoding-device group and gives it the same label that PlainDeviceList puts on
// its group row.
Datawick::PhysicalModelParam DeviceList()
{
    Datawick::PhysicalModelParam param;
    param.encDevice = {&g_devices, QStringLiteral("Encoding Device"), true};
    return param;
}

// The same tree and roles as the camera status rows, set by hand.
std::unique_ptr<QStandardItemModel> PlainCameraTree()
{
    // The pixmaps are loaded once, outside the loops, and every row stores the same QPixmap
    // values. This keeps image loading out of the per-row cost.
    const QPixmap icon(QStringLiteral(":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/Camera.png"));
    const QPixmap net(QStringLiteral(":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/NetworkNormal.png"));
    auto model = std::make_unique<QStandardItemModel>();
    auto* site = new QStandardItem(QStringLiteral("site"));
    // The site row carries site id 1, the id that FakeCms::GetCurrentCmsInfo reports.
    site->setData(20u, Datawick::RoleNodeType);
    site->setData(1u, Datawick::RoleSiteId);
    model->appendRow(site);
    // Same split as GetAreaCameraIds. For example, area a = 2 and i = 1 gives index 100, which is
    // camera 101, the first id that area 2 reports.
    const int perArea = kCameras / kAreas;
    for (int a = 1; a <= kAreas; ++a) {
        auto* area = new QStandardItem(QStringLiteral("Area %1").arg(a));
        area->setData(1u, Datawick::RoleNodeType);
        area->setData(static_cast<unsigned>(a), Datawick::RoleAreaId);
        // Rows are gathered and appended with one appendRows call per area rather than one
        // insertion per camera.
        QList<QStandardItem*> rows;
        for (int i = 1; i <= perArea; ++i) {
            // (a - 1) * perArea + i - 1 is camera id minus one, so this row is the very camera the
            // library model gets from GetCamera.
            FakeCamera& camera = *Cameras()[static_cast<std::size_t>((a - 1) * perArea + i - 1)];
            auto* row = new QStandardItem(QString::fromStdString(camera.GetCameraName()));
            row->setData(6u, Datawick::RoleNodeType);
            row->setData(static_cast<unsigned>(camera.GetCameraId()), Datawick::RoleCameraId);
            row->setData(icon, Datawick::RoleItemIcon);
            row->setData(true, Datawick::RoleItemEnabled);
            row->setData(QStringLiteral("SN-7"), Datawick::RoleSerialNumber);
            row->setData(QVariant::fromValue(camera.GetCameraStruct()), Datawick::RoleCameraStruct);
            row->setData(net, Datawick::RoleCameraNetStatusIcon);
            row->setData(QStringLiteral("Connected"), Datawick::RoleCameraNetStatusText);
            row->setData(net, Datawick::RoleCameraSignalStatusIcon);
            row->setData(QStringLiteral("Normal"), Datawick::RoleCameraSignalStatusText);
            row->setData(true, Datawick::RoleCameraSignalNormal);
            row->setData(net, Datawick::RoleCameraRecordStatusIcon);
            row->setData(QStringLiteral("Device sd Normal"), Datawick::RoleCameraRecordStatusText);
            row->setData(true, Datawick::RoleCameraRecordNormal);
            row->setData(QColor(0, 0, 0), Qt::ForegroundRole);
            row->setData(false, Datawick::RoleCameraAbnormal);
            rows << row;
        }
        area->appendRows(rows);
        site->appendRow(area);
    }
    return model;
}

// One group row holding kDevices children, with the id, serial number and enabled roles that the
// plain side gives each device.
std::unique_ptr<QStandardItemModel> PlainDeviceList()
{
    auto model = std::make_unique<QStandardItemModel>();
    auto* group = new QStandardItem(QStringLiteral("Encoding Device"));
    group->setData(30u, Datawick::RoleNodeType);
    QList<QStandardItem*> rows;
    for (int id = 1; id <= kDevices; ++id) {
        auto* row = new QStandardItem(QStringLiteral("Encoder %1").arg(id));
        row->setData(31u, Datawick::RoleNodeType);
        row->setData(static_cast<unsigned>(id), Datawick::RoleEncDeviceId);
        row->setData(QStringLiteral("SN%1").arg(id), Datawick::RoleSerialNumber);
        row->setData(true, Datawick::RoleItemEnabled);
        rows << row;
    }
    group->appendRows(rows);
    model->appendRow(group);
    return model;
}

// The factory is a child of owner and is deleted with it after the loop. Each iteration builds and
// destroys a whole model, so the time covers teardown too.
void BM_LogicModel(benchmark::State& state)
{
    QObject owner;
    auto* factory = new ParkingLot::CResMgrLogicModelFactory(&owner);
    for (auto _ : state) {
        Datawick::CLogicModel model(CameraTree(), &g_cms, factory);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
// Registered here and run later, when main calls lwbench::RunSpecified after the printed figures.
BENCHMARK(BM_LogicModel)->Unit(benchmark::kMillisecond);

// The model returned by PlainCameraTree is destroyed at the end of the statement, so this side
// also pays for teardown, like BM_LogicModel.
void BM_PlainCameraTree(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainCameraTree()->rowCount());
}
BENCHMARK(BM_PlainCameraTree)->Unit(benchmark::kMillisecond);

void BM_PhysicalModel(benchmark::State& state)
{
    for (auto _ : state) {
        Datawick::CPhysicalModel model(DeviceList(), &g_cms);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_PhysicalModel)->Unit(benchmark::kMillisecond);

void BM_PlainDeviceList(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainDeviceList()->rowCount());
}
BENCHMARK(BM_PlainDeviceList)->Unit(benchmark::kMillisecond);

// The second field of /proc/self/statm is the number of resident pages, converted here to KiB. For
// example, 1000 pages of 4096 bytes give 1000 * 4 = 4000. A file that cannot be opened or read
// gives 0.
long ResidentKiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Wall-clock milliseconds for one call of build, taken from the monotonic steady clock so that
// clock adjustments do not skew a timing.
template <class Build>
double Milliseconds(Build build)
{
    const auto start = std::chrono::steady_clock::now();
    build();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Medians from MedianBuild. The build figure stops at the first row count, and the teardown figure
// is the model's destruction alone.
struct BuildTimes {
    double buildMs = 0;    // median
    double teardownMs = 0; // median
};

// Both sides of a ratio timed alike: one build first, untimed (caches,
// pictures, the allocator's first pages), then the median of `runs` builds,
// each timed from the constructor to its first row count, its teardown timed
// apart.
template <class Make>
BuildTimes MedianBuild(int runs, Make make)
{
    { auto warm = make(); benchmark::DoNotOptimize(warm->rowCount()); }
    // Each run adds one entry to each vector, so both hold exactly runs timings.
    std::vector<double> builds, teardowns;
    for (int run = 0; run < runs; ++run) {
        // The model is declared outside the timed lambda. If it were declared inside, its
        // destruction would fall into the build time instead of being timed apart on the next
        // line.
        decltype(make()) model;
        builds.push_back(Milliseconds([&] {
            model = make();
            benchmark::DoNotOptimize(model->rowCount());
        }));
        teardowns.push_back(Milliseconds([&] { model.reset(); }));
    }
    std::sort(builds.begin(), builds.end());
    std::sort(teardowns.begin(), teardowns.end());
    // The middle entry after sorting. With runs = 5 this is index 2, the third fastest; with runs
    // = 1 it is the only entry; with an even count it is the upper of the two middle entries. runs
    // must be at least 1, or the vectors are empty.
    return {builds[builds.size() / 2], teardowns[teardowns.size() / 2]};
}

// Prints the model figures in a fixed order. First the resident memory of one logic model and one
// physical model. Then the median builds, plain side before library side. Last, a status round on
// a fresh logic model. The run fails if the round changed fewer than kCameras rows.
void PrintFigures()
{
    QObject owner;
    auto* factory = new ParkingLot::CResMgrLogicModelFactory(&owner);
    // Every logic model built here shares the one factory, which stays alive until owner is
    // destroyed at the end of this function.
    const auto makeLogic = [factory] { return std::make_unique<Datawick::CLogicModel>(CameraTree(), &g_cms, factory); };
    const auto makePhysical = [] { return std::make_unique<Datawick::CPhysicalModel>(DeviceList(), &g_cms); };

    // Memory first, before anything was built and freed: a heap with freed
    // room in it would hide what the models take.
    const long before = ResidentKiB();
    // Both models are alive at the second reading, so added is what the two take together.
    std::unique_ptr<Datawick::CLogicModel> logic = makeLogic();
    std::unique_ptr<Datawick::CPhysicalModel> physical = makePhysical();
    const long added = ResidentKiB() - before;
    // Timed with no other model alive, as the repeated table below is.
    logic.reset();
    physical.reset();

    // Five timed builds in a full run and one in the smoke pass.
    const int runs = lwbench::Size(5, 1);
    const BuildTimes plain = MedianBuild(runs, [] { return PlainCameraTree(); });
    const BuildTimes ours = MedianBuild(runs, makeLogic);
    const BuildTimes plainDevices = MedianBuild(runs, [] { return PlainDeviceList(); });
    const BuildTimes oursDevices = MedianBuild(runs, makePhysical);
    // A fresh logic model stays alive through the status round. Its camera list models are the
    // ones watched below, and it is destroyed only when the function returns.
    logic = makeLogic();

    // Every camera's work status changes; the notices come from another thread.
    for (auto& camera : Cameras())
        camera->status.recordStatus.front().recordStatus = 1;
    std::vector<Datawick::CCameraListModel*> lists;
    std::size_t changed = 0;
    std::vector<QMetaObject::Connection> connections;
    // The top-level row 0 is the site, and its children are the areas, as PlainCameraTree lays
    // them out.
    const QModelIndex site = logic->index(0, 0);
    for (int a = 0; a < logic->rowCount(site); ++a) {
        // Each area row's RoleAreaId finds that area's model, and every camera list model under it
        // is watched.
        auto* area = logic->FindAreaModelByAreaID(logic->index(a, 0, site).data(Datawick::RoleAreaId).toUInt());
        for (Datawick::CCameraListModel* list : area->GetAllCameraListModels())
            connections.push_back(QObject::connect(list, &QStandardItemModel::dataChanged,
                                                   [&changed](const QModelIndex&, const QModelIndex&,
                                                              const QVector<int>& roles) {
                                                       // Each dataChanged signal that carries the abnormal
                                                       // role adds one, however many rows its range spans.
                                                       // So changed reaches kCameras only after at least
                                                       // that many such signals.
                                                       if (roles.contains(Datawick::RoleCameraAbnormal))
                                                           ++changed;
                                                   }));
    }
    const double roundMs = Milliseconds([&] {
        // The notices are sent from a second thread while the main thread keeps processing events,
        // so any work those notices post to the main thread is carried out inside the timed round.
        std::thread sender([] {
            for (auto& camera : Cameras())
                camera->Notify(8);
        });
        // Bounds the wait at 120 seconds. If some rows never change, the loop ends at the
        // deadline, and the check after the figures fails the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Each processEvents call runs for at most 50 ms before changed and the clock are checked
        // again.
        while (changed < static_cast<std::size_t>(kCameras) && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Joined inside the timed lambda, so the round's time also covers the sender finishing its
        // loop.
        sender.join();
    });
    // The lambdas capture changed by reference. changed is destroyed before logic when the
    // function returns, so a signal sent while the model tears down must no longer reach them.
    for (const auto& connection : connections)
        QObject::disconnect(connection);
    // Puts every camera back to its first status, so the health view and the benchmarks see the
    // cameras as PlainCameraTree describes them.
    for (auto& camera : Cameras())
        camera->status.recordStatus.front().recordStatus = 0;

    // Library time over plain time, or 0 when the plain time rounds to nothing. For example, 30 ms
    // against 12 ms prints 2.50.
    const auto ratio = [](double ours, double plainMs) { return plainMs > 0 ? ours / plainMs : 0.0; };
    std::printf("figure logic_model_build_ms %.1f\n", ours.buildMs);
    std::printf("figure plain_camera_tree_build_ms %.1f\n", plain.buildMs);
    std::printf("figure logic_to_plain_ratio %.2f\n", ratio(ours.buildMs, plain.buildMs));
    std::printf("figure logic_model_teardown_ms %.1f\n", ours.teardownMs);
    std::printf("figure plain_camera_tree_teardown_ms %.1f\n", plain.teardownMs);
    // Adds each side's median build and median teardown before dividing, so a model that builds
    // fast but tears down slowly shows up in this ratio.
    std::printf("figure logic_to_plain_with_teardown_ratio %.2f\n",
                ratio(ours.buildMs + ours.teardownMs, plain.buildMs + plain.teardownMs));
    std::printf("figure physical_model_build_ms %.1f\n", oursDevices.buildMs);
    std::printf("figure plain_device_list_build_ms %.1f\n", plainDevices.buildMs);
    std::printf("figure physical_to_plain_ratio %.2f\n", ratio(oursDevices.buildMs, plainDevices.buildMs));
    std::printf("figure physical_to_plain_with_teardown_ratio %.2f\n",
                ratio(oursDevices.buildMs + oursDevices.teardownMs, plainDevices.buildMs + plainDevices.teardownMs));
    std::printf("figure status_round_ms %.1f\n", roundMs);
    std::printf("figure status_round_rows_changed %zu\n", changed);
    std::printf("figure models_resident_kib %ld\n", added);
    // A round that left rows unchanged timed less than a round.
    if (changed < static_cast<std::size_t>(kCameras))
        lwbench::Fail("the status round changed " + std::to_string(changed) + " of " + std::to_string(kCameras) +
                      " rows");
}

// The Camera Health table's rows as plain items: the same seven columns,
// texts, tool tips, icons and sort keys, and the abnormal flag on column 0.
std::unique_ptr<QStandardItemModel> PlainCameraTable()
{
    const QPixmap icon(QStringLiteral(":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/Camera.png"));
    const QPixmap net(QStringLiteral(":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/NetworkNormal.png"));
    const QPixmap offline(QStringLiteral(":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/NetworkOffline.png"));
    auto model = std::make_unique<QStandardItemModel>(0, 7);
    for (auto& camera : Cameras()) {
        const bool online = camera->online;
        const QString name = QString::fromStdString(camera->GetCameraName());
        QList<QStandardItem*> row;
        auto* alias = new QStandardItem(icon, name);
        alias->setData(name, Datawick::RoleSortKey);
        alias->setData(!online, Datawick::RoleCameraAbnormal);
        alias->setData(static_cast<unsigned>(camera->GetCameraId()), Datawick::RoleCameraId);
        row << alias;
        auto* device = new QStandardItem(QStringLiteral("device"));
        device->setData(QStringLiteral("device"), Datawick::RoleSortKey);
        row << device;
        auto* address = new QStandardItem(QStringLiteral("10.1.2.3"));
        address->setData(QStringLiteral("010.001.002.003"), Datawick::RoleSortKey);
        row << address;
        auto* serial = new QStandardItem(QStringLiteral("SN-7"));
        serial->setData(QStringLiteral("SN-7"), Datawick::RoleSortKey);
        row << serial;
        const QString state = online ? QStringLiteral("Connected") : QStringLiteral("Disconnected");
        for (int column = 4; column < 7; ++column) {
            auto* item = new QStandardItem;
            item->setData(column == 4 && !online ? offline : net, Qt::DecorationRole);
            item->setData(column == 4 ? state : QStringLiteral("Normal"), Qt::ToolTipRole);
            item->setData(column == 4 ? QVariant(state) : QVariant(true), Datawick::RoleSortKey);
            row << item;
        }
        for (QStandardItem* item : row)
            item->setData(QColor(online ? Qt::black : Qt::red), Qt::ForegroundRole);
        model->appendRow(row);
    }
    return model;
}

// The median of `runs` timings of `step`, each after `prepare`.
double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& step)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        times.push_back(Milliseconds(step));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Lets the view lay out and paint what it shows now.
void Show(QAbstractItemView& view)
{
    QCoreApplication::processEvents();
    view.viewport()->repaint();
}

void PrintCameraHealthFigures()
{
    // One camera in seven offline, so "Abnormal Only" has rows to keep.
    for (std::size_t i = 0; i < Cameras().size(); ++i)
        Cameras()[i]->online = i % 7 != 0;
    // Read before the page exists, so withPage covers the page, its models and the site's rows.
    const long before = ResidentKiB();
    ParkingLot::CLogicalResourceWidget page;
    page.resize(1200, 800);
    page.show();
    // Hands the page the fake server, from which it reads the areas and cameras.
    page.InitData(&g_cms);
    QCoreApplication::processEvents();
    // One site selection, timed from the click until the tree view has processed events and
    // repainted.
    const auto chooseSite = [&] {
        page.OnGroupResourceItemClicked(1, Datawick::kNoID, -1);
        Show(*page.GetTreeView());
    };
    const int runs = lwbench::Size(5, 1);
    const double firstSiteMs = Milliseconds(chooseSite); // the device roles are written the first time
    // Before each timed selection, the page is sent a different item, so every timed step selects
    // the site again rather than repeating an unchanged selection.
    const double siteMs = MedianMs(runs, [&] { page.OnGroupResourceItemClicked(Datawick::kNoID, 1, 5); }, chooseSite);
    // Read after the first and the repeated site selections, with the page still showing the site.
    const long withPage = ResidentKiB() - before;
    // The rows in the view's model after the site was chosen, that is, one page of cameras.
    const int pageRows = page.GetTreeView()->model()->rowCount();
    // Each search starts from an empty search text and then searches for "Camera 1", which matches
    // every name containing that text, such as Camera 1, Camera 10 and Camera 100.
    const double searchMs = MedianMs(
        runs, [&] { page.OnSearchGroup(QString()); }, [&] {
            page.OnSearchGroup(QStringLiteral("Camera 1"));
            Show(*page.GetTreeView());
        });
    // Clears the search, so the abnormal filter and the sort act on every camera.
    page.OnSearchGroup(QString());
    // Each run unchecks "Abnormal Only" untimed, then times checking it and repainting.
    const double abnormalMs = MedianMs(
        runs, [&] { page.OnChkAbnOnlyStateChanged(Qt::Unchecked); }, [&] {
            page.OnChkAbnOnlyStateChanged(Qt::Checked);
            Show(*page.GetTreeView());
        });
    page.OnChkAbnOnlyStateChanged(Qt::Unchecked);
    // Sorting by column 0 first makes each timed sort by Net Status reorder the rows rather than
    // find them already in order.
    const double sortMs = MedianMs(
        runs, [&] { page.GetTreeView()->SortByColumn(0, Qt::AscendingOrder); }, [&] {
            page.GetTreeView()->SortByColumn(ParkingLot::CGroupListModel::NetStatus, Qt::AscendingOrder);
            Show(*page.GetTreeView());
        });

    // The same rows in a plain model behind a sorting proxy in a plain view.
    std::unique_ptr<QStandardItemModel> plain = PlainCameraTable();
    QSortFilterProxyModel proxy;
    // Column -1 makes the proxy match the filter text against every column, and the match ignores
    // case.
    proxy.setFilterKeyColumn(-1);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Sorts on the same sort keys that PlainCameraTable stores, so the plain side sorts on
    // prepared values too.
    proxy.setSortRole(Datawick::RoleSortKey);
    QTreeView view;
    view.resize(1200, 800);
    view.show();
    const double plainSiteMs = MedianMs(
        runs, [&] { view.setModel(nullptr); proxy.setSourceModel(nullptr); }, [&] {
            proxy.setSourceModel(plain.get());
            view.setModel(&proxy);
            Show(view);
        });
    const double plainSearchMs = MedianMs(
        runs, [&] { proxy.setFilterFixedString(QString()); }, [&] {
            proxy.setFilterFixedString(QStringLiteral("Camera 1"));
            Show(view);
        });
    proxy.setFilterFixedString(QString());
    // Before each run the filter is set back to display text across all columns. The timed step
    // then keeps only rows whose column 0 abnormal flag matches "true".
    const double plainAbnormalMs = MedianMs(
        runs, [&] { proxy.setFilterRole(Qt::DisplayRole); proxy.setFilterKeyColumn(-1); proxy.setFilterFixedString(QString()); },
        [&] {
            proxy.setFilterRole(Datawick::RoleCameraAbnormal);
            proxy.setFilterKeyColumn(0);
            proxy.setFilterFixedString(QStringLiteral("true"));
            Show(view);
        });
    // Back to the default filter over all rows, so the plain sort acts on every camera, as on the
    // page.
    proxy.setFilterRole(Qt::DisplayRole);
    proxy.setFilterKeyColumn(-1);
    proxy.setFilterFixedString(QString());
    const double plainSortMs = MedianMs(
        runs, [&] { proxy.sort(0); }, [&] {
            // Sorts on the same column number that the page's sort uses, after sorting column 0
            // untimed.
            proxy.sort(ParkingLot::CGroupListModel::NetStatus);
            Show(view);
        });

    const auto ratio = [](double ours, double plainMs) { return plainMs > 0 ? ours / plainMs : 0.0; };
    std::printf("figure camera_health_rows_per_page %d\n", pageRows);
    std::printf("figure camera_health_site_first_ms %.1f\n", firstSiteMs);
    std::printf("figure camera_health_site_ms %.1f\n", siteMs);
    std::printf("figure plain_site_ms %.1f\n", plainSiteMs);
    std::printf("figure camera_health_site_to_plain_ratio %.2f\n", ratio(siteMs, plainSiteMs));
    std::printf("figure camera_health_search_ms %.1f\n", searchMs);
    std::printf("figure plain_search_ms %.1f\n", plainSearchMs);
    std::printf("figure camera_health_search_to_plain_ratio %.2f\n", ratio(searchMs, plainSearchMs));
    std::printf("figure camera_health_abnormal_only_ms %.1f\n", abnormalMs);
    std::printf("figure plain_abnormal_only_ms %.1f\n", plainAbnormalMs);
    std::printf("figure camera_health_abnormal_only_to_plain_ratio %.2f\n", ratio(abnormalMs, plainAbnormalMs));
    std::printf("figure camera_health_sort_net_status_ms %.1f\n", sortMs);
    std::printf("figure plain_sort_net_status_ms %.1f\n", plainSortMs);
    std::printf("figure camera_health_sort_to_plain_ratio %.2f\n", ratio(sortMs, plainSortMs));
    // What the page added since before. The next line prints the whole process, which also holds
    // the cameras and everything built in PrintFigures.
    std::printf("figure camera_health_view_added_resident_kib %ld\n", withPage);
    std::printf("figure camera_health_process_resident_kib %ld\n", ResidentKiB());
    // The figures are printed even when the view showed no page, and then the run is failed.
    if (pageRows == 0)
        lwbench::Fail("the Camera Health view showed no cameras");
}

} // namespace

int main(int argc, char** argv)
{
    // Its own main: the models' memory is read before any benchmark built one.
    lwbench::UseOffscreenUnlessNamed();
    // The platform choice made on the previous line has to come before this, because the
    // application picks its platform when it is constructed.
    QApplication application(argc, argv);
    // Loads the skin plugin from the build's binary directory. A failed load only records a
    // failure, and the figures are still taken.
    QPluginLoader skin(QStringLiteral(LW_BIN_DIR "/plugins/skins/libFlatveneer.so"));
    if (!skin.load())
        lwbench::Fail("the skin did not load: " + skin.errorString().toStdString());
    // Builds the cameras before PrintFigures takes its first memory reading, so the camera objects
    // are not counted in models_resident_kib.
    Cameras();
    // Both figure passes run before any registered benchmark, so no earlier model has left freed
    // memory behind when the first reading is taken.
    PrintFigures();
    PrintCameraHealthFigures();
    // Benchmark flags are read only after the figures are printed. An unknown argument ends the
    // program with 1 before any benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    lwbench::RunSpecified();
    benchmark::Shutdown();
    // The exit status comes from lwbench::Verdict, which reflects any failure recorded by the
    // checks above.
    return lwbench::Verdict();
}

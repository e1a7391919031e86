// Plug-ins and outside libraries are built apart from the console and call the
// tessel interfaces by table slot. These tests call implementations through the
// raw slots, as such a caller does, and check which operation answers.

#include <tessel/ICamera.h>
#include <tessel/IPTZState.h>
#include <tessel/IClientAppPluginAPI.h>
#include <tessel/ICmsManager.h>
#include <tessel/IEncDeviceManager.h>
#include <tessel/INVRServer.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#if !defined(__x86_64__) || !defined(__GXX_ABI_VERSION)
#error "These checks read the tables as the Itanium C++ ABI on x86-64 lays them out."
#endif

namespace {

using namespace tessel;

// Every operation records its name; arguments are ignored and never touched.
class Recorder {
public:
    // Name of the most recent operation called on this object; it stays empty until the first
    // call.
    const std::string& Last() const { return m_last; }

protected:
    // Shared body of every recorded operation: it stores the name and returns a value-initialized
    // R, so integers come back 0, pointers null, flags false and strings empty. When R is void,
    // the if constexpr drops the return statement.
    template <typename R>
    R Hit(const char* name)
    {
        m_last = name;
        if constexpr (!std::is_void_v<R>)
            return R{};
    }

private:
    std::string m_last;
};

// Declares one overriding operation whose body is Hit<ret> with the stringified identifier as its
// name. The parameter list holds types only, so arguments stay unnamed and unused. override turns
// a misspelled name or a mismatched signature into a compile error instead of a silent new
// function.
#define REC(ret, name, params) \
    ret name params override { return Hit<ret>(#name); }

// Overrides take the table positions that the base declares, so the order of the declarations
// below moves no slot; the tests decide which operation answers where.
class RecordingCamera : public ICamera, public Recorder {
public:
    // When a flag is given, the destructor sets it to true, so a test can see that a delete
    // through an interface pointer reached this class.
    explicit RecordingCamera(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~RecordingCamera() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

    REC(int, GetAreaId, ())
    REC(std::string, GetAreaName, ())
    REC(int, GetAreaParentId, ())
    REC(int, GetCmsId, ())
    REC(int, GetSMSId, ())
    REC(int, GetDeviceId, ())
    REC(int, GetDeviceCmsId, ())
    REC(std::string, GetDeviceName, ())
    REC(int, GetDeviceType, ())
    REC(int, GetDeviceKind, ())
    REC(int, GetDeviceSubKind, ())
    REC(LoginParam, GetLoginParam, ())
    REC(bool, IsLogin, ())
    REC(int, GetLoginHandle, ())
    REC(std::string, GetSerialNo, ())
    REC(int, GetDeviceTypeCode, ())
    REC(int, GetVoiceChannelNum, ())
    REC(std::uint8_t, GetMultiStreamProto, ())
    REC(std::string, GetLoginAddress, ())
    REC(std::uint16_t, GetLoginPort, ())
    REC(int, GetAnalogStartChannel, ())
    REC(int, GetDigitalStartChannel, ())
    REC(int, GetIPTalkAbility, ())
    REC(int, GetLoginMode, ())
    REC(std::string, EncDeviceElementReserved20, ())
    REC(std::string, GetIndexCode, ())
    REC(int, GetCameraId, ())
    REC(std::string, GetCameraName, ())
    REC(int, GetChannelId, ())
    REC(int, GetChannelType, ())
    REC(int, GetChannelNo, ())
    REC(int, GetStreamType, ())
    REC(int, GetConnectType, ())
    REC(std::string, CameraReserved13, ())
    REC(bool, GetChannelStateFlag, ())
    REC(int, GetChannelStateValue, ())
    REC(std::string, CameraReserved16, ())
    REC(bool, GetRecordStorages, (std::vector<StorageMediumStruct>&))
    REC(std::string, GetCameraIndexCode, ())
    REC(int, GetStorageServerId, ())
    REC(bool, GetCameraWorkStatus, (ParkingLot::CameraStatusStruct&))
    REC(CameraStruct, GetCameraStruct, ())
    REC(bool, CameraReserved22, (void*))
    REC(int, CameraReserved23, ())
    REC(bool, CameraReserved24, (void*))
    REC(int, GetLinkedCameraId, ())
    REC(bool, CameraReserved26, (void*))
    REC(std::string, GetRecordStorageGuid, (int))
    REC(int, GetCameraSMSId, ())
    REC(void*, GetCameraCapability, ())
    REC(bool, AddObserver, (ICameraObserver*))
    REC(bool, RemoveObserver, (ICameraObserver*))
    REC(bool, RemoveObserverAndWait, (ICameraObserver*))
    REC(IPTZStateHolder*, GetPTZStateHolder, ())

private:
    // Not owned and may be null, in which case destruction records nothing.
    bool* m_destroyed;
};

// The reserved operations are overridden too, so every slot of the table answers with a name.
class RecordingCmsManager : public ICmsManager, public Recorder {
public:
    REC(bool, GetWebServiceInfo, (WebServiceInfo&))
    REC(bool, CmsManagerReserved2, (void*, void*))
    REC(bool, GetCurrentCmsInfo, (CmsStruct&))
    REC(bool, CmsManagerReserved4, (void*, void*))
    REC(bool, GetCmsInfoList, (std::vector<CmsStruct>&))
    REC(ICms*, GetCurrentCms, (int))
    REC(bool, GetCmsList, (std::vector<ICms*>&))
    REC(bool, ReleaseCms, (ICms*))
    REC(bool, GetAreaStruct, (AreaStruct&, int, int))
    REC(bool, GetRootAreaStructs, (std::vector<AreaStruct>&, int))
    REC(bool, CmsManagerReserved11, (void*, void*, void*))
    REC(IArea*, GetArea, (int))
    REC(bool, GetRootAreas, (std::vector<IArea*>&, int))
    REC(bool, CmsManagerReserved14, (void*, void*, void*))
    REC(bool, ReleaseArea, (IArea*))
    REC(bool, GetCameraStruct, (CameraStruct&, int, int))
    REC(bool, CmsManagerReserved17, (void*, void*, void*))
    REC(bool, GetDeviceCameraStructs, (std::vector<CameraStruct>&, int, int))
    REC(bool, GetAreaCameraStructs, (std::vector<CameraStruct>&, int, int))
    REC(bool, GetAreaCameraIds, (std::vector<int>&, int))
    REC(ICamera*, GetCamera, (int))
    REC(bool, GetAreaCameras, (std::vector<ICamera*>&, int))
    REC(bool, ReleaseCamera, (ICamera*))
    REC(bool, GetAlarmInputStruct, (AlarmInputStruct&, int, int))
    REC(bool, CmsManagerReserved25, (void*, void*, void*))
    REC(bool, GetDeviceAlarmInputStructs, (std::vector<AlarmInputStruct>&, int, int))
    REC(IAlarmInput*, GetAlarmInput, (int))
    REC(bool, CmsManagerReserved28, (void*, void*, void*))
    REC(bool, ReleaseAlarmInput, (IAlarmInput*))
    REC(bool, CmsManagerReserved30, (void*))
    REC(bool, CmsManagerReserved31, (void*))
    REC(int, CmsManagerReserved32, (void*))
    REC(bool, CmsManagerReserved33, (void*))
    REC(bool, CmsManagerReserved34, (void*))
    REC(bool, CmsManagerReserved35, (void*))
    REC(bool, CmsManagerReserved36, (void*))
    REC(int, CmsManagerReserved37, (void*))
    REC(bool, CmsManagerReserved38, (void*))
    REC(bool, CmsManagerReserved39, (void*))
    REC(bool, CmsManagerReserved40, (void*))
    REC(bool, CmsManagerReserved41, (int, const std::string&))
    REC(bool, CmsManagerReserved42, (void*))
    REC(int, CmsManagerReserved43, (void*))
    REC(bool, CmsManagerReserved44, (void*))
    REC(bool, CmsManagerReserved45, (void*))
    REC(bool, GetCurrentNetZoneId, (int&))
    REC(bool, AddObserver, (ICmsManagerObserver*))
    REC(bool, RemoveObserver, (ICmsManagerObserver*))
    REC(bool, RemoveObserverAndWait, (ICmsManagerObserver*))
};

// Implements both the server operations and the net-zone ones; the test reaches the net-zone ones
// through a second table.
class RecordingNVRServer : public INVRServer, public Recorder {
public:
    using NetInfo = INVRServerObserver::NetInfo;

    REC(int, GetID, ())
    REC(int, BaseServerReserved2, ())
    REC(std::string, GetName, ())
    REC(int, GetServerType, ())
    REC(std::string, GetAddress, ())
    REC(bool, IsOnline, ())
    REC(int, GetStatusValue, ())
    REC(NetInfo, GetInstallSiteNetInfo, ())
    REC(bool, MatchNetInfo, (NetInfo&, const ServerNetZoneIds&))
    REC(void, GetNetZoneIds, (ServerNetZoneIds&))
    REC(void, GetNetInfoList, (std::vector<NetInfo>&))
    REC(bool, GetNetInfo, (NetInfo&, const ServerNetZoneIds&))
    REC(int, GetLoginHandle, ())
    REC(NVRServerStruct, GetNVRServerStruct, ())
    REC(bool, GetWorkStatus, (NVRServerWorkState&))
    REC(long, GetConnectNVRSHandle, ())
    REC(void, GetNVRIpAndPort, (std::string&, std::uint16_t&))
    REC(void, GetNVRIpAndConfigPort, (std::string&, std::uint16_t&))
    REC(bool, Login, ())
    REC(void, Logout, (bool))
    REC(bool, IsLogin, ())
    REC(bool, AddObserver, (INVRServerObserver*))
    REC(bool, RemoveObserver, (INVRServerObserver*))
    REC(bool, RemoveObserverAndWait, (INVRServerObserver*))
};

// No destructor is overridden here, and the test calls GetDeviceManagerKind at entry 0 of this
// table.
class RecordingEncDeviceManager : public IEncDeviceManager, public Recorder {
public:
    REC(int, GetDeviceManagerKind, ())
    REC(bool, EncDeviceManagerReserved1, (void*))
    REC(bool, GetEncDeviceStructList, (std::vector<EncDeviceStruct>&))
    REC(bool, EncDeviceManagerReserved3, (void*))
    REC(bool, EncDeviceManagerReserved4, (void*))
    REC(bool, EncDeviceManagerReserved5, (void*))
    REC(bool, EncDeviceManagerReserved6, (void*))
    REC(bool, EncDeviceManagerReserved7, (void*))
    REC(bool, EncDeviceManagerReserved8, (void*))
    REC(bool, EncDeviceManagerReserved9, (void*))
    REC(bool, EncDeviceManagerReserved10, (void*))
    REC(bool, EncDeviceManagerReserved11, (void*))
    REC(bool, EncDeviceManagerReserved12, (void*))
    REC(IEncDevice*, GetEncDevice, (int))
    REC(bool, EncDeviceManagerReserved14, (void*))
    REC(bool, EncDeviceManagerReserved15, (void*))
    REC(bool, EncDeviceManagerReserved16, (void*))
    REC(bool, EncDeviceManagerReserved17, (void*))
    REC(bool, EncDeviceManagerReserved18, (void*))
    REC(bool, EncDeviceManagerReserved19, (void*))
};

class RecordingPlugin : public IClientAppPluginAPI, public Recorder {
public:
    REC(std::string, GetName, ())
    REC(void, PluginReserved2, (void*))
    REC(void, PluginReserved3, (void*))
    REC(void, PluginReserved4, (void*))
    REC(void, SetSystemManager, (ISystemManager*))
    REC(void, SetLogManager, (ILogManager*))
    REC(void, SetUserManager, (IUserManager*))
    REC(void, SetCmsManager, (ICmsManager*))
    REC(void, SetReservedValue, (int))
    REC(void, PluginReserved10, (void*))
    REC(void, SetSMSManager, (ISMSManager*))
    REC(void, SetStorageServerManager, (IStorageServerManager*))
    REC(void, SetNVRServerManager, (INVRServerManager*))
    REC(void, SetCVRServerManager, (ICVRServerManager*))
    REC(void, PluginReserved15, (void*))
    REC(void, PluginReserved16, (void*))
    REC(void, SetEventServerManager, (IEventServerManager*))
    REC(IUIItemProvider*, GetUIItemProvider, ())
    REC(bool, Initialize, ())
    REC(bool, Uninitialize, ())
    REC(bool, CreateUI, ())
    REC(bool, DestroyUI, ())
    REC(IAbstractAppUI*, GetUI, ())
};

#undef REC

// What an operation hands back decides how a caller reaches it: integers,
// flags and pointers come back in a register, a std::string through a hidden
// result pointer. Operations returning other records are left out.
enum class Returns { Scalar, String };

// One expected table entry: which operation number to call, the name that must answer, and how its
// result comes back.
struct Slot {
    int op; // the operation's number; 0 is the destructor where there is one
    const char* name;
    Returns returns;
};

// Calls operation `op` of the table that `iface` points at. A virtual
// destructor takes two entries (complete and deleting). Arguments are all
// passed as pointers to scratch storage or zero: the implementations above
// never read them, and under the x86-64 calling convention unused argument
// registers are harmless.
void CallSlot(void* iface, int op, bool hasDestructor, Returns returns)
{
    // When there is a destructor, it occupies two entries at the start, so every later operation
    // sits one entry further on. For example, GetAreaId, op 1 of a camera, is read from entry 2.
    // Without a destructor, op 0 is entry 0.
    const std::size_t index = static_cast<std::size_t>(op) + (hasDestructor ? 1 : 0);
    // The first word of whatever subobject iface points at is that subobject's table pointer. This
    // is why callers pass an interface pointer rather than the implementation's address.
    void* const* table = *static_cast<void* const* const*>(iface);
    // Static storage shared by all calls and zero-filled; reference and pointer parameters all
    // receive its address.
    alignas(std::max_align_t) static unsigned char scratch[1024] = {};

    if (returns == Returns::Scalar) {
        using Fn = void (*)(void*, void*, void*, void*, void*);
        // A scalar result comes back in a register that is simply ignored. That lets one
        // void-returning pointer type, taking this first and then four scratch pointers, reach any
        // of these operations.
        reinterpret_cast<Fn>(table[index])(iface, scratch, scratch, scratch, scratch);
        return;
    }
    alignas(std::string) unsigned char result[sizeof(std::string)];
    using Fn = void (*)(void*, void*, void*, void*, void*);
    // A std::string result is built by the callee at an address the caller supplies ahead of this.
    // The argument order is therefore result, then iface, then the scratch pointers.
    reinterpret_cast<Fn>(table[index])(result, iface, scratch, scratch, scratch);
    // The callee constructed a string in result, so it must be destroyed here or any heap storage
    // it holds leaks. launder yields a usable pointer to the object created in that raw storage.
    std::launder(reinterpret_cast<std::string*>(result))->~basic_string();
}

// Calls each listed operation in turn and checks the recorder's last name against the expected
// one. A wrong entry shows up as the name of whichever operation does sit at that position.
void ExpectSlots(void* iface, const Recorder& recorder, bool hasDestructor,
                 const std::vector<Slot>& expected)
{
    for (const Slot& slot : expected) {
        CallSlot(iface, slot.op, hasDestructor, slot.returns);
        // The streamed op number tells which entry failed, since names such as AddObserver recur
        // across tables.
        EXPECT_EQ(recorder.Last(), slot.name) << "operation " << slot.op;
    }
}

// Short names that keep the slot lists below readable: S for register results, T for string
// results.
constexpr Returns S = Returns::Scalar;
constexpr Returns T = Returns::String;

// Through ICamera, the area operations are expected at 1 to 5, ahead of the camera's own from 6.
// Op 21 is absent because GetCameraStruct returns a record, which CallSlot cannot call.
TEST(TesselSlotOrder, CameraAreaPartThenOwnOperations)
{
    RecordingCamera camera;
    ICamera* iface = &camera;
    ExpectSlots(iface, camera, true,
                {{1, "GetAreaId", S},           {2, "GetAreaName", T},
                 {3, "GetAreaParentId", S},     {4, "GetCmsId", S},
                 {5, "GetSMSId", S},            {6, "GetCameraId", S},
                 {7, "GetCameraName", T},       {8, "GetChannelId", S},
                 {9, "GetChannelType", S},      {10, "GetChannelNo", S},
                 {11, "GetStreamType", S},      {12, "GetConnectType", S},
                 {13, "CameraReserved13", T},   {14, "GetChannelStateFlag", S},
                 {15, "GetChannelStateValue", S}, {16, "CameraReserved16", T},
                 {17, "GetRecordStorages", S},  {18, "GetCameraIndexCode", T},
                 {19, "GetStorageServerId", S}, {20, "GetCameraWorkStatus", S},
                 {22, "CameraReserved22", S},   {23, "CameraReserved23", S},
                 {24, "CameraReserved24", S},   {25, "GetLinkedCameraId", S},
                 {26, "CameraReserved26", S},   {27, "GetRecordStorageGuid", T},
                 {28, "GetCameraSMSId", S},     {29, "GetCameraCapability", S},
                 {30, "AddObserver", S},        {31, "RemoveObserver", S},
                 {32, "RemoveObserverAndWait", S}, {33, "GetPTZStateHolder", S}});
}

// Converting to IEncDeviceElement* moves the pointer to that part of the object, whose first word
// points at a separate table. GetLoginParam at 7 is left out because it returns a record.
TEST(TesselSlotOrder, CameraEncodingDevicePartHasItsOwnTable)
{
    RecordingCamera camera;
    IEncDeviceElement* iface = &camera;
    ExpectSlots(iface, camera, true,
                {{1, "GetDeviceId", S},          {2, "GetDeviceCmsId", S},
                 {3, "GetDeviceName", T},        {4, "GetDeviceType", S},
                 {5, "GetDeviceKind", S},        {6, "GetDeviceSubKind", S},
                 {8, "IsLogin", S},              {9, "GetLoginHandle", S},
                 {10, "GetSerialNo", T},         {11, "GetDeviceTypeCode", S},
                 {12, "GetVoiceChannelNum", S},  {13, "GetMultiStreamProto", S},
                 {14, "GetLoginAddress", T},     {15, "GetLoginPort", S},
                 {16, "GetAnalogStartChannel", S}, {17, "GetDigitalStartChannel", S},
                 {18, "GetIPTalkAbility", S},    {19, "GetLoginMode", S},
                 {20, "EncDeviceElementReserved20", T}, {21, "GetIndexCode", T}});
}

TEST(TesselSlotOrder, CmsManagerAllOperations)
{
    RecordingCmsManager manager;
    // Entry 0 is a placeholder so that each name's index equals its operation number; the loop
    // below starts at 1 to skip it.
    static const char* const kNames[] = {
        nullptr,
        "GetWebServiceInfo", "CmsManagerReserved2", "GetCurrentCmsInfo", "CmsManagerReserved4",
        "GetCmsInfoList", "GetCurrentCms", "GetCmsList", "ReleaseCms", "GetAreaStruct",
        "GetRootAreaStructs", "CmsManagerReserved11", "GetArea", "GetRootAreas",
        "CmsManagerReserved14", "ReleaseArea", "GetCameraStruct", "CmsManagerReserved17",
        "GetDeviceCameraStructs", "GetAreaCameraStructs", "GetAreaCameraIds", "GetCamera",
        "GetAreaCameras", "ReleaseCamera", "GetAlarmInputStruct", "CmsManagerReserved25",
        "GetDeviceAlarmInputStructs", "GetAlarmInput", "CmsManagerReserved28",
        "ReleaseAlarmInput", "CmsManagerReserved30", "CmsManagerReserved31",
        "CmsManagerReserved32", "CmsManagerReserved33", "CmsManagerReserved34",
        "CmsManagerReserved35", "CmsManagerReserved36", "CmsManagerReserved37",
        "CmsManagerReserved38", "CmsManagerReserved39", "CmsManagerReserved40",
        "CmsManagerReserved41", "CmsManagerReserved42", "CmsManagerReserved43",
        "CmsManagerReserved44", "CmsManagerReserved45", "GetCurrentNetZoneId", "AddObserver",
        "RemoveObserver", "RemoveObserverAndWait"};
    std::vector<Slot> expected;
    // Every CmsManager operation returns a flag, an integer or a pointer, so all entries use S.
    for (int op = 1; op < static_cast<int>(std::size(kNames)); ++op)
        expected.push_back({op, kNames[op], S});
    // Catches a name dropped from or added to kNames: 50 entries minus the placeholder leaves 49
    // operations, numbered 1 to 49.
    ASSERT_EQ(expected.size(), 49u);
    ICmsManager* iface = &manager;
    ExpectSlots(iface, manager, true, expected);
}

// Operation 9 returns an NVRServerStruct and is left out.
TEST(TesselSlotOrder, ServerBaseFirstThenOwnAndNetZoneInItsOwnTable)
{
    RecordingNVRServer server;
    INVRServer* iface = &server;
    ExpectSlots(iface, server, true,
                {{1, "GetID", S},              {2, "BaseServerReserved2", S},
                 {3, "GetName", T},            {4, "GetServerType", S},
                 {5, "GetAddress", T},         {6, "IsOnline", S},
                 {7, "GetStatusValue", S},     {8, "GetLoginHandle", S},
                 {10, "GetWorkStatus", S},     {11, "GetConnectNVRSHandle", S},
                 {12, "GetNVRIpAndPort", S},   {13, "GetNVRIpAndConfigPort", S},
                 {14, "Login", S},             {15, "Logout", S},
                 {16, "IsLogin", S},           {17, "AddObserver", S},
                 {18, "RemoveObserver", S},    {19, "RemoveObserverAndWait", S}});

    // The net-zone part sits in its own table. Its entry 1, GetInstallSiteNetInfo, returns a
    // NetInfo record and is not called.
    IBaseServerNetZone<INVRServerObserver::NetInfo, ServerNetZoneIds>* netZone = &server;
    ExpectSlots(netZone, server, true,
                {{2, "MatchNetInfo", S},
                 {3, "GetNetZoneIds", S},
                 {4, "GetNetInfoList", S},
                 {5, "GetNetInfo", S}});
}

// Without a destructor, op numbers equal entry numbers. The chosen ops cover both ends of the
// table and the neighbours of GetEncDevice.
TEST(TesselSlotOrder, EncDeviceManagerHasNoDestructorSlot)
{
    RecordingEncDeviceManager manager;
    IEncDeviceManager* iface = &manager;
    ExpectSlots(iface, manager, false,
                {{0, "GetDeviceManagerKind", S},
                 {1, "EncDeviceManagerReserved1", S},
                 {2, "GetEncDeviceStructList", S},
                 {12, "EncDeviceManagerReserved12", S},
                 {13, "GetEncDevice", S},
                 {14, "EncDeviceManagerReserved14", S},
                 {19, "EncDeviceManagerReserved19", S}});
}

TEST(TesselSlotOrder, PluginContractOperations)
{
    RecordingPlugin plugin;
    IClientAppPluginAPI* iface = &plugin;
    ExpectSlots(iface, plugin, true,
                {{1, "GetName", T},                  {2, "PluginReserved2", S},
                 {4, "PluginReserved4", S},          {5, "SetSystemManager", S},
                 {6, "SetLogManager", S},            {7, "SetUserManager", S},
                 {8, "SetCmsManager", S},            {9, "SetReservedValue", S},
                 {10, "PluginReserved10", S},        {11, "SetSMSManager", S},
                 {12, "SetStorageServerManager", S}, {13, "SetNVRServerManager", S},
                 {14, "SetCVRServerManager", S},     {16, "PluginReserved16", S},
                 {17, "SetEventServerManager", S},   {18, "GetUIItemProvider", S},
                 {19, "Initialize", S},              {20, "Uninitialize", S},
                 {21, "CreateUI", S},                {22, "DestroyUI", S},
                 {23, "GetUI", S}});
    // qobject_interface_iid gives the id declared for the interface with Qt. qobject_cast to this
    // interface compares that string, so the expected text must match exactly.
    EXPECT_STREQ(qobject_interface_iid<IClientAppPluginAPI*>(), "com.tessel.IClientAppPluginAPI/2.0");
}

// Item interfaces are handed out and given back through a release operation
// that deletes them through the interface; the whole object must go.
TEST(TesselSlotOrder, DeletingThroughTheInterfaceDestroysTheImplementation)
{
    // The flag proves that deleting through ICamera* ran RecordingCamera's destructor, which
    // requires a virtual destructor in the interface.
    bool destroyed = false;
    ICamera* camera = new RecordingCamera(&destroyed);
    delete camera;
    EXPECT_TRUE(destroyed);
}

// A caller holding one part of a camera reaches the other part by a cast that
// needs the interfaces' type information.
TEST(TesselSlotOrder, CrossCastBetweenTheTwoPartsOfACamera)
{
    RecordingCamera camera;
    IAreaElement* area = &camera;
    // Casting sideways from one base to its sibling needs dynamic_cast and run-time type
    // information; the pointer is null if the object lacks that part.
    auto* device = dynamic_cast<IEncDeviceElement*>(area);
    ASSERT_NE(device, nullptr);
    // An ordinary virtual call through the cast pointer, confirming it reaches the same recording
    // object.
    device->GetLoginHandle();
    EXPECT_EQ(camera.Last(), "GetLoginHandle");
    // Casting back from the device part must land on the same ICamera subobject that a static
    // upcast gives.
    EXPECT_EQ(dynamic_cast<ICamera*>(device), static_cast<ICamera*>(&camera));
}

} // namespace

/*
 * Sets up and drives the lanes' test site. S() holds one process-wide State: three
 * pseudo-terminals standing in for the relay port and the two LED ports, the fake user manager,
 * the parking-data relay's parent object, the GPIO record's path and a cache of generated
 * pictures. SetUp runs once, maps the ports, directs the GPIO record to a file, installs hooks and
 * controllers and registers a gtest environment whose TearDown undoes them; Reset rebuilds car
 * park lot-l before each test with an entry and exit lane built by Lane. Passage, Record and
 * Snapshot build the inputs tests deliver, reusing cached pictures.
 */
#include "LaneSite.h"

#include "FakeUserManager.h"

#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/PCKeyboardController.h"
#include "controller/Public/ParkingDataNotifyController.h"
#include "controller/Public/PublicClientController.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/Entrace/ParkingHooks.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/ParkingLot/Ramp/RampFactory.h"
#include "logical/ParkingLot/Ramp/RampPulse.h"
#include "logical/ParkingLot/TaskData.h"
#include "logical/System/KeyboardConfig.h"
#include "logical/System/SystemManager.h"

#include <Glowpanel/Glowpanel.h>
#include <Hostnook/Hostnook.h>
#include <Portwain/Portwain.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pictures/PictureMaker.h>

#include <gtest/gtest.h>

#include <QObject>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace lwtest {

const char* const kLaneLot = "lot-l";
const char* const kLaneGateway = "gate-l";
const char* const kEntryLane = "in-l";
const char* const kExitLane = "out-l";

namespace {

using namespace ParkingLot;

// Serial port numbers mapped onto the pseudo-terminals in SetUp; the relay port serves both lanes'
// serial barriers, while each LED screen has a port of its own.
constexpr int kRelayPort = 21;
constexpr int kEntryLedPort = 22;
constexpr int kExitLedPort = 23;
// An LED frame is a header of kLedHeader bytes, the LEDDisplayParam structure and two more bytes;
// NextLedText reads exactly this many bytes per frame.
constexpr std::size_t kLedHeader = 5;
constexpr std::size_t kLedFrame = kLedHeader + sizeof(LEDDisplayParam) + 2;

// Process-wide state: the pointers stay null until SetUp, and a non-null relay is what tells a
// later SetUp call that it already ran. pictures is keyed "id/plate".
struct State {
    std::unique_ptr<PseudoTerminal> relay, entryLed, exitLed;
    FakeUserManager users;
    std::unique_ptr<QObject> relayParent;
    std::string gpioRecord;
    std::map<std::string, sitesim::PassagePictures> pictures;
};

State& S()
{
    static State state;
    return state;
}

// Direction 0 builds the entry lane, any other value the exit. All three barrier data blocks get
// the lot, gateway and entry flag, so the lane works with whichever barrierType the spec picks.
// The serial and winE data open with relay 1 at the entry and relay 2 at the exit and close with
// relay 3; serial open and close commands both go to COM 21.
std::shared_ptr<CEntrance> Lane(const LaneSpec& spec, int direction)
{
    const bool entry = direction == 0;
    EntranceData lane;
    lane.strGatewayId = kLaneGateway;
    lane.strGatewayName = "Gate L";
    lane.strPassageId = entry ? kEntryLane : kExitLane;
    lane.strParkingLotId = kLaneLot;
    lane.nCameraId = spec.cameraId;
    lane.nDirection = direction;
    lane.bBarrierEnabled = spec.barrierEnabled;
    lane.nBarrierType = spec.barrierType;
    for (RampBaseData* ramp : std::initializer_list<RampBaseData*>{&lane.ipcRampData, &lane.serialRampData,
                                                                   &lane.winERampData}) {
        ramp->strParkingLotId = kLaneLot;
        ramp->strGatewayId = kLaneGateway;
        ramp->bEntry = entry;
    }
    lane.serialRampData.nOpenPort = lane.serialRampData.nClosePort = kRelayPort;
    lane.serialRampData.nOpenRelayNo = entry ? 1 : 2;
    lane.serialRampData.nCloseRelayNo = 3;
    lane.winERampData.nOpenRelayNo = entry ? 1 : 2;
    lane.winERampData.nCloseRelayNo = 3;
    lane.bLEDEnabled = spec.led;
    lane.nLEDMode = 1;
    LEDData& led = lane.ledData;
    led.communicationMode = 1;
    led.serialPort = entry ? kEntryLedPort : kExitLedPort;
    led.parkingLotIndexCode = kLaneLot;
    led.passageId = lane.strPassageId;
    led.isEntrance = entry;
    led.firmType = 0x105;
    // The ${...} fields are filled in when shown: the tests read the idle entry text as "Free 20
    // of 20", and the exit text with the plate before the first '|' and the entry time after it.
    led.defaultContent = entry ? "Free ${freeSpace} of ${space}" : "Goodbye";
    led.displayContent = entry ? "Welcome" : "${licencePlate}|${parkingTime}|${charges}|${ownerName}";
    return std::make_shared<CEntrance>(lane);
}

// Only the id, parking type and fee type are set; callers add any amounts.
ChargeRuleData Rule(const char* id, ParkingType type, int feeType)
{
    ChargeRuleData rule;
    rule.id = id;
    rule.parkingType = type;
    rule.feeType = feeType;
    return rule;
}

// Makes a passage's pictures once per id and plate and reuses them afterwards; the returned
// reference stays valid because std::map never moves its elements on insertion.
const sitesim::PassagePictures& Pictures(const std::string& id, const std::string& plate)
{
    auto it = S().pictures.find(id + "/" + plate);
    if (it == S().pictures.end())
        it = S().pictures.emplace(id + "/" + plate, sitesim::MakePassagePictures(id, plate)).first;
    return it->second;
}

} // namespace

namespace {

// Ends what SetUp started, before the passage screens' site goes.
class CLaneSiteEnd : public ::testing::Environment {
public:
    void TearDown() override { LaneSite::TearDown(); }
};

} // namespace

void LaneSite::SetUp()
{
    State& s = S();
    if (s.relay)
        return; // once for the process: serial ports stay open for it
    ::testing::AddGlobalTestEnvironment(new CLaneSiteEnd);
    // The serial and LED libraries start before any port is mapped; a failed assertion returns
    // from SetUp early.
    ASSERT_EQ(SERIAL_PORT_Init(), 0);
    ASSERT_EQ(LED_Init(), LED_OK);
    s.relay = std::make_unique<PseudoTerminal>();
    s.entryLed = std::make_unique<PseudoTerminal>();
    s.exitLed = std::make_unique<PseudoTerminal>();
    // Each COM number now opens the slave side of its pseudo-terminal, so whatever the program
    // writes there can be read back through the PseudoTerminal.
    MapSerialPort(kRelayPort, s.relay->SlavePath());
    MapSerialPort(kEntryLedPort, s.entryLed->SlavePath());
    MapSerialPort(kExitLedPort, s.exitLed->SlavePath());
    // LOTWARDEN_HOME must be set; the Hostnook settings file written there directs GPIO changes to
    // gpio.log in the same folder, which GpioChanges reads.
    const char* home = std::getenv("LOTWARDEN_HOME");
    ASSERT_NE(home, nullptr);
    s.gpioRecord = std::string(home) + "/gpio.log";
    std::ofstream(std::string(home) + "/" + HOSTNOOK_SETTINGS_FILE) << "record=" << s.gpioRecord << "\n";

    InstallLaneFactories();
    // Every resource-right check at the parking layer passes; the operator's rights are still
    // checked through the fake user manager's resourceRights.
    ParkingHooks hooks = GetParkingHooks();
    hooks.checkResourceRight = [](int, const std::string&) { return true; };
    SetParkingHooks(hooks);

    s.users.loggedIn = true;
    // The fake user manager and the system keyboard config are attached here and detached in
    // TearDown before State goes.
    CPublicClientController::Instance()->GetRightController()->SetUserManager(&s.users);
    CPublicClientController::Instance()->GetKeyboardController()->SetKeyboardConfig(
        CSystemManager::Instance().GetKeyboardConfig());
    s.relayParent = std::make_unique<QObject>();
    CParkingDataNotifyController::Instance(s.relayParent.get());
    (void)CParkEventServerCommMgr::Instance(); // its listener hands pushes to the hub
}

// Runs from the gtest environment at the end of the run; gtest tears environments down in reverse
// order of registration, so this runs before environments registered earlier. The steps roughly
// reverse SetUp: pending pulses end first, then the controllers are detached, the car park is
// removed, and the serial and LED libraries are cleaned up last.
void LaneSite::TearDown()
{
    State& s = S();
    (void)details::WaitPulsesEnded(3000);
    CPublicClientController::Instance()->GetRightController()->SetUserManager(nullptr);
    CPublicClientController::Instance()->GetKeyboardController()->SetKeyboardConfig(nullptr);
    s.relayParent.reset();
    CParkingMgr::Instance().Remove(kLaneLot);
    SetParkingHooks(ParkingHooks());
    LED_Cleanup();
    SERIAL_PORT_Cleanup();
}

void LaneSite::Reset(const LaneSpec& entry, const LaneSpec& exit)
{
    State& s = S();
    (void)details::WaitPulsesEnded(3000);
    CParkingMgr::Instance().Remove(kLaneLot);
    ChargeRuleData white = Rule("r-white-l", WhiteVehicle, 0);
    white.duration.firstPeriodCharges = 5;
    white.duration.firstPeriodDuration = 60;
    white.duration.intervalCharges = 2.5;
    white.duration.intervalDuration = 60;
    ChargeRuleData exception = Rule("r-exc-l", ExceptionVehicle, 3);
    exception.abnormal = {20, 0, 4000000000LL};
    ParkingLotData lot;
    lot.strId = kLaneLot;
    lot.strName = "Lane park";
    lot.strPESId = "pes-1";
    ASSERT_TRUE(CParkingMgr::Instance().Add(
        kLaneLot, std::make_shared<CParking>(
                      lot, std::vector<ChargeRuleData>{white, Rule("r-temp-l", TemporaryVehicle, 2), exception},
                      std::vector<std::shared_ptr<CPairEntrace>>{
                          std::make_shared<CPairEntrace>(Lane(entry, 0), Lane(exit, 1))})));
    CParkingMgr::Instance().SetCurPairEntrace(kLaneGateway);
    ASSERT_TRUE(CParkingMgr::Instance().GetCurPairEntrace());

    GuardPESData guard;
    guard.strParkingLotId = kLaneLot;
    guard.strGatewayId = kLaneGateway;
    guard.nGuardMode = 1;
    guard.bArm = true;
    TaskReturnData out;
    ASSERT_TRUE(CCarParkingTask::Instance().Execute(out, guard));

    // Rights 20002 and 20003 on gate-l; the Pass test removes 20002 to take away the barrier
    // right.
    s.users.resourceRights = {{20002, kLaneGateway}, {20003, kLaneGateway}};
    (void)s.relay->ReadAvailable(std::chrono::milliseconds(20));
    (void)s.entryLed->ReadAvailable(std::chrono::milliseconds(20));
    (void)s.exitLed->ReadAvailable(std::chrono::milliseconds(20));
    (void)GpioChanges();
    // With the ports drained and the GPIO record read away above, clearing the console leaves each
    // test with only the requests it causes itself.
    DetailSite::Pes().Console().Clear();
}

FakeUserManager& LaneSite::Users()
{
    return S().users;
}

void LaneSite::SetSpaces(int total, int remaining)
{
    CParkingMgr::Instance().SetParkingSpace(kLaneLot, total, remaining);
}

// Dereferences State's pointer, which is valid only after SetUp.
PseudoTerminal& LaneSite::Relay()
{
    return *S().relay;
}

PseudoTerminal& LaneSite::EntryLed()
{
    return *S().entryLed;
}

PseudoTerminal& LaneSite::ExitLed()
{
    return *S().exitLed;
}

// Reads the whole record, then truncates the file, so the next call sees only lines written since
// this one; the input stream is closed in its own scope before the truncation. A missing record
// gives an empty string.
std::string LaneSite::GpioChanges()
{
    std::stringstream text;
    {
        std::ifstream in(S().gpioRecord);
        text << in.rdbuf();
    }
    std::ofstream(S().gpioRecord, std::ios::trunc);
    return text.str();
}

// Reads one whole frame within `wait`; a short read gives "<no frame>". The text starts nine bytes
// into the display parameters and ends at the first zero byte, because the std::string is built
// from a C string.
std::string LaneSite::NextLedText(PseudoTerminal& tty, std::chrono::milliseconds wait)
{
    const std::string frame = tty.Read(kLedFrame, wait);
    if (frame.size() != kLedFrame)
        return "<no frame>";
    return std::string(frame.c_str() + kLedHeader + 9);
}

// Fills a passage as the relay delivers it: the release type goes in nExtra1, the lane id follows
// direction, and the owner, phone and department go in the three extra texts. An exit passage also
// carries its matched entry, 3725 s (01:02:05) before passTime.
PlateInfo LaneSite::Passage(const std::string& id, const std::string& plate, int direction, int release,
                            int parkingType, std::int64_t passTime)
{
    const sitesim::PassagePictures& pictures = Pictures(id, plate);
    PlateInfo info;
    PlateBaseInfo& base = info.struPlateBaseInfo;
    base.strGuid = id;
    base.strPlateNo = plate;
    base.strParkingLotGUID = kLaneLot;
    base.nParkingType = static_cast<ParkingType>(parkingType);
    base.nExtra1 = release;
    base.strEntranceGUID = direction == 0 ? kEntryLane : kExitLane;
    base.nDirection = direction;
    base.tmPassTime = passTime;
    base.strExtra1 = "Owner " + id;
    base.strExtra2 = "555-0100";
    base.strExtra3 = "Logistics";
    base.nExtra2 = 3;
    base.nExtra3 = 1;
    base.strPlatePicture = pictures.plate;
    base.strVehiclePicture = pictures.vehicle;
    if (direction == 1) {
        // The entry the park event server matched, an hour and two minutes before.
        PlateBaseInfo& entry = info.struMatchPlateBaseInfo;
        entry.strGuid = id + "-in";
        entry.strPlateNo = plate;
        entry.strParkingLotGUID = kLaneLot;
        entry.nParkingType = base.nParkingType;
        entry.strEntranceGUID = kEntryLane;
        entry.nDirection = 0;
        entry.tmPassTime = passTime - 3725;
        entry.strExtra1 = base.strExtra1;
    }
    return info;
}

// Copies the passage's own fields one by one into the wire record; a matched entry has no place
// here and is left out.
linkmoor::wire::VehicleRecord LaneSite::Record(const PlateBaseInfo& passage)
{
    linkmoor::wire::VehicleRecord r;
    r.set_record_id(passage.strGuid);
    r.set_parking_lot_id(passage.strParkingLotGUID);
    r.set_lane_id(passage.strEntranceGUID);
    r.set_direction(passage.nDirection);
    r.set_plate_no(passage.strPlateNo);
    r.set_parking_type(passage.nParkingType);
    r.set_extra_value1(passage.nExtra1);
    r.set_pass_time(passage.tmPassTime);
    r.set_skip_flag(passage.nSkipFlag);
    r.set_plate_picture(passage.strPlatePicture);
    r.set_vehicle_picture(passage.strVehiclePicture);
    r.set_extra_text1(passage.strExtra1);
    r.set_extra_text2(passage.strExtra2);
    r.set_extra_text3(passage.strExtra3);
    r.set_extra_value2(passage.nExtra2);
    r.set_extra_value3(passage.nExtra3);
    return r;
}

// The snapshot names the gateway id where Passage names a lane; direction picks the lane, and
// result goes into nSnapResult.
PlateManualSnapInfo LaneSite::Snapshot(const std::string& id, const std::string& plate, int direction, int result)
{
    const sitesim::PassagePictures& pictures = Pictures(id, plate);
    PlateManualSnapInfo info;
    PlateBaseInfo& base = info.struSnapPlateInfo;
    base.strGuid = id;
    base.strPlateNo = plate;
    base.strParkingLotGUID = kLaneLot;
    base.strEntranceGUID = kLaneGateway;
    base.nDirection = direction;
    base.strPlatePicture = pictures.plate;
    base.strVehiclePicture = pictures.vehicle;
    info.nSnapResult = result;
    return info;
}

} // namespace lwtest

// The plate data centre: records from the event-server link's thread to
// every listener in order, one mutex over the list held through each
// notification, and the plate records themselves.
#include "PlatescopeFixture.h"

#include "Platescope/logical/LPRData.h"
#include "Platescope/logical/LPRDataCenter.h"
#include "Platescope/logical/LPRDataListener.h"
#include "Platescope/logical/VehicleImage.h"

#include <LinkmoorWire/eventserver.pb.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Platescope::CLPRData;
using Platescope::CLPRDataCenter;

// Keeps what it hears and the thread it heard it on; may hold the caller.
class CKeeper : public Platescope::CLPRDataListener {
public:
    // Copies the record into a plain struct before anything else, so the test can read it while
    // the callback is still parked. It then stores the calling thread, sets m_inside and wakes
    // waiters, and blocks for as long as m_hold is true.
    void OnLPRData(CLPRData* data) override
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_records.push_back(data->ToLPRDataStruct());
        m_thread = std::this_thread::get_id();
        m_inside = true;
        m_changed.notify_all();
        // The wait releases m_lock while parked, so Hold, Wait and Records on the test thread can
        // still run; only Hold(false) lets the callback return.
        m_changed.wait(guard, [this] { return !m_hold; });
        m_inside = false;
    }
    // Never holds the caller: it stores the image and wakes anyone in Wait.
    void OnLPRImage(const VehicleImage& image) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_pictures.push_back(image);
        m_changed.notify_all();
    }
    // Setting false wakes a callback parked in OnLPRData; TearDown relies on this before removing
    // listeners.
    void Hold(bool hold)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_hold = hold;
        m_changed.notify_all();
    }
    // Returns false if the condition is still false after 10 seconds. The condition runs under
    // m_lock, so it may read the fields directly.
    bool Wait(const std::function<bool()>& condition)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), condition);
    }
    std::size_t Records()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_records.size();
    }

    // Guards every field below and pairs with m_changed; both callbacks and all test-side helpers
    // take it.
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<LPRDataStruct> m_records;
    std::vector<VehicleImage> m_pictures;
    std::thread::id m_thread;
    bool m_hold = false;
    bool m_inside = false;
};

// Fixed values that the delivery test checks field by field; only the record id changes between
// pushes.
linkmoor::wire::LprPlatePush Plate(const std::string& recordId)
{
    linkmoor::wire::LprPlatePush plate;
    plate.set_camera_id(11);
    plate.set_vehicle_type(2);
    plate.set_vehicle_color(3);
    plate.set_vehicle_logo(4);
    plate.set_plate_color(1);
    plate.set_capture_time(1700000123);
    plate.set_plate_no("AB-123-C");
    plate.set_record_id(recordId);
    return plate;
}

class LPRDataCenterTest : public lwtest::PlatescopeFixture {
protected:
    // The link's plate module must be open before RegisterEventServer can succeed, and cam-1 is
    // subscribed so that the later pushes for that camera have a receiver (each push is asserted
    // to reach one).
    void SetUp() override
    {
        PlatescopeFixture::SetUp();
        int error = 0;
        ASSERT_TRUE(lwtest::Link().InitCommModule(lwtest::kPlateCms, linkmoor::kModuleLPR, "127.0.0.1", m_es.Port(),
                                                  lwtest::kPlateUser, lwtest::kPlateSession, error));
        ASSERT_TRUE(CLPRDataCenter::Instance().RegisterEventServer());
        ASSERT_TRUE(Subscribe("cam-1"));
    }
    void TearDown() override
    {
        // Releases a held callback first, because RemoveListener waits for a running callback. It
        // then loops, because one listener may be registered twice and each call removes one
        // registration, returning false once none is left.
        for (CKeeper* keeper : {&m_a, &m_b}) {
            keeper->Hold(false);
            while (CLPRDataCenter::Instance().RemoveListener(keeper)) {
            }
        }
        CLPRDataCenter::Instance().UnRegisterEventServer();
        PlatescopeFixture::TearDown();
    }

    CKeeper m_a;
    CKeeper m_b;
};

// Every field of an empty struct is -1, except vehicleType at -2 and the two empty strings.
TEST(LPRRecords, DefaultsAndCopies)
{
    const LPRDataStruct none;
    EXPECT_EQ(none.cameraID, -1);
    EXPECT_EQ(none.smsID, -1);
    EXPECT_TRUE(none.recordID.empty());
    EXPECT_EQ(none.captureTime, -1);
    EXPECT_EQ(none.plateColor, -1);
    EXPECT_EQ(none.vehicleType, -2);
    EXPECT_EQ(none.vehicleColor, -1);
    EXPECT_EQ(none.vehicleLogo, -1);
    EXPECT_TRUE(none.plateNumber.empty());

    // Constructor order is record id, plate, plate colour, vehicle type, vehicle colour, logo,
    // capture time, camera id; smsID is never set and stays -1.
    const std::unique_ptr<CLPRData> record(new CLPRData("r-1", "AB-123-C", 1, 2, 3, 4, 1700000123, 11));
    const LPRDataStruct copy = record->ToLPRDataStruct();
    EXPECT_EQ(copy.recordID, "r-1");
    EXPECT_EQ(copy.plateNumber, "AB-123-C");
    EXPECT_EQ(copy.plateColor, 1);
    EXPECT_EQ(copy.vehicleType, 2);
    EXPECT_EQ(copy.vehicleColor, 3);
    EXPECT_EQ(copy.vehicleLogo, 4);
    EXPECT_EQ(copy.captureTime, 1700000123);
    EXPECT_EQ(copy.cameraID, 11);
    EXPECT_EQ(copy.smsID, -1);
}

// Forty records need more than one refill if blocks come 32 at a time: from an empty pool that is
// two refills, so 64.
TEST(LPRRecords, RecordsComeFromFixedBlocksThatAreUsedAgain)
{
    std::vector<std::unique_ptr<CLPRData>> records;
    for (int i = 0; i < 40; ++i)
        records.emplace_back(new CLPRData("r", "P", 0, 0, 0, 0, 0, 0));
    const std::size_t held = CLPRData::PoolCapacity();
    EXPECT_GE(held, 40u);
    EXPECT_EQ(held % 32, 0u) << "grown by whole refills";
    // Deleting the records hands their blocks back, so the second forty must fit without the
    // capacity changing.
    records.clear();
    for (int i = 0; i < 40; ++i)
        records.emplace_back(new CLPRData("r", "P", 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(CLPRData::PoolCapacity(), held) << "freed blocks are taken again";
}

// Null is refused both ways, and removing a listener never added fails. Adding the same listener
// twice is accepted.
TEST_F(LPRDataCenterTest, RecordsReachEveryListenerOnTheLinksThread)
{
    CLPRDataCenter& centre = CLPRDataCenter::Instance();
    EXPECT_FALSE(centre.AddListener(nullptr));
    EXPECT_FALSE(centre.RemoveListener(nullptr));
    EXPECT_FALSE(centre.RemoveListener(&m_a)) << "never added";
    ASSERT_TRUE(centre.AddListener(&m_a));
    ASSERT_TRUE(centre.AddListener(&m_b));
    ASSERT_TRUE(centre.AddListener(&m_a)); // heard twice

    // The plate goes before the picture, so once the pictures have arrived the records are counted
    // too. m_a, registered twice, gets each of them twice; m_b gets each once.
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate("r-1")));
    ASSERT_EQ(1, m_es.PushPicture("cam-1", "r-1", "http://4/plates/r-1.jpg"));
    ASSERT_TRUE(m_a.Wait([&] { return m_a.m_pictures.size() == 2; }));
    ASSERT_TRUE(m_b.Wait([&] { return m_b.m_pictures.size() == 1; }));
    EXPECT_EQ(m_a.Records(), 2u);
    EXPECT_EQ(m_b.Records(), 1u);
    // Delivery runs on the link's thread, not the test thread that pushed.
    EXPECT_NE(m_b.m_thread, std::this_thread::get_id());
    const LPRDataStruct& record = m_b.m_records[0];
    EXPECT_EQ(record.recordID, "r-1");
    EXPECT_EQ(record.plateNumber, "AB-123-C");
    EXPECT_EQ(record.cameraID, 11);
    EXPECT_EQ(record.captureTime, 1700000123);
    EXPECT_EQ(record.plateColor, 1);
    EXPECT_EQ(record.vehicleType, 2);
    EXPECT_EQ(record.vehicleColor, 3);
    EXPECT_EQ(record.vehicleLogo, 4);
    EXPECT_EQ(m_b.m_pictures[0].recordID, "r-1");
    EXPECT_EQ(m_b.m_pictures[0].pictureURL, "http://4/plates/r-1.jpg");

    // One registration goes at a time.
    EXPECT_TRUE(centre.RemoveListener(&m_a));
    // m_a still has one registration left, so r-2 brings it from 2 records to 3.
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate("r-2")));
    ASSERT_TRUE(m_b.Wait([&] { return m_b.m_records.size() == 2; }));
    EXPECT_TRUE(m_a.Wait([&] { return m_a.m_records.size() == 3; }));
}

TEST_F(LPRDataCenterTest, RemovingAListenerWaitsForItsRunningCallback)
{
    // Hold is set before the push so the callback parks inside OnLPRData with m_inside true.
    CLPRDataCenter& centre = CLPRDataCenter::Instance();
    ASSERT_TRUE(centre.AddListener(&m_a));
    m_a.Hold(true);
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate("r-1")));
    ASSERT_TRUE(m_a.Wait([&] { return m_a.m_inside; }));

    // Removal runs on another thread because it must block. The centre keeps its list mutex
    // through the parked notification, so it cannot finish within 200 ms.
    auto removed = std::async(std::launch::async, [&] { return centre.RemoveListener(&m_a); });
    EXPECT_EQ(removed.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    // Releasing the callback lets the notification end, the mutex free up and the removal return
    // true. By then m_inside is already false.
    m_a.Hold(false);
    ASSERT_EQ(removed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(removed.get());
    {
        std::lock_guard<std::mutex> guard(m_a.m_lock);
        EXPECT_FALSE(m_a.m_inside);
    }

    // Gone: the next record reaches only the listener still there.
    ASSERT_TRUE(centre.AddListener(&m_b));
    // Only m_b is registered now, so m_a stays at the single record it got before removal.
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate("r-2")));
    ASSERT_TRUE(m_b.Wait([&] { return m_b.m_records.size() == 1; }));
    EXPECT_EQ(m_a.Records(), 1u);
}

TEST_F(LPRDataCenterTest, WithoutCentralServerNothingIsRegistered)
{
    // Adding a listener works while unregistered. With no current central server
    // RegisterEventServer fails, and a second UnRegisterEventServer does nothing.
    CLPRDataCenter& centre = CLPRDataCenter::Instance();
    centre.UnRegisterEventServer();
    ASSERT_TRUE(centre.AddListener(&m_a));
    m_cms.current = false;
    EXPECT_FALSE(centre.RegisterEventServer());
    centre.UnRegisterEventServer(); // nothing to do
    // r-1 is pushed while unregistered. Subscribe's answer comes on the same connection after the
    // plate, so the plate was already handled when the wait for r-2 begins.
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate("r-1")));
    // Answered after the plate, on the same connection: the plate was handled.
    ASSERT_TRUE(Subscribe("cam-1"));
    m_cms.current = true;
    ASSERT_TRUE(centre.RegisterEventServer());
    ASSERT_EQ(1, m_es.PushPlate("cam-1", Plate("r-2")));
    ASSERT_TRUE(m_a.Wait([&] { return m_a.m_records.size() == 1; }));
    EXPECT_EQ(m_a.m_records[0].recordID, "r-2") << "the first came while unregistered";
}

} // namespace

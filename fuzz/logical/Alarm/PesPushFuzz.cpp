// A park event server's pushes after the frame is decoded: converted by the
// network library and handed to a listener as the console's is, with alarms
// going through the console's alarm factory (its repeat test subtracts the
// peer's 64-bit times). Event ids starting with 'c' name an after-closing
// event, others an ordinary car-park event.
#include "PesFrames.h"
#include "PesPushes.h"

#include "logical/Alarm/AlarmCenter.h"
#include "logical/Alarm/AlarmFactory.h"
#include "logical/LogicalResource/ParkEventStruct.h"

#include <Linkmoor/AlarmMsg.h>
#include <Linkmoor/PESCommListener.h>
#include <LinkmoorWire/parkevent.pb.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Touches every field, and hands alarms to the factory at once.
class CListener : public linkmoor::PESCommListener {
public:
    void OnRecvManualSnapResult(int, const linkmoor::PESManualSnapResult& r) override
    {
        m_sum += r.strRecordId.size() + r.strPlatePicture.size() + r.strVehiclePicture.size() +
                 static_cast<std::size_t>(r.nResult);
    }
    void OnRecvActiveNotify(int, const std::string& notice) override { m_sum += notice.size(); }
    void OnRecvAlarmMsg(int, const linkmoor::PESAlarmMsg& alarm) override
    {
        linkmoor::VUZIAlarmMsg msg;
        msg.nKind = 0;
        msg.struPESAlarm = alarm;
        m_factory.ProduceEITAlarm(msg);
    }
    void OnRecvVehicleInfo(int, const std::vector<linkmoor::PESVehicleInfo>& vehicles) override
    {
        for (const linkmoor::PESVehicleInfo& v : vehicles)
            m_sum += v.strPlateNo.size() + v.strPlatePicture.size() + v.strVehiclePictureUrl.size() +
                     static_cast<std::size_t>(v.tmPassTime);
    }
    void OnRecvParkingSpace(int, const ParkingLot::ParkingSpaceCount& count) override
    {
        m_sum += count.strParkingLotGUID.size() + static_cast<std::size_t>(count.nRemain);
    }
    void Clear() { m_factory.Clear(); }

private:
    ParkingLot::CAlarmFactory m_factory;
    std::size_t m_sum = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ParkingLot::CAlarmFactory::SetEventLookup([](const std::string& id, ParkingLot::ParkEventStruct& event) {
        if (id.empty())
            return false;
        event.eventKey = id;
        event.eventName = "Event " + id;
        event.eventType = id[0] == 'c' ? 60104 : 60105;
        event.sourceKind = 6;
        event.sourceId = "PL-1";
        return true;
    });
    ParkingLot::CAlarmCenter::Instance().SetDispatchGate([] { return true; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One listener per input: the repeat state spans the pushes of one input.
    static CListener* listener = new CListener;
    linkmoor::wire::PesFrame frame;
    const std::string payload(reinterpret_cast<const char*>(data), size);
    if (linkmoor::details::DecodeServerFrame(payload, frame) != linkmoor::details::EServerFrame::Push)
        return 0;
    // The push again, an alarm's time turned over (its bits inverted): the
    // factory compares the two times of one event. Taken before the first
    // delivery, which empties its frame.
    linkmoor::wire::PesFrame again = frame;
    if (again.has_alarm())
        again.mutable_alarm()->set_happen_time(~again.alarm().happen_time());
    for (linkmoor::wire::PesFrame* push : {&frame, &again}) {
        linkmoor::details::SPush taken;
        if (linkmoor::details::TakePush(*push, taken))
            linkmoor::details::DeliverPush(taken, 1, *listener);
    }
    ParkingLot::CAlarmCenter::Instance().Run();
    listener->Clear();
    return 0;
}

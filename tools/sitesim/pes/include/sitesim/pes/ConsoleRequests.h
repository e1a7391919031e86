#pragma once

#include "sitesim/AnswerHold.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace linkmoor {
namespace wire {
class PesFrame;
}
} // namespace linkmoor

namespace StandinNet {
class CFrameConnection;
}

namespace sitesim {

// What a park event server of the simulated site does with the console's
// requests after the log-in (vehicle query, space count, vehicle update,
// alarm confirmation, barrier, manual snapshot and its confirmation): it
// records each with all its fields, acknowledges it, and plays the answers
// a test scripts. A vehicle update's new plate replaces the plate of the
// record it names. A vehicle query of an unscripted plate is answered from
// the passages the server pushed, as a real server answers from its records.
class CConsoleRequests {
public:
    // One request as received.
    struct Request {
        int connection = 0;
        std::string kind; // the request's frame name, e.g. "vehicle_update"
        std::string parkingLotId, gatewayId, plateNo, recordId;
        int direction = 0, value = 0, command = 0, confirm = 0;
        std::string charge, operatorName, entryRecordId, chargeRuleId;
        int passType = 0, operatorId = 0;
        std::int64_t entryTime = 0, confirmTime = 0;
        std::string alarmId, remark, extra;
        bool accepted = false; // the acknowledgement given
    };

    // One vehicle record of an answer.
    struct Vehicle {
        std::string recordId, parkingLotId, laneId;
        int direction = 0;
        std::string plateNo;
        int parkingType = 0, extraValue1 = 0;
        std::int64_t passTime = 0;
        std::string extraText1, extraText2, extraText3, extraText4, vehiclePictureUrl;
        int extraValue2 = 0, extraValue3 = 0;
    };

    // How the vehicle query of a plate is answered. Unscripted plates get
    // the pushed passages whose plate contains the text, newest first (at
    // most kMaxAnswerVehicles), at once; none pushed: an empty answer.
    struct VehicleScript {
        enum Mode { Records, Empty, Delayed, Twice, Never };
        Mode mode = Records;
        std::vector<Vehicle> vehicles; // Records, Delayed, Twice
        int delayMs = 0;               // Delayed
    };

    // What a manual snapshot pushes after its acknowledgement. Without
    // pictures it pushes the picture maker's for its record and plate.
    struct SnapshotScript {
        std::string plateNo = "NoPlate";
        std::string platePicture, vehiclePicture;
        int result = 0; // 0 taken
    };

    // Where the pictures of a pushed passage record are served: its vehicle
    // picture URL and its plate picture URL (the record's fourth text).
    using PictureAddresses =
        std::function<std::pair<std::string, std::string>(const std::string& recordId, const std::string& plateNo)>;

    static constexpr std::size_t kMaxAnswerVehicles = 100;

    // The camera relay of a lane as the barrier commands left it.
    enum class Relay { Closed, Pulsed, KeptOpen };

    void ScriptVehicleQuery(const std::string& plateNo, VehicleScript script);
    void ScriptSnapshot(SnapshotScript script);
    // Counts pushed for a space-count query (unset: total 0, remain 0).
    void SetSpaceCount(const std::string& parkingLotId, int total, int remain);
    // Refuses every request of this kind ("" refuses none).
    void RefuseKind(const std::string& kind);
    // Every request waits for `hold` before its answer; null: none.
    void SetAnswerHold(std::shared_ptr<CAnswerHold> hold);
    // Remembers the vehicle records of a passage push for later vehicle
    // queries (the oldest go beyond kMaxPassages); other frames are ignored.
    void RememberPassage(const linkmoor::wire::PesFrame& frame);
    // Fills the picture URLs a remembered record lacks; unset, they stay empty.
    void SetPictureAddresses(PictureAddresses addresses);
    // Told of each record a passage push adds (its picture URLs filled), on
    // the pushing thread, after the record is kept.
    using PassageKept = std::function<void(const Vehicle&)>;
    void SetPassageKept(PassageKept kept);
    // Told of each alarm confirmation it accepts (the request with its
    // fields), on the connection's thread, before the acknowledgement goes
    // out: what the server keeps of it is kept by then.
    using AlarmConfirmed = std::function<void(const Request&)>;
    void SetAlarmConfirmed(AlarmConfirmed confirmed);
    // Told of each vehicle update with a new plate it accepts, as the alarm
    // confirmation is: the remembered record reads the new plate by then.
    using PlateCorrected = std::function<void(const Request&)>;
    void SetPlateCorrected(PlateCorrected corrected);
    // What an unscripted vehicle query of `plateNo` is answered with.
    std::vector<Vehicle> PassagesMatching(const std::string& plateNo) const;

    // Closed for a lane no command reached.
    Relay RelayState(const std::string& parkingLotId, const std::string& gatewayId, int direction) const;
    std::vector<Request> Requests() const;
    // The recorded requests of one kind.
    std::vector<Request> Requests(const std::string& kind) const;
    void Clear();

    // From the server's conversation: answers a request of the console;
    // false when the connection should close. `running` is polled during delays.
    bool Handle(StandinNet::CFrameConnection& connection, int id, bool loggedIn,
                const linkmoor::wire::PesFrame& frame, const std::function<bool()>& running);

private:
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
    std::map<std::string, VehicleScript> m_vehicleScripts;
    SnapshotScript m_snapshot;
    std::map<std::string, std::pair<int, int>> m_spaces;
    std::string m_refusedKind;
    std::map<std::tuple<std::string, std::string, int>, Relay> m_relays;
    int m_snapSerial = 0;
    static constexpr std::size_t kMaxPassages = 5000;
    std::deque<Vehicle> m_passages; // oldest first
    PictureAddresses m_pictureAddresses;
    PassageKept m_passageKept;
    std::shared_ptr<CAnswerHold> m_hold;
    AlarmConfirmed m_alarmConfirmed;
    PlateCorrected m_plateCorrected;
};

} // namespace sitesim

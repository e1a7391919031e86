/*
 * Records and answers the console's requests to the simulated park event server after log-in, and
 * keeps pushed passages so vehicle queries can be answered from them. Handle reads a frame into a
 * Request through Read. Under m_lock it decides acceptance, updates relay state and remembered
 * plates, and copies the scripts and observers it needs. After releasing the lock it waits on the
 * answer hold, calls the observers, and sends either an acknowledgement with any follow-up push
 * or, for a vehicle query, the reply alone. RememberPassage fills m_passages from passage pushes,
 * and PassagesMatching searches them newest first for unscripted queries.
 */
#include "sitesim/pes/ConsoleRequests.h"

#include "sitesim/pictures/PictureMaker.h"

#include <LinkmoorWire/parkevent.pb.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace sitesim {
namespace {

using linkmoor::wire::PesFrame;
// Cap on recorded requests: once it is reached, the oldest is erased before each new one is
// appended, so at most 10000 are held.
constexpr std::size_t kMaxConsoleRequests = 10000;

// True only when the network library reports Ok; callers treat any other result as a reason to
// close the connection.
bool SendFrame(StandinNet::CFrameConnection& connection, const PesFrame& frame)
{
    return StandinNet::SendMessage(connection, frame) == StandinNet::EResult::Ok;
}

// The reason is set only on a refusal, so an accepted acknowledgement carries ok alone.
bool Ack(StandinNet::CFrameConnection& connection, std::uint32_t seq, bool ok, const char* reason)
{
    PesFrame answer;
    answer.set_seq(seq);
    answer.mutable_ack()->set_ok(ok);
    if (!ok)
        answer.mutable_ack()->set_reason(reason);
    return SendFrame(connection, answer);
}

// Fills the record from the frame; the frame's name, or nullptr when it is
// not one of the console's requests after the log-in.
const char* Read(const PesFrame& frame, CConsoleRequests::Request& r)
{
    // Only the fields of the frame's own kind are filled; the rest keep their defaults, so for
    // example a barrier request's plateNo stays empty.
    switch (frame.body_case()) {
    case PesFrame::kVehicleQuery: {
        const auto& q = frame.vehicle_query();
        r.parkingLotId = q.parking_lot_id();
        r.plateNo = q.plate_no();
        r.value = q.value();
        return "vehicle_query";
    }
    case PesFrame::kSpaceCountQuery:
        r.parkingLotId = frame.space_count_query().parking_lot_id();
        return "space_count_query";
    case PesFrame::kVehicleUpdate: {
        const auto& u = frame.vehicle_update();
        r.recordId = u.record_id();
        r.direction = u.direction();
        r.plateNo = u.plate_no();
        r.charge = u.charge();
        r.passType = u.pass_type();
        r.operatorId = u.operator_id();
        r.operatorName = u.operator_name();
        r.entryRecordId = u.entry_record_id();
        r.chargeRuleId = u.charge_rule_id();
        r.entryTime = u.entry_time();
        return "vehicle_update";
    }
    case PesFrame::kAlarmConfirm: {
        const auto& a = frame.alarm_confirm();
        r.alarmId = a.alarm_id();
        r.operatorId = a.operator_id();
        r.operatorName = a.operator_name();
        r.remark = a.remark();
        r.confirmTime = a.confirm_time();
        return "alarm_confirm";
    }
    case PesFrame::kBarrierControl: {
        const auto& b = frame.barrier_control();
        r.parkingLotId = b.parking_lot_id();
        r.gatewayId = b.gateway_id();
        r.direction = b.direction();
        r.command = b.command();
        return "barrier_control";
    }
    case PesFrame::kManualSnap: {
        const auto& m = frame.manual_snap();
        r.parkingLotId = m.parking_lot_id();
        r.gatewayId = m.gateway_id();
        r.direction = m.direction();
        r.extra = m.extra();
        return "manual_snap";
    }
    case PesFrame::kManualSnapConfirm: {
        const auto& c = frame.manual_snap_confirm();
        r.recordId = c.record_id();
        r.confirm = c.confirm();
        r.plateNo = c.plate_no();
        return "manual_snap_confirm";
    }
    // Any other body, including log-in frames, yields nullptr, which makes Handle return false and
    // close the connection.
    default:
        return nullptr;
    }
}

// Inverse of FromWire, so a remembered record answers a query with the fields it was pushed with,
// plus any picture URLs filled in when it was kept.
void ToWire(const CConsoleRequests::Vehicle& v, linkmoor::wire::VehicleRecord& w)
{
    w.set_record_id(v.recordId);
    w.set_parking_lot_id(v.parkingLotId);
    w.set_lane_id(v.laneId);
    w.set_direction(v.direction);
    w.set_plate_no(v.plateNo);
    w.set_parking_type(v.parkingType);
    w.set_extra_value1(v.extraValue1);
    w.set_pass_time(v.passTime);
    w.set_extra_text1(v.extraText1);
    w.set_extra_text2(v.extraText2);
    w.set_extra_text3(v.extraText3);
    w.set_extra_text4(v.extraText4);
    w.set_vehicle_picture_url(v.vehiclePictureUrl);
    w.set_extra_value2(v.extraValue2);
    w.set_extra_value3(v.extraValue3);
}

CConsoleRequests::Vehicle FromWire(const linkmoor::wire::VehicleRecord& w)
{
    CConsoleRequests::Vehicle v;
    v.recordId = w.record_id();
    v.parkingLotId = w.parking_lot_id();
    v.laneId = w.lane_id();
    v.direction = w.direction();
    v.plateNo = w.plate_no();
    v.parkingType = w.parking_type();
    v.extraValue1 = w.extra_value1();
    v.passTime = w.pass_time();
    v.extraText1 = w.extra_text1();
    v.extraText2 = w.extra_text2();
    v.extraText3 = w.extra_text3();
    v.extraText4 = w.extra_text4();
    v.vehiclePictureUrl = w.vehicle_picture_url();
    v.extraValue2 = w.extra_value2();
    v.extraValue3 = w.extra_value3();
    return v;
}

} // namespace

void CConsoleRequests::RememberPassage(const PesFrame& frame)
{
    if (!frame.has_passage())
        return;
    std::vector<Vehicle> added;
    PassageKept kept;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        kept = m_passageKept;
        // An exit push carries its own record first and the matching entry
        // second: kept oldest first, and a record known already stays where it is.
        const auto& records = frame.passage().vehicles();
        // Walking in reverse adds the entry before the exit. Example: a push of [exit E2, entry
        // E1] appends E1 and then E2, so E2 reads as newer. If E1 was already kept from its own
        // entry push, it is skipped and keeps its older place.
        for (auto record = records.rbegin(); record != records.rend(); ++record) {
            Vehicle v = FromWire(*record);
            // A linear scan over up to kMaxPassages records for each incoming record.
            const bool known = std::any_of(m_passages.begin(), m_passages.end(),
                                           [&v](const Vehicle& p) { return p.recordId == v.recordId; });
            if (known)
                continue;
            // The provider is called once when either URL is missing, and only the empty one is
            // filled; a URL the push carried is kept.
            if (m_pictureAddresses && (v.vehiclePictureUrl.empty() || v.extraText4.empty())) {
                const std::pair<std::string, std::string> urls = m_pictureAddresses(v.recordId, v.plateNo);
                if (v.vehiclePictureUrl.empty())
                    v.vehiclePictureUrl = urls.first;
                if (v.extraText4.empty())
                    v.extraText4 = urls.second;
            }
            // Copies are collected only when an observer is set, and they include the filled-in
            // URLs.
            if (kept)
                added.push_back(v);
            m_passages.push_back(std::move(v));
            // Each append exceeds the cap by at most one, so a single pop_front of the oldest
            // record keeps the deque at kMaxPassages.
            if (m_passages.size() > kMaxPassages)
                m_passages.pop_front();
        }
    }
    // Outside the lock: the observer may ask this object again.
    for (const Vehicle& v : added)
        kept(v);
}

void CConsoleRequests::SetPassageKept(PassageKept kept)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_passageKept = std::move(kept);
}

void CConsoleRequests::SetAlarmConfirmed(AlarmConfirmed confirmed)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_alarmConfirmed = std::move(confirmed);
}

void CConsoleRequests::SetPlateCorrected(PlateCorrected corrected)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_plateCorrected = std::move(corrected);
}

void CConsoleRequests::SetPictureAddresses(PictureAddresses addresses)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pictureAddresses = std::move(addresses);
}

std::vector<CConsoleRequests::Vehicle> CConsoleRequests::PassagesMatching(const std::string& plateNo) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<Vehicle> out;
    // Substring match, newest first: a query "AB" finds "XAB12". An empty query matches every
    // record, so it returns the newest 100.
    for (auto it = m_passages.rbegin(); it != m_passages.rend() && out.size() < kMaxAnswerVehicles; ++it) {
        if (it->plateNo.find(plateNo) != std::string::npos)
            out.push_back(*it);
    }
    return out;
}

void CConsoleRequests::ScriptVehicleQuery(const std::string& plateNo, VehicleScript script)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Keyed by the exact plate, and a later script for the same plate replaces the earlier one.
    // Unscripted plates fall back to substring matching.
    m_vehicleScripts[plateNo] = std::move(script);
}

void CConsoleRequests::ScriptSnapshot(SnapshotScript script)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // One script serves every manual snapshot; Handle works on a copy, so pictures generated for
    // one snapshot never change this stored script.
    m_snapshot = std::move(script);
}

void CConsoleRequests::SetSpaceCount(const std::string& parkingLotId, int total, int remain)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Replaces any earlier counts for the same car park.
    m_spaces[parkingLotId] = {total, remain};
}

void CConsoleRequests::RefuseKind(const std::string& kind)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Only one kind can be refused at a time; each call replaces the previous kind.
    m_refusedKind = kind;
}

CConsoleRequests::Relay CConsoleRequests::RelayState(const std::string& parkingLotId, const std::string& gatewayId,
                                                     int direction) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The key includes direction, so the two directions of a gateway keep separate relay states.
    const auto it = m_relays.find(std::make_tuple(parkingLotId, gatewayId, direction));
    return it == m_relays.end() ? Relay::Closed : it->second;
}

std::vector<CConsoleRequests::Request> CConsoleRequests::Requests() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Returns a copy so callers can read it without holding the lock.
    return m_requests;
}

std::vector<CConsoleRequests::Request> CConsoleRequests::Requests(const std::string& kind) const
{
    std::vector<Request> out;
    // Filters that copy, moving the matching entries out of it.
    for (Request& r : Requests()) {
        if (r.kind == kind)
            out.push_back(std::move(r));
    }
    return out;
}

void CConsoleRequests::SetAnswerHold(std::shared_ptr<CAnswerHold> hold)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_hold = std::move(hold);
}

void CConsoleRequests::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Only the recorded requests are cleared; scripts, counts, relays, passages, the snapshot
    // serial and observers remain.
    m_requests.clear();
}

bool CConsoleRequests::Handle(StandinNet::CFrameConnection& connection, int id, bool loggedIn, const PesFrame& frame,
                              const std::function<bool()>& running)
{
    Request r;
    r.connection = id;
    const char* name = Read(frame, r);
    if (!name)
        return false;
    r.kind = name;

    VehicleScript vehicleScript;
    bool scripted = false;
    SnapshotScript snapshot;
    std::pair<int, int> spaces{0, 0};
    std::string snapRecordId;
    std::shared_ptr<CAnswerHold> held;
    AlarmConfirmed confirmed;
    PlateCorrected corrected;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A refused request, whether not logged in or of the refused kind, is still recorded but
        // changes no relay or plate and calls no observer.
        r.accepted = loggedIn && m_refusedKind != r.kind;
        if (r.accepted && frame.has_barrier_control()) {
            Relay& relay = m_relays[std::make_tuple(r.parkingLotId, r.gatewayId, r.direction)];
            // Command 1 pulses the relay and 3 keeps it open; every other value closes it.
            switch (r.command) {
            case 1: relay = Relay::Pulsed; break;
            case 3: relay = Relay::KeptOpen; break;
            default: relay = Relay::Closed; break; // 0 close, 2 end keep-open
            }
        }
        // The lookup runs for every kind, but only a vehicle query uses the script after the
        // acknowledgement branch.
        const auto script = m_vehicleScripts.find(r.plateNo);
        scripted = script != m_vehicleScripts.end();
        if (scripted)
            vehicleScript = script->second;
        snapshot = m_snapshot;
        const auto space = m_spaces.find(r.parkingLotId);
        if (space != m_spaces.end())
            spaces = space->second;
        // The serial rises for every manual snapshot, refused ones included, so the first
        // snapshot's record id is "snap-1".
        if (frame.has_manual_snap())
            snapRecordId = "snap-" + std::to_string(++m_snapSerial);
        if (r.accepted && frame.has_alarm_confirm())
            confirmed = m_alarmConfirmed;
        // An empty plate leaves the record's plate as it is.
        if (r.accepted && frame.has_vehicle_update() && !r.plateNo.empty()) {
            for (Vehicle& passage : m_passages)
                if (passage.recordId == r.recordId)
                    passage.plateNo = r.plateNo;
            corrected = m_plateCorrected;
        }
        if (m_requests.size() >= kMaxConsoleRequests)
            m_requests.erase(m_requests.begin());
        m_requests.push_back(r);
        // The hold is copied under the lock, so a SetAnswerHold during the wait does not affect
        // this request.
        held = m_hold;
    }
    // When Pass returns false, Handle returns false before any observer runs or any answer is
    // sent.
    if (held && !held->Pass([&connection] { return connection.IsOpen() && !connection.PeerHungUp(); }, running))
        return false;
    // Taken: outside the lock, as the observer may ask this object again.
    if (confirmed)
        confirmed(r);
    if (corrected)
        corrected(r);

    // For every kind except the vehicle query, the acknowledgement goes first, and the follow-up
    // push is sent only when it succeeded and the request was accepted. "not logged in" takes
    // priority over "refused". A refused vehicle query, by contrast, receives no frame at all.
    if (!frame.has_vehicle_query())
        return Ack(connection, frame.seq(), r.accepted, loggedIn ? "refused" : "not logged in") &&
               (!r.accepted || [&] {
                   if (frame.has_space_count_query()) {
                       PesFrame push;
                       push.mutable_space_count()->set_parking_lot_id(r.parkingLotId);
                       push.mutable_space_count()->set_total(spaces.first);
                       push.mutable_space_count()->set_remain(spaces.second);
                       return SendFrame(connection, push);
                   }
                   if (frame.has_manual_snap()) {
                       PesFrame push;
                       auto* result = push.mutable_snap_result();
                       result->set_record_id(snapRecordId);
                       result->set_parking_lot_id(r.parkingLotId);
                       result->set_lane_id(r.gatewayId);
                       result->set_direction(r.direction);
                       result->set_plate_no(snapshot.plateNo);
                       // Pictures are generated only when both are empty; if a script sets just
                       // one, the other goes out empty.
                       if (snapshot.platePicture.empty() && snapshot.vehiclePicture.empty()) {
                           PassagePictures pictures = MakePassagePictures(snapRecordId, snapshot.plateNo);
                           snapshot.platePicture = std::move(pictures.plate);
                           snapshot.vehiclePicture = std::move(pictures.vehicle);
                       }
                       result->set_plate_picture(snapshot.platePicture);
                       result->set_vehicle_picture(snapshot.vehiclePicture);
                       result->set_result(snapshot.result);
                       return SendFrame(connection, push);
                   }
                   // Vehicle updates, alarm confirmations, barrier commands and snapshot
                   // confirmations need nothing beyond the acknowledgement.
                   return true;
               }());

    // The vehicle query is answered by its reply alone, as scripted, or
    // else from the pushed passages.
    if (!r.accepted || vehicleScript.mode == VehicleScript::Never)
        return true;
    if (!scripted) {
        // With nothing matched the mode becomes Empty, which sends the same reply with no vehicles
        // as an empty Records would.
        vehicleScript.vehicles = PassagesMatching(r.plateNo);
        vehicleScript.mode = vehicleScript.vehicles.empty() ? VehicleScript::Empty : VehicleScript::Records;
    }
    if (vehicleScript.mode == VehicleScript::Delayed) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(vehicleScript.delayMs);
        // Sleeps in 20 ms steps, so the delay is effectively rounded up: delayMs 50 takes three
        // steps, about 60 ms. A stop during the wait returns false without sending a reply.
        while (std::chrono::steady_clock::now() < until) {
            if (!running())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    PesFrame reply;
    reply.set_seq(frame.seq());
    auto* vehicles = reply.mutable_vehicle_reply();
    // Empty sends no vehicles even when the script lists some.
    if (vehicleScript.mode != VehicleScript::Empty) {
        for (const Vehicle& v : vehicleScript.vehicles)
            ToWire(v, *vehicles->add_vehicles());
    }
    if (!SendFrame(connection, reply))
        return false;
    // Twice sends the identical reply, with the same seq, a second time.
    return vehicleScript.mode != VehicleScript::Twice || SendFrame(connection, reply);
}

} // namespace sitesim

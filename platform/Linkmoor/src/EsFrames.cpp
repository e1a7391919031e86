/*
 * Converts between the event server's protobuf frames and the library's records. A received frame
 * is first decoded into a kind: opening reply, acknowledgement or push. Only then are pushes
 * grouped by the module they belong to, turned into record structs and handed to an alarm or plate
 * listener. Outgoing plate subscriptions and alarm confirmations are filled here without a
 * sequence number, which the sender sets before sending.
 */
#include "EsFrames.h"

#include <Linkmoor/AlarmCommListener.h>
#include <Linkmoor/LPRCommListener.h>
#include <LinkmoorWire/eventserver.pb.h>

namespace linkmoor {
namespace details {
namespace {

// Copies each field of the alarm push into the record one to one; nothing is checked or converted
// beyond what the assignments do.
EsNonManualAlarmMsg ToAlarm(const wire::EsAlarmPush& a)
{
    EsNonManualAlarmMsg m;
    m.nEventId = a.event_id();
    m.nAlarmStatus = a.alarm_status();
    m.strText1 = a.text1();
    m.tmTriggerTime = a.trigger_time();
    m.nExtraNumber1 = a.extra_number1();
    m.strText2 = a.text2();
    m.nValue1 = a.value1();
    m.nExtraNumber2 = a.extra_number2();
    m.nPlateNumber = a.plate_number();
    m.strPlateText1 = a.plate_text1();
    m.strPlateText2 = a.plate_text2();
    m.bPlateFlag = a.plate_flag();
    m.nPlateValue = a.plate_value();
    m.strGroupText1 = a.group_text1();
    m.strGroupText2 = a.group_text2();
    m.nGroupValue = a.group_value();
    m.tmEndTime = a.end_time();
    m.strAlarmId = a.alarm_id();
    m.strPictureData = a.picture();
    m.strVehiclePlateNo = a.vehicle_plate_no();
    m.strVehicleText1 = a.vehicle_text1();
    m.nVehicleValue = a.vehicle_value();
    m.strVehicleText2 = a.vehicle_text2();
    m.strVehicleText3 = a.vehicle_text3();
    m.nValue2 = a.value2();
    m.strVehicleListId = a.vehicle_list_id();
    m.strExtraText = a.extra_text();
    return m;
}

// Copies the plate push into the record field by field; the picture comes in a separate push keyed
// by the same record id.
EsLPRDataMsg ToPlate(const wire::LprPlatePush& p)
{
    EsLPRDataMsg m;
    m.nCameraId = p.camera_id();
    m.nVehicleType = p.vehicle_type();
    m.nVehicleColor = p.vehicle_color();
    m.nVehicleLogo = p.vehicle_logo();
    m.nPlateColor = p.plate_color();
    m.tmCaptureTime = p.capture_time();
    m.strPlateNo = p.plate_no();
    m.strRecordId = p.record_id();
    return m;
}

// Any Param with these six members fills the common block, so the two ToFrame overloads differ
// only in their extra values.
template <class Param>
void FillCommon(const Param& param, wire::AlarmConfirmCommon& common)
{
    common.set_alarm_time(param.alarmTime);
    common.set_user_id(param.userId);
    common.set_user_name(param.userName);
    common.set_remark(param.remark);
    common.set_confirm_time(param.confirmTime);
    common.set_alarm_id(param.alarmId);
}

} // namespace

EEsServerFrame DecodeEsServerFrame(const std::string& payload, wire::EsFrame& frame)
{
    // Cleared first, so that a frame object used before carries none of its old fields into this
    // decode.
    frame.Clear();
    if (!frame.ParseFromString(payload))
        return EEsServerFrame::Invalid;

    EEsServerFrame kind = EEsServerFrame::Invalid;
    switch (frame.body_case()) {
    case wire::EsFrame::kOpenReply:
        kind = EEsServerFrame::OpenReply;
        break;
    case wire::EsFrame::kAck:
    // A subscription reply is treated like an acknowledgement because it answers a request by
    // number; the caller reads its body itself.
    case wire::EsFrame::kLprSubscribeReply:
        kind = EEsServerFrame::Ack;
        break;
    case wire::EsFrame::kAlarm:
    case wire::EsFrame::kConfigChanged:
    case wire::EsFrame::kServerConfigChanged:
    case wire::EsFrame::kLprPlate:
    case wire::EsFrame::kLprPicture:
        kind = EEsServerFrame::Push;
        break;
    default: // empty, or a console request echoed back
        return EEsServerFrame::Invalid;
    }
    // An answer without the request's number, or a push with one, cannot be
    // told apart from a stray frame.
    if ((kind == EEsServerFrame::Push) != (frame.seq() == 0))
        return EEsServerFrame::Invalid;
    // For example, an ack with seq 7 gives Ack, while an ack with seq 0 or an alarm push with seq
    // 7 gives Invalid.
    return kind;
}

// The wrapper's Deliver compares this with the module a connection was opened as and drops a push
// that does not match.
int PushModuleOf(const wire::EsFrame& frame)
{
    switch (frame.body_case()) {
    case wire::EsFrame::kAlarm:
    case wire::EsFrame::kConfigChanged:
    case wire::EsFrame::kServerConfigChanged:
        return kModuleAlarm;
    case wire::EsFrame::kLprPlate:
    case wire::EsFrame::kLprPicture:
        return kModuleLPR;
    default:
        return 0;
    }
}

// A body that is no plate push is ignored. A picture push carries only its record id and picture
// URL, not the image bytes.
void DeliverLprPush(const wire::EsFrame& frame, LPRCommListener& listener)
{
    switch (frame.body_case()) {
    case wire::EsFrame::kLprPlate:
        listener.OnLPRData(ToPlate(frame.lpr_plate()));
        return;
    case wire::EsFrame::kLprPicture: {
        EsLPRImageMsg msg;
        msg.strRecordId = frame.lpr_picture().record_id();
        msg.strPictureUrl = frame.lpr_picture().picture_url();
        listener.OnLPRImage(msg);
        return;
    }
    default:
        return;
    }
}

// Appends to any index codes the frame already holds, so callers pass a fresh frame; SubscribeLPR
// never calls this with no keys.
void ToSubscribeFrame(const std::vector<std::string>& keys, bool subscribe, wire::EsFrame& frame)
{
    wire::LprSubscribe* request = frame.mutable_lpr_subscribe();
    for (const std::string& key : keys)
        request->add_index_codes(key);
    request->set_subscribe(subscribe);
}

// Only the three alarm-module bodies reach the listener; any other body is ignored.
void DeliverEsPush(const wire::EsFrame& frame, AlarmCommListener& listener)
{
    switch (frame.body_case()) {
    case wire::EsFrame::kAlarm:
        listener.OnAlarm(ToAlarm(frame.alarm()));
        return;
    case wire::EsFrame::kConfigChanged: {
        EsConfigChangedMsg msg;
        msg.nId = frame.config_changed().id();
        msg.nValue = frame.config_changed().value();
        msg.strText = frame.config_changed().text();
        listener.OnConfigChanged(msg);
        return;
    }
    case wire::EsFrame::kServerConfigChanged: {
        EsServerConfigChangedMsg msg;
        msg.nType = frame.server_config_changed().type();
        msg.strText = frame.server_config_changed().text();
        listener.OnServerConfigChanged(msg);
        return;
    }
    default:
        return;
    }
}

// Sets the frame's body to a normal confirmation; Acknowledge adds the sequence number before
// sending.
void ToFrame(const EsNormalAlarmConfirmParam& param, wire::EsFrame& frame)
{
    wire::NormalAlarmConfirm* confirm = frame.mutable_normal_confirm();
    FillCommon(param, *confirm->mutable_common());
    confirm->set_value(param.nValue);
}

void ToFrame(const EsSmartAlarmConfirmParam& param, wire::EsFrame& frame)
{
    wire::SmartAlarmConfirm* confirm = frame.mutable_smart_confirm();
    FillCommon(param, *confirm->mutable_common());
    confirm->set_value1(param.nValue1);
    confirm->set_value2(param.nValue2);
}

} // namespace details
} // namespace linkmoor

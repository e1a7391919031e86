// Frames as an event server may send them (alarm and plate modules),
// decoded and delivered.
#include "EsFrames.h"

#include <Linkmoor/AlarmCommListener.h>
#include <Linkmoor/LPRCommListener.h>
#include <LinkmoorWire/eventserver.pb.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Touches every field the library hands over.
class CReader : public linkmoor::AlarmCommListener {
public:
    void OnAlarm(const linkmoor::EsNonManualAlarmMsg& alarm) override
    {
        m_sum += alarm.strAlarmId.size() + alarm.strPictureData.size() + static_cast<std::size_t>(alarm.nEventId);
    }
    void OnConfigChanged(const linkmoor::EsConfigChangedMsg& msg) override { m_sum += msg.strText.size(); }
    void OnServerConfigChanged(const linkmoor::EsServerConfigChangedMsg& msg) override { m_sum += msg.strText.size(); }
    std::size_t m_sum = 0;
};

class CPlateReader : public linkmoor::LPRCommListener {
public:
    void OnLPRData(const linkmoor::EsLPRDataMsg& data) override
    {
        m_sum += data.strPlateNo.size() + data.strRecordId.size() + static_cast<std::size_t>(data.tmCaptureTime);
    }
    void OnLPRImage(const linkmoor::EsLPRImageMsg& image) override
    {
        m_sum += image.strRecordId.size() + image.strPictureUrl.size();
    }
    std::size_t m_sum = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string payload(reinterpret_cast<const char*>(data), size);
    linkmoor::wire::EsFrame frame;
    const linkmoor::details::EEsServerFrame kind = linkmoor::details::DecodeEsServerFrame(payload, frame);
    if (kind == linkmoor::details::EEsServerFrame::Invalid)
        return 0;
    if (kind == linkmoor::details::EEsServerFrame::Push) {
        // Each push belongs to one module, and only its listeners read it.
        const int module = linkmoor::details::PushModuleOf(frame);
        if (module == linkmoor::kModuleLPR) {
            CPlateReader reader;
            linkmoor::details::DeliverLprPush(frame, reader);
        } else if (module == linkmoor::kModuleAlarm) {
            CReader reader;
            linkmoor::details::DeliverEsPush(frame, reader);
        } else {
            __builtin_trap();
        }
    }
    // What was accepted must survive a round trip unchanged in kind.
    std::string again;
    if (!frame.SerializeToString(&again))
        __builtin_trap();
    linkmoor::wire::EsFrame reread;
    if (linkmoor::details::DecodeEsServerFrame(again, reread) != kind)
        __builtin_trap();
    return 0;
}

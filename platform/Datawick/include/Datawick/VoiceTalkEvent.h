#pragma once

#include <Datawick/Export.h>

#include <QMetaType>

#include <string>

namespace Datawick {

// Who a voice-talk report is about: the central server, the device's log-in
// handle and the camera's index code. Registered as the meta type
// "Datawick::CVoiceTalkEvent" when the voice-talk controller is made.
class DATAWICK_API CVoiceTalkEvent {
public:
    CVoiceTalkEvent() = default;
    CVoiceTalkEvent(unsigned cmsId, int userId, const std::string& indexCode)
        : m_nCmsId(cmsId), m_nUserId(userId), m_strIndexCode(indexCode)
    {
    }

    unsigned GetCmsID() const { return m_nCmsId; }
    int GetUserID() const { return m_nUserId; }
    const std::string& GetIndexCode() const { return m_strIndexCode; }

private:
    unsigned m_nCmsId = static_cast<unsigned>(-1);
    int m_nUserId = -1;
    std::string m_strIndexCode;
};

} // namespace Datawick

Q_DECLARE_METATYPE(Datawick::CVoiceTalkEvent)

/*
 * Turns the intercom's voice-talk reports into Qt signals on a singleton QObject. The constructor
 * registers the event type with Qt and adds an owned Relay as the intercom's observer. The
 * destructor removes that observer. Relay builds one event per report and picks the signal from
 * the report's deviceTalk flag. Creation, access and deletion all go through CObjectSingleton.
 */
#include <Datawick/VoiceTalkControllor.h>

#include <Linkmoor/VoiceInterComm.h>

namespace Datawick {

// The intercom's observer: each report becomes the signal of its kind.
class CVoiceTalkControllor::Relay : public linkmoor::CVoiceTalkObserver {
public:
    explicit Relay(CVoiceTalkControllor& owner) : m_owner(owner) {}

    void OnVoiceTalkStateChanged(const linkmoor::VoiceTalkState& state) override
    {
        // The intercom's cmsId is cast to unsigned for the event.
        const CVoiceTalkEvent event(static_cast<unsigned>(state.cmsId), state.userId, state.indexCode);
        // Device talk goes to SignalVoiceTalkStateChanged; any other talk goes to the IP signal.
        if (state.deviceTalk)
            Q_EMIT m_owner.SignalVoiceTalkStateChanged(event, state.talking);
        else
            Q_EMIT m_owner.SignalIPVoiceTalkStateChanged(event, state.talking);
    }

private:
    // This reference stays valid because the controller owns the relay and removes it from the
    // intercom before the controller dies.
    CVoiceTalkControllor& m_owner;
};

using Singleton = CorvelGUIToolkit::CObjectSingleton<CVoiceTalkControllor>;

CVoiceTalkControllor::CVoiceTalkControllor(QObject* parent) : QObject(parent), m_pRelay(std::make_unique<Relay>(*this))
{
    // Registering under its name lets queued connections carry CVoiceTalkEvent across threads. It
    // is done before the observer is added, so even the first report can be queued.
    qRegisterMetaType<CVoiceTalkEvent>("Datawick::CVoiceTalkEvent");
    linkmoor::CVoiceInterComm::Instance()->AddObserver(m_pRelay.get());
}

CVoiceTalkControllor::~CVoiceTalkControllor()
{
    // Waits for a report being relayed.
    linkmoor::CVoiceInterComm::Instance()->RemoveObserver(m_pRelay.get());
}

CVoiceTalkControllor* CVoiceTalkControllor::CreateInstance(QObject* parent)
{
    return Singleton::CreateInstance(parent);
}

CVoiceTalkControllor* CVoiceTalkControllor::Instance()
{
    return Singleton::Instance();
}

void CVoiceTalkControllor::DeleteInstance()
{
    Singleton::DeleteInstance();
}

} // namespace Datawick

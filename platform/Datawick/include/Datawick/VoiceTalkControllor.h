#pragma once

#include <Datawick/Export.h>
#include <Datawick/VoiceTalkEvent.h>

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <QObject>

#include <memory>

namespace Datawick {

// The client's voice-talk reports as Qt signals: the voice intercom's
// (linkmoor::CVoiceInterComm) starts and stops of device talks and IP talks.
// One per process, made by the host with a Qt parent; the signals are
// emitted on the thread that started or stopped the talk.
class DATAWICK_API CVoiceTalkControllor : public QObject,
                                          public CorvelGUIToolkit::CObjectSingleton<CVoiceTalkControllor> {
    Q_OBJECT
    friend class CorvelGUIToolkit::CObjectSingleton<CVoiceTalkControllor>;

public:
    ~CVoiceTalkControllor() override;

    // These live in the library, so the console and the plug-ins share them.
    static CVoiceTalkControllor* CreateInstance(QObject* parent);
    static CVoiceTalkControllor* Instance();
    static void DeleteInstance();

Q_SIGNALS:
    void SignalVoiceTalkStateChanged(const Datawick::CVoiceTalkEvent& event, bool talking);
    void SignalIPVoiceTalkStateChanged(const Datawick::CVoiceTalkEvent& event, bool talking);

private:
    explicit CVoiceTalkControllor(QObject* parent);

    class Relay;
    std::unique_ptr<Relay> m_pRelay;
};

} // namespace Datawick

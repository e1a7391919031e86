/*
 * Speaks alarm texts through a flite QTextToSpeech engine, feeding it one queued text at a time.
 * Speak queues the text and tries to start it; the engine's return to Ready starts the next, and a
 * backend error drops the whole queue. A voice without an engine only queues.
 */
#include "ui/ParkingLot/Alarm/RTAlarm/AlarmVoice.h"

#include <Plinth/Log.h>

#include <QTextToSpeech>

namespace ParkingLot {

namespace {

const char kAlarmVoiceLogger[] = "RTAlarmWidget";
const char kEngine[] = "flite";

} // namespace

std::unique_ptr<CAlarmVoice> CAlarmVoice::Create()
{
    // Null when flite is absent or reports a backend error right after it is made.
    if (!QTextToSpeech::availableEngines().contains(QLatin1String(kEngine)))
        return nullptr;
    auto engine = std::make_unique<QTextToSpeech>(QLatin1String(kEngine));
    if (engine->state() == QTextToSpeech::BackendError)
        return nullptr;
    return std::unique_ptr<CAlarmVoice>(new CAlarmVoice(std::move(engine)));
}

CAlarmVoice::CAlarmVoice() = default;

CAlarmVoice::CAlarmVoice(std::unique_ptr<QTextToSpeech> engine) : m_pEngine(std::move(engine))
{
    // The engine is the connection's context, so the handler goes away with the engine.
    QObject::connect(m_pEngine.get(), &QTextToSpeech::stateChanged, m_pEngine.get(),
                     [this](QTextToSpeech::State state) {
                         if (state == QTextToSpeech::BackendError) {
                             PLINTH_LOG_DEBUG(kAlarmVoiceLogger, "Speak failed, errCode = %d", kEngineError);
                             m_queue.clear();
                         } else if (state == QTextToSpeech::Ready) {
                             SpeakNext();
                         }
                     });
}

CAlarmVoice::~CAlarmVoice()
{
    m_queue.clear();
    if (!m_pEngine)
        return;
    // No state change may reach this half-destroyed voice.
    m_pEngine->disconnect();
    m_pEngine->stop();
    m_pEngine.reset();
}

bool CAlarmVoice::EngineFailed() const
{
    return m_pEngine && m_pEngine->state() == QTextToSpeech::BackendError;
}

int CAlarmVoice::Speak(const QString& text)
{
    // A failed engine gets nothing more; the text is not queued.
    if (EngineFailed())
        return kEngineError;
    if (text.isEmpty())
        return 0;
    m_queue.append(text);
    SpeakNext();
    return 0;
}

int CAlarmVoice::Purge()
{
    // The queue is emptied before stop, so a Ready that follows the stop finds nothing left to
    // say.
    m_queue.clear();
    if (!m_pEngine)
        return 0;
    if (EngineFailed())
        return kEngineError;
    m_pEngine->stop();
    return 0;
}

void CAlarmVoice::SpeakNext()
{
    // A text the engine refuses at once (it stays ready) is passed over.
    while (m_pEngine && !m_queue.isEmpty() && m_pEngine->state() == QTextToSpeech::Ready)
        m_pEngine->say(m_queue.takeFirst());
}

} // namespace ParkingLot

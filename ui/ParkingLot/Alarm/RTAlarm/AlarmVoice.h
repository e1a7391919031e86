#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTextToSpeech;

namespace ParkingLot {

// Reads alarm texts aloud with the flite engine (in process, no speech
// daemon), one after the other: the engine cuts a text short when it is
// given the next, so the voice keeps a queue of its own. Texts are spoken as
// plain text; the system's voice, language and rate. GUI thread.
class CAlarmVoice {
public:
    // The result of Speak and Purge when the engine has failed.
    static constexpr int kEngineError = 1;

    // Null when the engine is not installed or cannot start.
    static std::unique_ptr<CAlarmVoice> Create();

    virtual ~CAlarmVoice();
    CAlarmVoice(const CAlarmVoice&) = delete;
    CAlarmVoice& operator=(const CAlarmVoice&) = delete;

    // Queues the text behind any text still being spoken: 0, or kEngineError
    // (the text is dropped). An empty text queues nothing.
    virtual int Speak(const QString& text);
    // Drops the queued texts and stops the one being spoken: 0 or kEngineError.
    virtual int Purge();

    int QueuedCount() const { return m_queue.size(); }

protected:
    // A voice without an engine, for stand-ins that record what they are given.
    CAlarmVoice();

private:
    explicit CAlarmVoice(std::unique_ptr<QTextToSpeech> engine);
    bool EngineFailed() const;
    // Starts the next queued text when the engine is idle.
    void SpeakNext();

    std::unique_ptr<QTextToSpeech> m_pEngine;
    QStringList m_queue;
};

} // namespace ParkingLot

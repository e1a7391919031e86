#include <StandinProbe/StandinProbe.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>

namespace StandinProbe {
namespace {

struct State {
    std::atomic<bool> recording{false};
    // Set by InjectFailure and cleared only by ClearFailures.
    std::atomic<bool> anyFailure{false};
    std::mutex lock;
    std::vector<std::string> entries;
    std::set<std::string> failures;
};

State& Probe()
{
    // Never destroyed: stand-ins may be called from static destructors.
    static State* s = new State;
    return *s;
}

} // namespace

void SetRecording(bool on) { Probe().recording.store(on, std::memory_order_release); }

bool IsRecording() { return Probe().recording.load(std::memory_order_acquire); }

void Record(const std::string& entry)
{
    State& s = Probe();
    // When recording is off, the entry is dropped without taking the lock.
    if (!s.recording.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> guard(s.lock);
    s.entries.push_back(entry);
}

std::vector<std::string> Entries()
{
    State& s = Probe();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.entries;
}

void ClearEntries()
{
    State& s = Probe();
    std::lock_guard<std::mutex> guard(s.lock);
    s.entries.clear();
}

void InjectFailure(const std::string& call)
{
    State& s = Probe();
    std::lock_guard<std::mutex> guard(s.lock);
    s.failures.insert(call);
    s.anyFailure.store(true, std::memory_order_release);
}

bool FailureInjected(const std::string& call)
{
    State& s = Probe();
    if (!s.anyFailure.load(std::memory_order_acquire))
        return false;
    std::lock_guard<std::mutex> guard(s.lock);
    // Matches the exact call name only.
    return s.failures.count(call) != 0;
}

void ClearFailures()
{
    State& s = Probe();
    std::lock_guard<std::mutex> guard(s.lock);
    s.failures.clear();
    s.anyFailure.store(false, std::memory_order_release);
}

std::string Ptr(const void* p)
{
    if (!p)
        return "null";
    char text[32];
    // The address text uses the platform's %p format.
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

} // namespace StandinProbe

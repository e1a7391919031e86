#pragma once

// Test probe shared by the stand-in libraries: an ordered record of the calls
// they received ("Library::Function(args)") and failures that tests inject.
// Recording is off until a test turns it on; the stand-ins then cost one
// atomic read per call.

#include <string>
#include <vector>

#define STANDIN_PROBE_API __attribute__((visibility("default")))

namespace StandinProbe {

STANDIN_PROBE_API void SetRecording(bool on);
STANDIN_PROBE_API bool IsRecording();

// Appends an entry when recording is on.
STANDIN_PROBE_API void Record(const std::string& entry);
STANDIN_PROBE_API std::vector<std::string> Entries();
STANDIN_PROBE_API void ClearEntries();

// Makes the named call ("Library::Function") report failure until cleared.
STANDIN_PROBE_API void InjectFailure(const std::string& call);
STANDIN_PROBE_API bool FailureInjected(const std::string& call);
STANDIN_PROBE_API void ClearFailures();

// How entries show a pointer argument: "null" or its address.
STANDIN_PROBE_API std::string Ptr(const void* p);

// A test's probe session: clean record, recording on, no failures; all
// undone when it ends.
class ScopedProbe {
public:
    ScopedProbe()
    {
        ClearEntries();
        ClearFailures();
        SetRecording(true);
    }
    ~ScopedProbe()
    {
        SetRecording(false);
        ClearEntries();
        ClearFailures();
    }
    ScopedProbe(const ScopedProbe&) = delete;
    ScopedProbe& operator=(const ScopedProbe&) = delete;
};

} // namespace StandinProbe

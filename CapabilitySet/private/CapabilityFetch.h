#pragma once

// What the three capability documents share: fetching one through the
// device SDK with a growing reply buffer, and the frame around parsing one.

#include "CapabilitySet/XmlHelper.h"

#include <functional>
#include <string>

namespace CapabilitySet {
namespace detail {

// The logger of the module's messages.
extern const char* const kLogger;

// How one document is asked for.
struct FetchPlan {
    unsigned int abilityType = 0;
    std::string request; // empty: no input, length 0
    unsigned int startSize = 0;
    unsigned int step = 0;
    unsigned int maxSize = 0; // inclusive
    const char* debugFormat = ""; // printf format with the log-in handle and the code
    const char* logFormat = "";
};

// Asks the device until its document fits the buffer or the buffer would
// grow past the maximum. True with the reply (up to its first zero byte,
// never past the buffer) and errorCode 0; false with the reason in
// errorCode, the failure written to the debug output and the Error log.
bool FetchDocument(const FetchPlan& plan, int userID, std::string& reply, unsigned int& errorCode);

// Fetches the document and parses it into a fresh `out`; on failure `out`
// stays the default record.
template <class Ability>
bool FetchAbility(const FetchPlan& plan, int userID, Ability& out, unsigned int& errorCode)
{
    out = Ability();
    std::string reply;
    if (!FetchDocument(plan, userID, reply, errorCode))
        return false;
    out.Parse(reply);
    return true;
}

// Parses the text (up to its first zero byte; nothing happens for an empty
// one) with network access, entity substitution and DTD loading off, checks
// the root element's name and runs `read` from the root's first child.
// Faults are logged at Error level; `read` then does not run.
void ParseDocument(const std::string& text, const char* rootName, const std::function<void(XmlNode* firstChild)>& read);

// Formats into 1024 bytes and logs at Error level.
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace detail
} // namespace CapabilitySet

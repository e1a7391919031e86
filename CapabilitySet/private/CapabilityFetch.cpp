/*
 * Fetches a capability document from a device through VNS_GetDeviceAbility, retrying with a buffer
 * that grows by the plan's step while the SDK reports a size code, and frames libxml2 parsing of
 * the reply for the readers. A failed fetch goes to the debug output and the Error log through
 * ReportFailure. Parse faults are logged through LogError with the XML library's last error. A
 * parsed document lives only for the duration of the `read` callback.
 */
#include "CapabilitySet/private/CapabilityFetch.h"

#include <Plinth/Log.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <zrt/System.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace CapabilitySet {
namespace detail {

const char* const kLogger = "CapabilitySet";

namespace {

// SDK codes named by what this code does with them: the two size codes make the buffer grow, and
// kNotSupported is reported as kReportedNotSupported.
constexpr unsigned int kBufferTooSmall = 43;
constexpr unsigned int kResultTooLarge = 1001;
constexpr unsigned int kNotSupported = 1000;
constexpr unsigned int kReportedNotSupported = 23;
constexpr std::size_t kMessageBytes = 1024;

// The failure message, on the debug output and in the log.
void ReportFailure(const FetchPlan& plan, int userID, unsigned int code)
{
    ZRT_OutputDebug(plan.debugFormat, userID, static_cast<int>(code));
    char message[kMessageBytes];
    // The plan's format serves both outputs and receives the handle and the code as two ints; the
    // log text is cut at 1024 bytes.
    std::snprintf(message, sizeof message, plan.logFormat, userID, static_cast<int>(code));
    PLINTH_LOG_ERROR(kLogger, "%s", message);
}

// The line and text of the XML library's last error, saying so when it
// holds none.
void LastXmlError(int& line, std::string& text)
{
    const xmlError* error = xmlGetLastError();
    // Because ParseDocument resets the last error before parsing, an error left by an earlier
    // parse reads as none here.
    if (!error || error->code == XML_ERR_OK) {
        line = 0;
        text = "the XML library reported no error";
        return;
    }
    line = error->line;
    text = error->message ? error->message : "the XML library gave no message";
    // Trailing line breaks of the library's message are stripped so it fits inside the bracketed
    // log line.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
}

} // namespace

void LogError(const char* format, ...)
{
    char message[kMessageBytes];
    va_list args;
    va_start(args, format);
    // Longer messages are truncated to 1023 characters plus the terminator.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    PLINTH_LOG_ERROR(kLogger, "%s", message);
}

bool FetchDocument(const FetchPlan& plan, int userID, std::string& reply, unsigned int& errorCode)
{
    reply.clear();
    errorCode = 0;
    // An empty request is passed as a null pointer with length 0.
    const char* input = plan.request.empty() ? nullptr : plan.request.data();
    const unsigned int inputLength = static_cast<unsigned int>(plan.request.size());
    unsigned int size = plan.startSize;
    unsigned int code = 0;
    for (;;) {
        std::vector<char> buffer(size, '\0');
        if (VNS_GetDeviceAbility(userID, plan.abilityType, input, inputLength, buffer.data(), size)) {
            // strnlen keeps the reply inside the buffer even when the SDK fills it without a zero
            // byte.
            reply.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
            return true;
        }
        code = VNS_GetLastError();
        std::vector<char>().swap(buffer); // freed before a bigger one is taken
        if (code == kBufferTooSmall || code == kResultTooLarge) {
            // The first test keeps maxSize - size from wrapping below zero. With startSize 1000,
            // step 500 and maxSize 2000 the sizes tried are 1000, 1500 and 2000. After 2000 the
            // remaining 0 is below the step, so the fetch ends as kBufferTooSmall even when the
            // last code was kResultTooLarge.
            if (size > plan.maxSize || plan.maxSize - size < plan.step) {
                code = kBufferTooSmall;
                break;
            }
            size += plan.step;
            continue;
        }
        if (code == kNotSupported)
            code = kReportedNotSupported;
        break;
    }
    ReportFailure(plan, userID, code);
    // errorCode is set only here; success keeps the 0 set at the start.
    errorCode = code;
    return false;
}

void ParseDocument(const std::string& text, const char* rootName, const std::function<void(XmlNode* firstChild)>& read)
{
    // Read as a NUL-terminated text would be.
    const std::size_t length = strnlen(text.data(), text.size());
    if (length == 0)
        return;

    xmlResetLastError();
    xmlDoc* document = nullptr;
    // xmlReadMemory takes an int length; a longer text is not parsed and takes the parse-failure
    // path.
    if (length <= static_cast<std::size_t>(INT_MAX)) {
        // No network, no entity substitution, no DTD loading; errors are
        // logged here, not printed by the library.
        document = xmlReadMemory(text.data(), static_cast<int>(length), nullptr, nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    }
    int line = 0;
    std::string message;
    if (!document) {
        LastXmlError(line, message);
        LogError("Cann't parse the XML, The error is at line[%d], the error message is [%s].", line, message.c_str());
        return;
    }
    xmlNode* root = xmlDocGetRootElement(document);
    if (!root) {
        LastXmlError(line, message);
        LogError("Cann't get root element from the XML, The error is at line[%d], the error message is [%s].", line,
                 message.c_str());
        xmlFreeDoc(document);
        return;
    }
    // The search starts at the root itself, so a matching root passes; `read` is always given the
    // root's children.
    XmlNode* cursor = root;
    if (!FindElement(rootName, cursor)) {
        LogError("The root element is mismatched with the XML.");
        xmlFreeDoc(document);
        return;
    }
    // The document is freed right after `read` returns, so no node handed to it may be kept.
    read(root->children);
    xmlFreeDoc(document);
}

} // namespace detail
} // namespace CapabilitySet

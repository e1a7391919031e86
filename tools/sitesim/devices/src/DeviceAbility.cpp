/*
 * Answers the capability requests of simulated devices. AnswerAbility first picks the document a
 * request asks for from the device description: the basic capability, the record ability for a
 * request whose RecordAbility root has version 2.0, or the fish-eye document of the channel named
 * in the request. It then applies the device's injected AbilityFault if the fault matches the
 * ability type. Finally it checks the document against the client's buffer size. Requests are
 * parsed with libxml2 with network access off and parser messages silenced. A request that fails
 * its type's check is a bad request before any fault is looked at.
 */
#include "DeviceAbility.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <memory>

namespace sitesim {
namespace detail {
namespace {

constexpr std::uint32_t kBasic = 1;
constexpr std::uint32_t kRecord = 17;
constexpr std::uint32_t kFishEye = 1792;
constexpr std::uint32_t kResultTooLargeCode = 1001;

struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentDeleter>;

// Requests come from the client: read as the console reads device documents,
// without network, entity substitution or DTD loading.
Document ParseRequest(const std::string& input)
{
    // xmlReadMemory takes an int length, so longer input is refused, as are empty input and input
    // with an embedded NUL.
    if (input.empty() || input.size() > static_cast<std::size_t>(INT_MAX) ||
        std::memchr(input.data(), '\0', input.size()))
        return nullptr;
    return Document(xmlReadMemory(input.data(), static_cast<int>(input.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

bool Named(const xmlNode* node, const char* name)
{
    // Null-safe, and matches element nodes only, so Named(nullptr, ...) is false.
    return node && node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Only the text children, no entity references.
std::string Text(const xmlNode* element)
{
    std::string text;
    // Text and CDATA are joined and comments skipped, so "1<!--x-->2" gives "12". An element or
    // entity reference child gives "".
    for (const xmlNode* child = element->children; child; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
            text += reinterpret_cast<const char*>(child->content);
        else if (child->type != XML_COMMENT_NODE)
            return std::string(); // anything else makes it no plain number
    }
    return text;
}

std::string OtherRootDocument(std::uint32_t abilityType, std::uint32_t channel)
{
    // For a fish-eye request, the document carries the requested channel under a FishEyeIPCAbility
    // root; any other type gets a DeviceCap document.
    if (abilityType == kFishEye)
        return "<FishEyeIPCAbility version=\"2.0\"><channelNO>" + std::to_string(channel) +
               "</channelNO></FishEyeIPCAbility>";
    return "<DeviceCap version=\"2.0\"><HardwareCapability><HardwareVersion>1</HardwareVersion>"
           "</HardwareCapability></DeviceCap>";
}

AbilityAnswer Make(AbilityAnswer::Outcome outcome, const char* text, std::string document = std::string())
{
    AbilityAnswer answer;
    answer.outcome = outcome;
    answer.text = text;
    answer.document = std::move(document);
    return answer;
}

AbilityAnswer TooSmall(std::uint32_t code)
{
    // Code 1001 becomes the "too large" outcome; any other code, such as 43, becomes "too small".
    return code == kResultTooLargeCode ? Make(AbilityAnswer::Outcome::TooLarge, "too large")
                                       : Make(AbilityAnswer::Outcome::TooSmall, "too small");
}

} // namespace

bool FishEyeRequestChannel(const std::string& input, std::uint32_t& channel)
{
    const Document document = ParseRequest(input);
    const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (!Named(root, "FishEyeIPCAbility"))
        return false;
    // Only direct children of the root are searched, and the first channelNO decides. A malformed
    // first channelNO fails even if a later one is valid.
    for (const xmlNode* child = root->children; child; child = child->next) {
        if (!Named(child, "channelNO"))
            continue;
        const std::string text = Text(child);
        // Up to 10 digits are allowed; "007" gives 7, but "4294967296" fits the length and is
        // refused by the check below. channel is written only on success.
        if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const unsigned long long value = std::stoull(text);
        if (value > 0xFFFFFFFFull)
            return false;
        channel = static_cast<std::uint32_t>(value);
        return true;
    }
    return false;
}

bool IsRecordAbilityRequest(const std::string& input)
{
    const Document document = ParseRequest(input);
    const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (!Named(root, "RecordAbility"))
        return false;
    xmlChar* version = xmlGetNoNsProp(root, reinterpret_cast<const xmlChar*>("version"));
    const bool ok = version && std::strcmp(reinterpret_cast<const char*>(version), "2.0") == 0;
    xmlFree(version);
    return ok;
}

AbilityAnswer AnswerAbility(const DeviceDescription& device, std::uint32_t abilityType, const std::string& input,
                            std::uint32_t bufferSize, const AbilityFault& fault)
{
    // The document the request asks for; empty when there is none.
    std::string document;
    std::uint32_t channel = 0;
    switch (abilityType) {
    case kBasic:
        document = device.basicCapability;
        break;
    case kRecord:
        // The request is validated before faults apply, so a malformed request is a bad request
        // even under a fault.
        if (!IsRecordAbilityRequest(input))
            return Make(AbilityAnswer::Outcome::BadRequest, "bad request");
        document = device.recordAbility;
        break;
    case kFishEye: {
        if (!FishEyeRequestChannel(input, channel))
            return Make(AbilityAnswer::Outcome::BadRequest, "bad request");
        // A channel with no fish-eye document leaves document empty, which ends as "not
        // supported".
        auto it = device.fishEyeAbilities.find(channel);
        if (it != device.fishEyeAbilities.end())
            document = it->second;
        break;
    }
    default:
        break;
    }

    // A fault whose abilityType is 0 applies to every request; otherwise it applies only to its
    // own type.
    const bool faulty = fault.kind != AbilityFault::Kind::None &&
                        (fault.abilityType == 0 || fault.abilityType == abilityType);
    std::chrono::milliseconds delay{0};
    if (faulty) {
        switch (fault.kind) {
        case AbilityFault::Kind::TooSmallBelow:
            // At or above minBufferSize, the normal size check below still decides.
            if (bufferSize < fault.minBufferSize)
                return TooSmall(fault.tooSmallCode);
            break;
        case AbilityFault::Kind::AlwaysTooSmall:
            return TooSmall(fault.tooSmallCode);
        case AbilityFault::Kind::NotSupported:
            return Make(AbilityAnswer::Outcome::NotSupported, "not supported");
        case AbilityFault::Kind::DropConnection:
            return Make(AbilityAnswer::Outcome::Drop, "dropped");
        case AbilityFault::Kind::NotXml:
            return Make(AbilityAnswer::Outcome::Ok, "not xml", "this is no document <<<");
        case AbilityFault::Kind::OtherRoot:
            return Make(AbilityAnswer::Outcome::Ok, "other root", OtherRootDocument(abilityType, channel));
        case AbilityFault::Kind::Delay:
            // Only the delay is taken here; the answer is still decided below, and the delay is
            // attached only to answers that reach the end.
            delay = fault.delay;
            break;
        case AbilityFault::Kind::IgnoreBufferSize:
        case AbilityFault::Kind::None:
            break;
        }
    }

    AbilityAnswer answer;
    // An unknown ability type or an empty document is "not supported", even with IgnoreBufferSize.
    if (document.empty())
        answer = Make(AbilityAnswer::Outcome::NotSupported, "not supported");
    else if (document.size() >= bufferSize && !(faulty && fault.kind == AbilityFault::Kind::IgnoreBufferSize))
        answer = Make(AbilityAnswer::Outcome::TooSmall, "too small");
    else
        answer = Make(AbilityAnswer::Outcome::Ok, "ok", std::move(document));
    answer.delay = delay;
    return answer;
}

} // namespace detail
} // namespace sitesim

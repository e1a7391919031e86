/*
 * Reads the plug-in list with libxml2 into application file names with their parameters, and
 * manager file names. Both constructors check the input's size, parse into a document that a
 * unique_ptr frees at scope end, and hand it to Walk, which fills the member vectors.
 * GetPluginLists then copies them out. Any rejected input leaves all three lists empty instead of
 * raising an error.
 */
#include "controller/Plugin/PluginListParser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace tessel {

namespace {

// Blank text dropped per document (not through the global default), and
// nothing fetched, loaded or expanded; libxml2 stays quiet on bad input.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Lets unique_ptr free the parsed document with xmlFreeDoc on every path, including Walk's early
// returns.
struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentDeleter>;

// Accepts a null name as a mismatch; the bytes are compared exactly, so case counts.
bool NameIs(const xmlChar* name, const char* expected)
{
    return name && std::strcmp(reinterpret_cast<const char*>(name), expected) == 0;
}

// The plain text of a node list; entity references are not followed.
std::string TextOf(const xmlNode* children)
{
    std::string text;
    // Joins every text and CDATA sibling, so a value split into several nodes comes back whole;
    // other node kinds are skipped.
    for (const xmlNode* node = children; node; node = node->next) {
        if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && node->content)
            text += reinterpret_cast<const char*>(node->content);
    }
    return text;
}

// The text of an element's first child; false when it has none or it holds
// no text.
bool FirstChildText(const xmlNode* element, std::string& text)
{
    // Only the first child is read: in <Plugin><!--c-->a.so</Plugin> the comment comes first, so
    // the entry yields nothing.
    const xmlNode* first = element->children;
    if (!first || (first->type != XML_TEXT_NODE && first->type != XML_CDATA_SECTION_NODE) || !first->content)
        return false;
    text = reinterpret_cast<const char*>(first->content);
    // Empty text counts as no text.
    return !text.empty();
}

} // namespace

CPluginListParser::CPluginListParser(const std::string& path)
{
    struct stat info {};
    // stat rejects missing files, directories and other non-regular files before libxml2 opens
    // anything; the limit is compared with the file's length in bytes.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<unsigned long long>(info.st_size) > kMaxFileBytes)
        return;
    // A failed parse gives null, and Walk checks for it.
    const Document document(xmlReadFile(path.c_str(), nullptr, kParseOptions));
    Walk(document.get());
}

CPluginListParser::CPluginListParser(const char* data, std::size_t size)
{
    // The limit also keeps the size within int for the cast below.
    if (!data || size > kMaxFileBytes)
        return;
    // "Plugin.xml" serves only as the base URL libxml2 records for the in-memory document.
    const Document document(xmlReadMemory(data, static_cast<int>(size), "Plugin.xml", nullptr, kParseOptions));
    Walk(document.get());
}

void CPluginListParser::Walk(void* pDocument)
{
    // The header declares void*, so files that include it need no libxml2 headers; the cast
    // restores the type.
    auto* document = static_cast<xmlDoc*>(pDocument);
    if (!document)
        return;
    const xmlNode* root = xmlDocGetRootElement(document);
    // Any other root element gives no entries at all.
    if (!root || !NameIs(root->name, "PluginList"))
        return;
    for (const xmlNode* node = root->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || !NameIs(node->name, "Plugin"))
            continue;
        // Attributes count by position, not by name.
        const xmlAttr* id = node->properties;
        // Example: <Plugin type="application" id="1"> is skipped because its first attribute is
        // type.
        if (!id || !NameIs(id->name, "id"))
            continue;
        const xmlAttr* type = id->next;
        if (!type || !NameIs(type->name, "type"))
            continue;
        const std::string typeText = TextOf(type->children);
        std::string fileName;
        if (!FirstChildText(node, fileName))
            continue;
        if (typeText == "application") {
            PluginAppParam param;
            const xmlAttr* drag = type->next;
            if (drag && NameIs(drag->name, "drag"))
                param.drag = TextOf(drag->children) != "0";
            // The two pushes stay together, so index i of both lists describes the same plug-in.
            m_vecAppNames.push_back(fileName);
            m_vecAppParams.push_back(param);
        } else if (typeText == "manager") {
            // Entries with any other type are dropped.
            m_vecManagerNames.push_back(fileName);
        }
    }
}

void CPluginListParser::GetPluginLists(std::vector<std::string>& appNames, std::vector<PluginAppParam>& appParams,
                                       std::vector<std::string>& managerNames) const
{
    appNames = m_vecAppNames;
    appParams = m_vecAppParams;
    managerNames = m_vecManagerNames;
}

} // namespace tessel

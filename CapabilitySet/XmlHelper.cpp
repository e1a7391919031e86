/*
 * Reads values out of libxml2 trees for the capability records. Elements are looked up among
 * siblings by exact name. Their text and attribute values are gathered from text and CDATA nodes,
 * and that text becomes numbers, comma lists or min/max/range records. The Read* functions take a
 * cursor or first child and fill the record's fields, setting its supported flag only when the
 * data they need is there, so fields may already be written while the flag stays false. Numbers go
 * through StringToNumber, which reads in the C locale, so results do not depend on the process
 * locale.
 */
#include "CapabilitySet/XmlHelper.h"

#include <libxml/tree.h>

#include <cstring>
#include <locale>
#include <sstream>

namespace CapabilitySet {
namespace {

// The six C whitespace characters, tested directly so the result never depends on a locale.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsElementNamed(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && node->name &&
           xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Text and CDATA of a node list and its descendants. Entity references stay
// unexpanded, so a document cannot make the reader multiply text.
void AppendText(const xmlNode* node, std::string& out)
{
    // Siblings are walked in a loop and elements are entered by recursion, so the recursion depth
    // follows the element nesting; comments, entity references and other node kinds add nothing.
    for (; node; node = node->next) {
        switch (node->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (node->content)
                out += reinterpret_cast<const char*>(node->content);
            break;
        case XML_ELEMENT_NODE:
            AppendText(node->children, out);
            break;
        default:
            break;
        }
    }
}

template <typename T>
T ReadNumber(const std::string& text)
{
    if (text.empty())
        return 0;
    std::istringstream stream(text);
    // The classic locale keeps the process's global locale from changing how digits are read;
    // "1,000" stops at the comma and gives 1.
    stream.imbue(std::locale::classic());
    T value = 0;
    stream >> value; // on failure the stream stores 0, on overflow the limit
    return value;
}

// A Min, Max or Default child read as a number when its text is not empty.
bool ReadBound(const char* name, XmlNode*& cursor, unsigned int& value)
{
    // A missing element returns false with the cursor unchanged, so the caller's next search
    // starts from the same place.
    if (!FindElement(name, cursor))
        return false;
    const std::string text = ElementText(cursor);
    // The cursor moves past the element even when its text is empty, so the next bound is searched
    // after it.
    cursor = cursor->next;
    if (text.empty())
        return false;
    // Written only for non-empty text; "  7" gives 7 because leading blanks are skipped.
    value = StringToNumber<unsigned int>(text);
    return true;
}

} // namespace

bool FindElement(const char* name, XmlNode*& cursor)
{
    // A null cursor finds nothing; the cursor node itself can be the match.
    for (XmlNode* node = cursor; node; node = node->next) {
        if (IsElementNamed(node, name)) {
            cursor = node;
            return true;
        }
    }
    return false;
}

std::string ElementText(const XmlNode* element)
{
    std::string text;
    if (element)
        AppendText(element->children, text);
    return text;
}

bool ElementAttribute(const XmlNode* element, const char* name, std::string& value)
{
    if (!element || element->type != XML_ELEMENT_NODE)
        return false;
    // The value is cleared only once the attribute is found, so a miss leaves the caller's string
    // as it was.
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (attribute->name && xmlStrcmp(attribute->name, reinterpret_cast<const xmlChar*>(name)) == 0) {
            value.clear();
            // An attribute's value sits in its child text nodes and is gathered the same way as
            // element text.
            AppendText(attribute->children, value);
            return true;
        }
    }
    return false;
}

unsigned int ReadNodeUInt(const XmlNode* element)
{
    return StringToNumber<unsigned int>(ElementText(element));
}

int ReadNodeInt(const XmlNode* element)
{
    return StringToNumber<int>(ElementText(element));
}

bool ReadNodeBool(const XmlNode* element)
{
    // Only the number 1 counts: "1", " 1" and "1abc" give true, while "true", "2" and "" give
    // false.
    return StringToNumber<int>(ElementText(element)) == 1;
}

std::string XmlCharToString(const unsigned char* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

void ReadOptElement(const XmlNode* element, OptElement<int>& value)
{
    std::string text;
    if (!ElementAttribute(element, "opt", text))
        return;
    // An attribute that is present but empty clears `opt` and leaves `supported` as it was; the
    // flag is only ever raised here.
    SplitIntList(text, value.opt);
    if (!value.opt.empty())
        value.supported = true;
}

void ReadOptElement(const XmlNode* element, OptElement<std::string>& value)
{
    std::string text;
    if (!ElementAttribute(element, "opt", text))
        return;
    // Each piece keeps its first token only: " x y,z" gives "x" and "z".
    SplitString(value.opt, text, ',');
    if (!value.opt.empty())
        value.supported = true;
}

void ReadMinMaxAttributes(const XmlNode* element, MinMaxElement& value)
{
    std::string text;
    bool hasMin = false;
    bool hasMax = false;
    if (ElementAttribute(element, "min", text) && !text.empty()) {
        value.min = StringToNumber<unsigned int>(text);
        hasMin = true;
    }
    if (ElementAttribute(element, "max", text) && !text.empty()) {
        value.max = StringToNumber<unsigned int>(text);
        hasMax = true;
    }
    // Both attributes must hold text. One alone still writes its field, but the record stays
    // unsupported. ElementAttribute clears the reused `text` on each find.
    if (hasMin && hasMax)
        value.supported = true;
}

void ReadMinMaxElements(XmlNode* firstChild, MinMaxElement& value)
{
    XmlNode* cursor = firstChild;
    // Max is searched from where Min left the cursor, and Default from past Max. For
    // <Min>5</Min><Max>10</Max> min is 5, max is 10 and the record is supported. A Max placed
    // before Min is never found.
    const bool hasMin = ReadBound("Min", cursor, value.min);
    const bool hasMax = ReadBound("Max", cursor, value.max);
    if (!hasMin || !hasMax)
        return;
    // Default is optional; without it `hasDefault` and `defaultValue` keep their earlier values.
    if (ReadBound("Default", cursor, value.defaultValue))
        value.hasDefault = true;
    value.supported = true;
}

void ReadRangeList(XmlNode* firstChild, RangeListElement& value)
{
    XmlNode* cursor = firstChild;
    if (!FindElement("Range", cursor))
        return;
    // Range text "1,2,3" gives {1,2,3}; "" or "," gives an empty list and stops here with the
    // record unsupported.
    SplitIntList(ElementText(cursor), value.range);
    if (value.range.empty())
        return;
    // Default is looked for only after the Range element.
    cursor = cursor->next;
    if (ReadBound("Default", cursor, value.defaultValue))
        value.hasDefault = true;
    value.supported = true;
}

void SplitIntList(const std::string& text, std::vector<int>& list)
{
    list.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Trace of "1,,3": the comma at 1 gives "1", the one at 2 gives an empty piece that is
        // skipped, and the rest gives "3", so the list is {1,3}; "" gives an empty list.
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!piece.empty())
            list.push_back(StringToNumber<int>(piece));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

void SplitString(std::vector<std::string>& list, const std::string& text, char separator)
{
    list.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        const std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!piece.empty())
            list.push_back(FirstToken(piece));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
}

std::string FirstToken(const std::string& text)
{
    std::size_t begin = 0;
    // "  ab cd" gives "ab"; an all-blank text gives "".
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    std::size_t end = begin;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    return text.substr(begin, end - begin);
}

template <>
unsigned int StringToNumber<unsigned int>(const std::string& text)
{
    return ReadNumber<unsigned int>(text);
}

template <>
int StringToNumber<int>(const std::string& text)
{
    return ReadNumber<int>(text);
}

template <>
std::string NumberToString<unsigned int>(unsigned int value)
{
    // std::to_string prints plain decimal digits with no grouping.
    return std::to_string(value);
}

} // namespace CapabilitySet

/*
 * Implements the row reader. Each row method finds its element from the shared cursor, reads it
 * with the XmlHelper readers, raises the record's supported flag as its kind allows and moves the
 * cursor past the element. Searches only go forward, so rows must be read in the order their
 * elements appear. A missing row leaves the cursor where it was, and the flag is only ever set,
 * never cleared.
 */
#include "CapabilitySet/private/RowReader.h"

#include <libxml/tree.h>

namespace CapabilitySet {
namespace detail {

// Null-safe, so ReadEntries can step without its own check.
XmlNode* NextSibling(XmlNode* node)
{
    return node ? node->next : nullptr;
}

bool IsElementNamed(const XmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && node->name &&
           xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

XmlNode* CRowReader::FirstChild(XmlNode* element)
{
    return element ? element->children : nullptr;
}

XmlNode* CRowReader::Find(const char* name)
{
    // A copy is searched so that a miss leaves m_cursor unchanged.
    XmlNode* cursor = m_cursor;
    return FindElement(name, cursor) ? cursor : nullptr;
}

void CRowReader::Pass(XmlNode* element)
{
    // Needs a non-null element; the next search starts after it, so a later element of the same
    // name is left for a later row.
    m_cursor = element->next;
}

void CRowReader::UInt(const char* name, unsigned int& field)
{
    if (XmlNode* element = Find(name)) {
        field = ReadNodeUInt(element);
        // Presence alone marks the record supported, even when empty text reads as 0.
        m_supported = true;
        Pass(element);
    }
}

void CRowReader::Int(const char* name, int& field)
{
    if (XmlNode* element = Find(name)) {
        field = ReadNodeInt(element);
        m_supported = true;
        Pass(element);
    }
}

void CRowReader::Flag1(const char* name, bool& field)
{
    if (XmlNode* element = Find(name)) {
        field = ReadNodeBool(element);
        m_supported = true;
        Pass(element);
    }
}

void CRowReader::FlagTrue(const char* name, bool& field)
{
    if (XmlNode* element = Find(name)) {
        // Compared whole: " true" or "True" give false.
        field = ElementText(element) == "true";
        m_supported = true;
        Pass(element);
    }
}

void CRowReader::Text(const char* name, std::string& field)
{
    if (XmlNode* element = Find(name)) {
        field = ElementText(element);
        m_supported = true;
        Pass(element);
    }
}

void CRowReader::IntList(const char* name, std::vector<int>& field)
{
    if (XmlNode* element = Find(name)) {
        SplitIntList(ElementText(element), field);
        // Unlike the scalar rows, only a non-empty list marks the record; the cursor passes the
        // element either way.
        if (!field.empty())
            m_supported = true;
        Pass(element);
    }
}

void CRowReader::OptStrings(const char* name, OptElement<std::string>& field)
{
    if (XmlNode* element = Find(name)) {
        ReadOptElement(element, field);
        if (field.supported)
            m_supported = true;
        Pass(element);
    }
}

void CRowReader::OptInts(const char* name, OptElement<int>& field)
{
    if (XmlNode* element = Find(name)) {
        ReadOptElement(element, field);
        if (field.supported)
            m_supported = true;
        Pass(element);
    }
}

void CRowReader::AttributeRange(const char* name, MinMaxElement& field)
{
    if (XmlNode* element = Find(name)) {
        ReadMinMaxAttributes(element, field);
        if (field.supported)
            m_supported = true;
        Pass(element);
    }
}

void CRowReader::ChildRange(const char* name, MinMaxElement& field)
{
    if (XmlNode* element = Find(name)) {
        // Reads the Min, Max and Default child elements, not attributes.
        ReadMinMaxElements(FirstChild(element), field);
        if (field.supported)
            m_supported = true;
        Pass(element);
    }
}

void CRowReader::RangeList(const char* name, RangeListElement& field)
{
    if (XmlNode* element = Find(name)) {
        ReadRangeList(FirstChild(element), field);
        if (field.supported)
            m_supported = true;
        Pass(element);
    }
}

} // namespace detail
} // namespace CapabilitySet

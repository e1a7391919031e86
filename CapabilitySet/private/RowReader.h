#pragma once

// Reads the rows of one capability record in table order: each row looks its
// element up from the cursor and, when found, reads it by its kind and moves
// the cursor past it. Rows mark the record supported as their kind says.

#include "CapabilitySet/CapabilityElement.h"
#include "CapabilitySet/XmlHelper.h"

#include <string>
#include <vector>

namespace CapabilitySet {
namespace detail {

XmlNode* NextSibling(XmlNode* node);
bool IsElementNamed(const XmlNode* node, const char* name);

class CRowReader {
public:
    // Reads from `firstChild` on; `supported` is the record's flag.
    CRowReader(XmlNode* firstChild, bool& supported) : m_cursor(firstChild), m_supported(supported) {}

    void UInt(const char* name, unsigned int& field);
    void Int(const char* name, int& field);
    void Flag1(const char* name, bool& field);    // the number 1
    void FlagTrue(const char* name, bool& field); // exactly "true"
    void Text(const char* name, std::string& field);
    void IntList(const char* name, std::vector<int>& field);
    void OptStrings(const char* name, OptElement<std::string>& field);
    void OptInts(const char* name, OptElement<int>& field);
    void AttributeRange(const char* name, MinMaxElement& field);
    void ChildRange(const char* name, MinMaxElement& field);
    void RangeList(const char* name, RangeListElement& field);

    // A sub-record read from the group element's first child by `read`,
    // which returns the sub-record's own `supported`.
    template <typename Read>
    void Group(const char* name, Read read)
    {
        XmlNode* element = Find(name);
        if (!element)
            return;
        if (read(FirstChild(element)))
            m_supported = true;
        Pass(element);
    }

    // Sets the record's flag (for rows the caller reads itself).
    void MarkSupported() { m_supported = true; }
    XmlNode*& Cursor() { return m_cursor; }

    // The element named `name` from the cursor on, or null (cursor kept).
    XmlNode* Find(const char* name);
    // Moves the cursor past a found element.
    void Pass(XmlNode* element);
    static XmlNode* FirstChild(XmlNode* element);

private:
    XmlNode* m_cursor;
    bool& m_supported;
};

// Every element named `name` from `start` on, in document order; entries
// without any child node are skipped; `read` takes the entry's first child
// and appends. Returns how many were handed to `read`.
template <typename Read>
int ReadEntries(XmlNode* start, const char* name, Read read)
{
    int count = 0;
    for (XmlNode* node = start; node; node = NextSibling(node)) {
        if (!IsElementNamed(node, name))
            continue;
        if (XmlNode* child = CRowReader::FirstChild(node)) {
            read(child);
            ++count;
        }
    }
    return count;
}

} // namespace detail
} // namespace CapabilitySet

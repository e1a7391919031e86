#pragma once

// Readers of the capability documents' elements and the text helpers they
// use. A cursor is a node of the parsed document, or null.

#include "CapabilitySet/CapabilityElement.h"

#include <string>
#include <vector>

struct _xmlNode;

namespace CapabilitySet {

using XmlNode = struct _xmlNode;

// Looks from `cursor` through its following siblings for the first element
// named `name` (exact, case-sensitive). Found: the cursor moves to it and the
// result is true; otherwise the cursor stays where it was.
bool FindElement(const char* name, XmlNode*& cursor);

// The text of all the element's descendants, concatenated. References to
// entities the document declares itself are not expanded: documents come
// from devices.
std::string ElementText(const XmlNode* element);

// The value of the element's attribute `name`; false when it has none.
bool ElementAttribute(const XmlNode* element, const char* name, std::string& value);

// The element's text through StringToNumber.
unsigned int ReadNodeUInt(const XmlNode* element);
int ReadNodeInt(const XmlNode* element);
// True when the text reads as the number 1.
bool ReadNodeBool(const XmlNode* element);

// A copy of a NUL-terminated library string; empty for null.
std::string XmlCharToString(const unsigned char* text);

// The element's "opt" attribute split at commas; nothing changes when the
// attribute is missing.
void ReadOptElement(const XmlNode* element, OptElement<int>& value);
void ReadOptElement(const XmlNode* element, OptElement<std::string>& value);

// "min" and "max" attributes of the element; supported when both were read.
void ReadMinMaxAttributes(const XmlNode* element, MinMaxElement& value);
// Min, Max and then Default elements from `firstChild` on.
void ReadMinMaxElements(XmlNode* firstChild, MinMaxElement& value);
// A Range element from `firstChild` on, then Default after it.
void ReadRangeList(XmlNode* firstChild, RangeListElement& value);

// Cuts at commas; every non-empty piece as a number, in order.
void SplitIntList(const std::string& text, std::vector<int>& list);
// Cuts at `separator`; the first token of every non-empty piece, in order
// (a piece of blanks only gives an empty string).
void SplitString(std::vector<std::string>& list, const std::string& text, char separator);
// The first run of non-blank characters.
std::string FirstToken(const std::string& text);

// Formatted stream input in the C locale: leading blanks skipped, reading
// stops at the first character that does not belong to the number. An empty
// text or one without a number gives 0; out of range gives the type's
// limit, as stream input does.
template <typename T>
T StringToNumber(const std::string& text);
template <>
unsigned int StringToNumber<unsigned int>(const std::string& text);
template <>
int StringToNumber<int>(const std::string& text);

template <typename T>
std::string NumberToString(T value);
template <>
std::string NumberToString<unsigned int>(unsigned int value);

} // namespace CapabilitySet

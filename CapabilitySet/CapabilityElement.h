#pragma once

// The generic values of the capability documents. Every capability record
// starts with `supported`: true as soon as any of its values was read from
// the device's document.

#include <string>
#include <vector>

namespace CapabilitySet {

// The options of an element's "opt" attribute (T is int or std::string).
template <typename T>
struct OptElement {
    bool supported = false;
    std::vector<T> opt;

    bool IsSupported() const { return supported; }
};

// A range read from "min"/"max" attributes or from Min, Max and Default
// child elements.
struct MinMaxElement {
    bool supported = false;
    unsigned int min = 0;
    unsigned int max = 0;
    bool hasDefault = false;
    unsigned int defaultValue = 0;

    bool IsSupported() const { return supported; }
};

// A comma-separated Range element with an optional Default after it.
struct RangeListElement {
    bool supported = false;
    std::vector<int> range;
    bool hasDefault = false;
    unsigned int defaultValue = 0;

    bool IsSupported() const { return supported; }
};

} // namespace CapabilitySet

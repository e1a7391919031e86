#pragma once

#include <functional>
#include <string>
#include <vector>

// Shared between the test plug-ins and the tests (one instance per process):
// what the plug-ins were handed and did, and the site walks they offer.
namespace lwtest {

struct SiteWalk {
    bool ok = false;
    std::vector<int> areaIds;   // root areas
    std::vector<int> cameraIds; // cameras of the root areas
    std::vector<int> smsIds;
    std::vector<int> storageIds;
    std::vector<int> eventServerIds;
    std::vector<int> nvrIds;
    std::vector<int> cvrIds;
};

// One line per call, "<plug-in> <operation>[ <argument>]".
void JournalAdd(const std::string& line);
std::vector<std::string> JournalTake();

// A plug-in registers its walk at Initialize; the test runs it by name.
void JournalSetWalker(const std::string& plugin, std::function<SiteWalk()> walker);
SiteWalk JournalWalk(const std::string& plugin);
void JournalClearWalkers();

} // namespace lwtest

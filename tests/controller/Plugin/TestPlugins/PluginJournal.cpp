/*
 * Keeps one process-wide journal behind a single mutex: a list of lines that plug-ins append and
 * tests take in one batch, and a map from plug-in name to the walk function it registered. A walk
 * is copied out under the lock and run only after the lock is released, so a walker that calls
 * back into the journal does not lock the non-recursive mutex twice.
 */
#include "PluginJournal.h"

#include <map>
#include <mutex>
#include <utility>

namespace lwtest {

namespace {

struct Journal {
    std::mutex lock;
    std::vector<std::string> lines;
    std::map<std::string, std::function<SiteWalk()>> walkers;
};

Journal& TheJournal()
{
    static Journal journal;
    return journal;
}

} // namespace

void JournalAdd(const std::string& line)
{
    std::lock_guard<std::mutex> guard(TheJournal().lock);
    TheJournal().lines.push_back(line);
}

std::vector<std::string> JournalTake()
{
    std::lock_guard<std::mutex> guard(TheJournal().lock);
    // The stored list is left empty, so each take returns only the lines added since the previous
    // take.
    return std::exchange(TheJournal().lines, {});
}

void JournalSetWalker(const std::string& plugin, std::function<SiteWalk()> walker)
{
    std::lock_guard<std::mutex> guard(TheJournal().lock);
    // An empty function erases the entry, which is how Uninitialize withdraws a plug-in's walk; a
    // non-empty one replaces any earlier walker of that name.
    if (walker)
        TheJournal().walkers[plugin] = std::move(walker);
    else
        TheJournal().walkers.erase(plugin);
}

SiteWalk JournalWalk(const std::string& plugin)
{
    std::function<SiteWalk()> walker;
    {
        std::lock_guard<std::mutex> guard(TheJournal().lock);
        const auto it = TheJournal().walkers.find(plugin);
        // An unknown name gives a default SiteWalk, whose ok is false and whose id lists are
        // empty.
        if (it == TheJournal().walkers.end())
            return {};
        walker = it->second;
    }
    return walker();
}

void JournalClearWalkers()
{
    std::lock_guard<std::mutex> guard(TheJournal().lock);
    TheJournal().walkers.clear();
}

} // namespace lwtest

#pragma once

#include <Mediafen/Mediafen.h>

#include <functional>
#include <memory>

namespace Mediafen {
namespace engine {

// Runs jobs one after the other on a thread of its own (searches, tag and
// lock requests: they wait on peers). Stop (and the destructor) returns at
// once: a job in progress finishes on its own and what it captured keeps it
// safe; jobs not started are dropped.
class MEDIAFEN_API CJobRunner {
public:
    CJobRunner();
    ~CJobRunner();

    CJobRunner(const CJobRunner&) = delete;
    CJobRunner& operator=(const CJobRunner&) = delete;

    void Post(std::function<void()> job);
    void Stop();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace engine
} // namespace Mediafen

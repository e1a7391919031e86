#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>

namespace sitesim {

// Holds a peer's answers until the test lets them go, so that a test shows
// what the console did while an answer was on its way by the order of
// events rather than by a share of a delay. Open until Close(). A held
// answer goes at the latest after the hold's limit, so a console that waits
// for it on the thread the test needs ends too; that counts as an overrun.
class CAnswerHold {
public:
    explicit CAnswerHold(std::chrono::milliseconds limit = std::chrono::seconds(30)) : m_limit(limit) {}

    CAnswerHold(const CAnswerHold&) = delete;
    CAnswerHold& operator=(const CAnswerHold&) = delete;

    // Answers from now on wait.
    void Close()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_closed = true;
    }
    // Lets the held answers go, and every later one.
    void Open()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_closed = false;
        }
        m_changed.notify_all();
    }
    // Answers held now.
    int Held() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return static_cast<int>(m_held.size());
    }
    // Held answers whose asker gave up waiting for them meanwhile (hung
    // up); an asker the peer cannot watch never counts.
    int Abandoned() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        int abandoned = 0;
        for (const std::function<bool()>& asking : m_held)
            abandoned += asking && !asking() ? 1 : 0;
        return abandoned;
    }
    // Whether an answer went by the limit instead of Open().
    bool Overran() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_overran;
    }

    // The peer, before it answers: returns true when the hold is open (at
    // once while it is), or its limit passed; false as soon as `running`
    // (polled) answers false. `asking` tells whether the asker still waits.
    bool Pass(std::function<bool()> asking = nullptr, const std::function<bool()>& running = nullptr)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        if (!m_closed)
            return true;
        const auto entry = m_held.insert(m_held.end(), std::move(asking));
        const auto until = std::chrono::steady_clock::now() + m_limit;
        bool go = true;
        while (m_closed) {
            if (running && !running()) {
                go = false;
                break;
            }
            if (std::chrono::steady_clock::now() >= until) {
                m_overran = true;
                break;
            }
            m_changed.wait_for(guard, kPoll);
        }
        m_held.erase(entry);
        return go;
    }

private:
    static constexpr std::chrono::milliseconds kPoll{20};

    const std::chrono::milliseconds m_limit;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_closed = false;
    bool m_overran = false;
    std::list<std::function<bool()>> m_held;
};

} // namespace sitesim

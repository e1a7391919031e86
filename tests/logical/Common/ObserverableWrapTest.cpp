/*
 * Tests CObserverableWrap through Owner, whose Notify sends one Param value to every registered
 * IObserver. Each Observer appends "<name><value>" to a shared log under a static mutex and then
 * runs an optional action. These actions let a case change the list from inside a notification, or
 * hold a notification open on another thread through BlockedNotification. AssertRecorder collects
 * assertion texts so that a case can check which reports fired. The cases cover null and unknown
 * observers, changes made from inside a notification, waiting and deferred removal across threads,
 * and an observer that throws.
 */
#include "logical/Common/ObserverableWrap.h"

#include "AssertRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Param {
    int value = 0;
};

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNotify(const Param& param) = 0;
};

class Owner : public ParkingLot::CObserverableWrap<Owner, IObserver> {
public:
    // Passes IObserver::OnNotify and a Param built from value to NotifyObservers, so a test can
    // start a notification with a single int.
    void Notify(int value) { NotifyObservers(&IObserver::OnNotify, Param{value}); }
};

// Logs "<name><value>" for each call, then runs its action.
class Observer : public IObserver {
public:
    // The log is held by reference, so every test declares its log before its observers so that
    // the log outlives them.
    Observer(std::string name, std::vector<std::string>& log) : name(std::move(name)), m_log(log) {}
    void OnNotify(const Param& param) override
    {
        {
            // The mutex is static because a BlockedNotification thread and the test thread can
            // append to the same log; the lock is released before the action runs, so an action
            // that blocks never holds it.
            std::lock_guard<std::mutex> guard(s_logLock);
            m_log.push_back(name + std::to_string(param.value));
        }
        // An observer with no action only logs.
        if (action)
            action();
    }

    std::string name;
    std::function<void()> action;
    static std::mutex s_logLock;

private:
    std::vector<std::string>& m_log;
};
std::mutex Observer::s_logLock;

// Null is refused by all three calls, while removing an observer that was never added still
// answers true; only "a" is then notified.
TEST(ObserverableWrapTest, NullAndUnknownObservers)
{
    Owner owner;
    std::vector<std::string> log;
    Observer a("a", log);
    Observer never("never", log);
    EXPECT_FALSE(owner.AddObserver(nullptr));
    EXPECT_FALSE(owner.RemoveObserver(nullptr));
    EXPECT_FALSE(owner.RemoveObserverAndWait(nullptr));
    EXPECT_TRUE(owner.AddObserver(&a));
    EXPECT_TRUE(owner.RemoveObserver(&never));
    EXPECT_TRUE(owner.RemoveObserverAndWait(&never));
    owner.Notify(1);
    EXPECT_EQ(log, std::vector<std::string>{"a1"});
}

// Changes of the list made by observers from inside a notification.
struct InNotificationCase {
    const char* name;
    // Observers a, b, c are registered in this order; the setup gives some
    // of them actions.
    std::function<void(Owner&, std::map<std::string, Observer*>&)> setup;
    // The calls of both notifications in the order they were logged, for example "a1", "b1", "c1",
    // "b2", "c2" when a drops out after its first call.
    std::vector<std::string> expectedCalls; // two notifications, 1 then 2
    // Assertion texts in the order they were raised during the two notifications.
    std::vector<std::string> expectedAsserts;
};

TEST(ObserverableWrapTest, ChangesFromInsideANotification)
{
    const std::vector<InNotificationCase> cases = {
        {"an observer removes itself",
         [](Owner& o, std::map<std::string, Observer*>& obs) {
             Observer* a = obs["a"];
             // a is logged as "a1" before its action removes it, so only b and c hear notification
             // 2.
             a->action = [&o, a] { o.RemoveObserver(a); };
         },
         {"a1", "b1", "c1", "b2", "c2"},
         {}},
        {"an earlier observer removes a later one, which is skipped",
         [](Owner& o, std::map<std::string, Observer*>& obs) {
             Observer* b = obs["b"];
             // During pass 1, a removes b before b's turn, so b is skipped; in pass 2 a's action
             // removes b again, and b is no longer in the list.
             obs["a"]->action = [&o, b] { o.RemoveObserver(b); };
         },
         {"a1", "c1", "a2", "c2"},
         {}},
        {"a later observer removes an earlier one",
         [](Owner& o, std::map<std::string, Observer*>& obs) {
             Observer* a = obs["a"];
             // c removes a after "a1" has already been logged, so only pass 2 loses a.
             obs["c"]->action = [&o, a] { o.RemoveObserver(a); };
         },
         {"a1", "b1", "c1", "b2", "c2"},
         {}},
        {"a waiting removal of itself does not hang",
         [](Owner& o, std::map<std::string, Observer*>& obs) {
             Observer* b = obs["b"];
             // b asks to wait for its own removal from inside its own call; the assertion fires
             // once and the call returns instead of hanging, b is still removed, and pass 2 never
             // reaches b, so no second report follows.
             b->action = [&o, b] { o.RemoveObserverAndWait(b); };
         },
         {"a1", "b1", "c1", "a2", "c2"},
         {"!IsNotifyingOnThisThread()"}},
        {"adding from inside is refused, not a deadlock",
         [](Owner& o, std::map<std::string, Observer*>& obs) {
             Observer* c = obs["c"];
             // Each pass, a tries to add c again; both attempts are refused with a report, and c,
             // already registered, is still called once per pass.
             obs["a"]->action = [&o, c] { EXPECT_FALSE(o.AddObserver(c)); };
         },
         {"a1", "b1", "c1", "a2", "b2", "c2"},
         {"!IsNotifyingOnThisThread()", "!IsNotifyingOnThisThread()"}},
    };
    for (const InNotificationCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        // Fresh observers and log for each case, so actions installed by one case's setup never
        // reach the next case.
        Observer a("a", log), b("b", log), cc("c", log);
        std::map<std::string, Observer*> observers{{"a", &a}, {"b", &b}, {"c", &cc}};
        Owner owner;
        for (Observer* o : {&a, &b, &cc})
            ASSERT_TRUE(owner.AddObserver(o));
        c.setup(owner, observers);
        // Created after registration and setup, so only reports raised by the two notifications
        // are counted.
        AssertRecorder asserts;
        owner.Notify(1);
        owner.Notify(2);
        EXPECT_EQ(log, c.expectedCalls);
        EXPECT_EQ(asserts.Texts(), c.expectedAsserts);
    }
}

// A notification on another thread that holds `blocker` inside its call
// until released.
class BlockedNotification {
public:
    // Installs the blocking action before starting the thread, then waits on m_inside, so when the
    // constructor returns the other thread is inside blocker's OnNotify with Notify(1) still
    // running.
    BlockedNotification(Owner& owner, Observer& blocker)
    {
        // A shared_future is used because the lambda is stored in a std::function and must be
        // copyable, which a plain future is not.
        std::shared_future<void> release = m_release.get_future().share();
        blocker.action = [this, release] {
            // A promise can be set only once, so blocker's action must be cleared before blocker
            // is notified again, as both tests do after releasing.
            m_inside.set_value();
            release.wait();
        };
        m_thread = std::thread([&owner] { owner.Notify(1); });
        m_inside.get_future().wait();
    }
    ~BlockedNotification() { Release(); }
    // The joinable check makes Release safe to call twice: after an explicit Release, the
    // destructor finds the thread joined and does not set m_release again.
    void Release()
    {
        if (m_thread.joinable()) {
            m_release.set_value();
            m_thread.join();
        }
    }

private:
    std::promise<void> m_inside;
    std::promise<void> m_release;
    std::thread m_thread;
};

// target stays registered while another thread's Notify(1) is held inside blocker, so a waiting
// removal of target must not return until that notification ends.
TEST(ObserverableWrapTest, WaitingRemovalWaitsForARunningNotification)
{
    Owner owner;
    std::vector<std::string> log;
    Observer blocker("blocker", log), target("target", log);
    owner.AddObserver(&blocker);
    owner.AddObserver(&target);

    BlockedNotification running(owner, blocker);
    std::atomic<bool> removed{false};
    std::thread remover([&] {
        owner.RemoveObserverAndWait(&target);
        removed = true;
    });
    // The pause gives the remover time to return early if it were going to; the check can catch an
    // early return but cannot prove that the remover is waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(removed) << "returned while the notification was still running";
    running.Release();
    remover.join();
    EXPECT_TRUE(removed);

    // Cleared so that Notify(2) does not set the spent promise again; the expected log shows that
    // the held pass still reached target, while pass 2 no longer does.
    blocker.action = nullptr;
    owner.Notify(2);
    EXPECT_EQ(log, (std::vector<std::string>{"blocker1", "target1", "blocker2"}));
}

TEST(ObserverableWrapTest, RemovalFromAnotherThreadIsDeferredToTheRunningNotification)
{
    Owner owner;
    std::vector<std::string> log;
    Observer blocker("blocker", log), target("target", log);
    owner.AddObserver(&blocker);
    owner.AddObserver(&target);

    {
        // The block ends with the destructor releasing and joining the thread, so Notify(1) has
        // finished before Notify(2) starts.
        BlockedNotification running(owner, blocker);
        // Returns at once although the list is busy.
        EXPECT_TRUE(owner.RemoveObserver(&target));
    }
    blocker.action = nullptr;
    owner.Notify(2);
    // The running notification skipped it; the next one no longer has it.
    EXPECT_EQ(log, (std::vector<std::string>{"blocker1", "blocker2"}));
}

} // namespace

// An observer that throws must not leave the list marked busy: later
// notifications, additions and deferred removals still work.
TEST(ObserverableWrapTest, ThrowingObserverLeavesTheListUsable)
{
    // Covers the whole test, which expects no report at all.
    AssertRecorder asserts;
    Owner owner;
    std::vector<std::string> log;
    Observer thrower("t", log);
    Observer b("b", log);
    Observer late("late", log);
    bool throwNow = true;
    // The removal of b is made while the list is busy, and the throw then leaves Notify(1) before
    // b's turn, so the log gets only "t1" from pass 1.
    thrower.action = [&] {
        owner.RemoveObserver(&b); // deferred: the list is busy
        if (throwNow)
            throw std::runtime_error("observer failed");
    };
    ASSERT_TRUE(owner.AddObserver(&thrower));
    ASSERT_TRUE(owner.AddObserver(&b));

    EXPECT_THROW(owner.Notify(1), std::runtime_error);
    throwNow = false;
    thrower.action = nullptr;

    // Adding succeeds only if the list is no longer marked as notifying; otherwise it would be
    // refused with a report, as in the in-notification case.
    EXPECT_TRUE(owner.AddObserver(&late));
    owner.Notify(2);
    // b's deferred removal ran on the throwing pass's exit.
    EXPECT_EQ(log, (std::vector<std::string>{"t1", "t2", "late2"}));
    EXPECT_TRUE(asserts.Texts().empty());
}

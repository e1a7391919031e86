/*
 * Exercises CManagerTemplate through Registry, a string-keyed registry of shared Item pointers. A
 * table of edge cases runs one operation at a time on a fresh registry and checks three things:
 * the operation's answer, the assertion texts reported through Plinth's hook, and the keys left
 * behind. Further tests check that Clear drops only the registry's own references and that
 * destroying a non-empty registry asserts. They also check that the singleton form gives one
 * instance across threads, and that readers see consistent items while writers change disjoint
 * keys.
 */
#include "logical/public/pattern/ManagerTemplate.h"

#include <Plinth/Assert.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using ParkingLot::CManagerTemplate;
using ParkingLot::CThreadSafe;
using ParkingLot::EmptyType;

// Replaces Plinth's assert report hook for its own lifetime, keeping each reported expression text
// and restoring the previous hook on destruction; the lock guards the texts against reports from
// other threads.
class AssertRecorder {
public:
    AssertRecorder()
    {
        m_previous = Plinth::AssertEx::SetReportHook([this](const char* expr, const char*, int) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_texts.push_back(expr);
        });
    }
    ~AssertRecorder() { Plinth::AssertEx::SetReportHook(m_previous); }
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_texts;
    }

private:
    Plinth::AssertEx::ReportHook m_previous;
    std::mutex m_lock;
    std::vector<std::string> m_texts;
};

// Its static alive count rises and falls with construction and destruction, so a test can tell
// when the last reference to an item was dropped.
struct Item {
    explicit Item(std::string id, int value = 0) : id(std::move(id)), value(value) { ++alive; }
    ~Item() { --alive; }
    std::string GetId() const { return id; }
    bool HasValue(int v) const { return value == v; }

    std::string id;
    int value;
    static std::atomic<int> alive;
};
std::atomic<int> Item::alive{0};

using ItemPtr = std::shared_ptr<Item>;

// The fifth template argument is the kMaxCount checked on Leaky below.
class Registry : public CManagerTemplate<std::string, Item, Registry, CThreadSafe, -1, EmptyType> {
public:
    // Emptied here because the base reports m_mapData.empty() through an assertion when destroyed
    // with items, as the Leaky test shows.
    ~Registry() override { Clear(); }
    // After an Add of an existing key this holds 3.
    int LastError() const { return m_nLastError; }
    // True when no thread holds the registry's lock.
    bool LockFree()
    {
        // An exclusive try-lock on the base's shared mutex fails while any thread holds it, shared
        // or exclusive, so success means the registry was unlocked at that moment.
        std::unique_lock<std::shared_mutex> lock(m_mutex, std::try_to_lock);
        return lock.owns_lock();
    }
};

ItemPtr MakeItem(const std::string& id, int value = 0) { return std::make_shared<Item>(id, value); }

// Keys come in GetAll's order, which the expected lists give sorted by key.
std::vector<std::string> Keys(const Registry& registry)
{
    Registry::ItemVector items;
    registry.GetAll(items);
    std::vector<std::string> keys;
    for (const ItemPtr& item : items)
        keys.push_back(item->id);
    return keys;
}

// One row per edge case: registry content before, the operation, its answer,
// the assertions it reports and the content after.
struct EdgeCase {
    const char* name;
    std::vector<std::string> before;
    std::function<bool(Registry&)> operation;
    bool expected;
    std::vector<std::string> asserts;
    std::vector<std::string> after;
};

TEST(ManagerTemplateTest, EdgeCases)
{
    // No operation stores this pointer; it shows whether an output argument was left untouched,
    // cleared or replaced.
    const ItemPtr sentinel = MakeItem("sentinel");
    const std::vector<EdgeCase> cases = {
        {"add new key", {}, [](Registry& r) { return r.Add("a", MakeItem("a")); }, true, {}, {"a"}},
        {"add existing key keeps the old item",
         {"a"},
         [](Registry& r) {
             const bool added = r.Add("a", MakeItem("a", 7));
             ItemPtr kept;
             // A duplicate Add fails, reports assertion text "0", sets the last error to 3 and
             // keeps the original item with value 0.
             return !added && r.LastError() == 3 && r.Find(kept, "a") && kept->value == 0;
         },
         true,
         {"0"},
         {"a"}},
        {"find missing key leaves the output",
         {"a"},
         [&](Registry& r) {
             ItemPtr out = sentinel;
             // Expected false: Find on a missing key returns false and leaves the output at
             // sentinel.
             return r.Find(out, "b") || out != sentinel;
         },
         false,
         {},
         {"a"}},
        {"find present key",
         {"a", "b"},
         [](Registry& r) {
             ItemPtr out;
             return r.Find(out, "b") && out->id == "b";
         },
         true,
         {},
         {"a", "b"}},
        {"get all on empty clears the output",
         {},
         [&](Registry& r) {
             Registry::ItemVector out{sentinel};
             // Expected false: GetAll on an empty registry returns false and clears the vector it
             // was given.
             return r.GetAll(out) || !out.empty();
         },
         false,
         {},
         {}},
        {"get all on one item", {"a"}, [](Registry& r) { Registry::ItemVector out; return r.GetAll(out) && out.size() == 1; }, true, {}, {"a"}},
        {"get all as map replaces the output",
         {"a"},
         [&](Registry& r) {
             Registry::ItemMap out{{"x", sentinel}};
             // The map form of GetAll replaces its output, so the "x" entry disappears.
             return r.GetAll(out) && out.size() == 1 && out.count("a") == 1;
         },
         true,
         {},
         {"a"}},
        {"remove missing key", {"a"}, [](Registry& r) { return r.Remove("b"); }, false, {}, {"a"}},
        {"remove present key", {"a", "b"}, [](Registry& r) { return r.Remove("a"); }, true, {}, {"b"}},
        {"get if without match",
         {"a", "b"},
         [](Registry& r) {
             Registry::ItemMap out;
             return r.GetIf(out, 5, &Item::HasValue) || !out.empty();
         },
         false,
         {},
         {"a", "b"}},
        {"get if adds matches to the output and runs unlocked",
         {"a", "b"},
         [&](Registry& r) {
             // Replaced so that only "b" has value 5.
             r.Remove("b");
             r.Add("b", MakeItem("b", 5));
             Registry::ItemMap out{{"x", sentinel}};
             bool unlocked = true;
             const bool found = r.GetIf(out, 5, [&](const Item& item, int v) {
                 unlocked = unlocked && r.LockFree();
                 return item.HasValue(v);
             });
             // GetIf keeps the existing "x" entry and adds the match, giving size 2, and the
             // predicate found the lock free on every call.
             return found && unlocked && out.size() == 2 && out.count("b") == 1;
         },
         true,
         {},
         {"a", "b"}},
        {"add batch keeps the first of a duplicate and inserts the rest",
         {"a"},
         [](Registry& r) {
             // "a" is already present and "b" appears twice, so two duplicates are rejected with
             // one assertion each, while "b" and "c" are added.
             r.AddBatch({MakeItem("b"), MakeItem("a", 9), MakeItem("c"), MakeItem("b", 9)}, &Item::GetId);
             ItemPtr a;
             return r.Find(a, "a") && a->value == 0;
         },
         true,
         {"0", "0"},
         {"a", "b", "c"}},
        {"add batch skips an empty pointer",
         {},
         [](Registry& r) {
             // A null pointer in a batch reports "item" and is skipped; the rest of the batch is
             // still added.
             r.AddBatch({nullptr, MakeItem("a")}, &Item::GetId);
             return true;
         },
         true,
         {"item"},
         {"a"}},
        {"get if skips an empty pointer with the assertion",
         {"a"},
         [](Registry& r) {
             // A null stored under "x" makes GetIf report "entry.second" and skip it; "x" is
             // removed again because Keys dereferences every item.
             r.Add("x", nullptr);
             Registry::ItemMap out;
             const bool found = r.GetIf(out, 0, &Item::HasValue);
             r.Remove("x");
             return found && out.size() == 1 && out.count("a") == 1;
         },
         true,
         {"entry.second"},
         {"a"}},
        {"clear on empty", {}, [](Registry& r) { r.Clear(); return r.IsEmpty() && r.GetCount() == 0; }, true, {}, {}},
    };

    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Registry registry;
        for (const std::string& key : c.before)
            ASSERT_TRUE(registry.Add(key, MakeItem(key)));
        // Created after the setup Adds, so only the operation's own assertions are recorded.
        AssertRecorder asserts;
        EXPECT_EQ(c.operation(registry), c.expected);
        EXPECT_EQ(asserts.Texts(), c.asserts);
        EXPECT_EQ(Keys(registry), c.after);
    }
}

TEST(ManagerTemplateTest, ClearDropsOnlyTheRegistrysReferences)
{
    Registry registry;
    const int aliveBefore = Item::alive;
    ItemPtr held = MakeItem("held");
    registry.Add("held", held);
    registry.Add("free", MakeItem("free"));
    registry.Clear();
    EXPECT_EQ(registry.GetCount(), 0u);
    // Clear drops "free"'s last reference, while "held" survives through the test's pointer.
    EXPECT_EQ(Item::alive, aliveBefore + 1);
    EXPECT_EQ(held->id, "held");
}

TEST(ManagerTemplateTest, DestroyedWithItemsReportsIt)
{
    // Leaky's destructor does not clear, so the base destructor finds its one item and reports it.
    struct Leaky : CManagerTemplate<unsigned, Item, Leaky, CThreadSafe, 5, EmptyType> {};
    static_assert(Leaky::kMaxCount == 5, "the maximum count travels in the type");
    AssertRecorder asserts;
    {
        Leaky registry;
        registry.Add(1u, MakeItem("x"));
    }
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"m_mapData.empty()"});
}

class SingletonRegistry : public CManagerTemplate<unsigned, Item, SingletonRegistry> {
    // With the constructor private and CSingleton a friend, the instance comes only through
    // Instance().
    friend class Plinth::CSingleton<SingletonRegistry>;
    SingletonRegistry() = default;

public:
    // Cleared like Registry, so the process-wide instance does not trigger the emptiness assertion
    // when it is destroyed.
    ~SingletonRegistry() override { Clear(); }
};

TEST(ManagerTemplateTest, ProcessWideRegistryIsOneInstance)
{
    SingletonRegistry& first = SingletonRegistry::Instance();
    std::vector<SingletonRegistry*> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &SingletonRegistry::Instance(); });
    for (std::thread& t : threads)
        t.join();
    for (SingletonRegistry* p : seen)
        EXPECT_EQ(p, &first);
}

// Writers own disjoint keys, so every reader's view must stay consistent:
// each item found carries its own key, and a writer sees its own changes.
TEST(ManagerTemplateTest, ConcurrentReadersAndWriters)
{
    Registry registry;
    constexpr int kWriters = 3;
    constexpr int kReaders = 3;
    constexpr int kRounds = 384; // an even number of toggles per key
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};

    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&, w] {
            for (int i = 0; i < kRounds; ++i) {
                const std::string key = "w" + std::to_string(w) + "-" + std::to_string(i % 16);
                ItemPtr found;
                // Only this writer touches its keys, so the Find result still holds at Remove or
                // Add; any failure counts as an inconsistency.
                if (registry.Find(found, key)) {
                    if (!registry.Remove(key))
                        ++failures;
                } else if (!registry.Add(key, MakeItem(key, w))) {
                    ++failures;
                }
                // Rounds 99, 199 and 299 each add one batch item with value 0, three per writer,
                // and these are never removed.
                if (i % 100 == 99)
                    registry.AddBatch({MakeItem("batch-" + std::to_string(w) + "-" + std::to_string(i))}, &Item::GetId);
            }
        });
    }
    for (int r = 0; r < kReaders; ++r) {
        threads.emplace_back([&] {
            while (!done) {
                Registry::ItemVector all;
                registry.GetAll(all);
                for (const ItemPtr& item : all) {
                    ItemPtr again;
                    if (registry.Find(again, item->id) && again->id != item->id)
                        ++failures;
                }
                Registry::ItemMap matches;
                // Writer 1's toggled items carry value 1, so matches appear while it runs; each
                // must sit under its own key.
                registry.GetIf(matches, 1, &Item::HasValue);
                for (const auto& entry : matches)
                    if (entry.first != entry.second->id || entry.second->value != 1)
                        ++failures;
                (void)registry.GetCount();
                (void)registry.IsEmpty();
            }
        });
    }
    // The writers are the first kWriters threads; the readers loop until done is set after every
    // writer has finished.
    for (int w = 0; w < kWriters; ++w)
        threads[w].join();
    done = true;
    for (std::size_t i = kWriters; i < threads.size(); ++i)
        threads[i].join();

    EXPECT_EQ(failures, 0);
    // Each writer toggled each of its 16 keys 24 times: all gone again; the
    // batches stay.
    EXPECT_EQ(registry.GetCount(), static_cast<std::size_t>(kWriters * (kRounds / 100)));
}

} // namespace

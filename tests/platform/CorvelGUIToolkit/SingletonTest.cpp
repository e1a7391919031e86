/*
 * Checks the two singleton bases. CUiSingleton builds its object on the first Instance call, and
 * builds it once even when eight threads race for it. CObjectSingleton is created and deleted only
 * by explicit calls, and its Instance pointer turns null when the Qt parent destroys the object. A
 * counter in each constructor shows how many objects were built.
 */
#include <CorvelGUIToolkit/ObjectSingleton.h>
#include <CorvelGUIToolkit/UiSingleton.h>

#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace CorvelGUIToolkit;

namespace {

// Atomic because the constructor may run on any of the racing threads; the test expects it to end
// at exactly 1.
std::atomic<int> g_uiCreated{0};

class CUiThing : public QObject, public CUiSingleton<CUiThing> {
    friend class CUiSingleton<CUiThing>;
    // Private, with the base as friend, so only CUiSingleton can build the object.
    CUiThing() { ++g_uiCreated; }

public:
    ~CUiThing() override = default;
};

TEST(UiSingleton, CreatedOnceOnFirstUseEvenWhenRaced)
{
    // Each thread writes only its own slot, so no lock is needed; the joins make the writes
    // visible to the checks below.
    std::vector<CUiThing*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = CUiSingleton<CUiThing>::Instance(); });
    for (std::thread& t : threads)
        t.join();
    ASSERT_NE(seen[0], nullptr);
    for (CUiThing* p : seen)
        EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(CUiThing::Instance(), seen[0]);
    EXPECT_EQ(g_uiCreated, 1);
}

class CObjThing : public QObject, public CObjectSingleton<CObjThing> {
public:
    explicit CObjThing(QObject* parent) : QObject(parent) { ++created; }
    static int created;
};
int CObjThing::created = 0;

TEST(ObjectSingleton, ExplicitLifeBehindAGuardedPointer)
{
    EXPECT_EQ(CObjThing::Instance(), nullptr);
    CObjThing::DeleteInstance();  // nothing to delete
    // A baseline, so the count checks hold whatever earlier tests created.
    const int before = CObjThing::created;

    auto* parent = new QObject;
    CObjThing* first = CObjThing::CreateInstance(parent);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), parent);
    EXPECT_EQ(CObjThing::CreateInstance(nullptr), first) << "a second creation is a no-op";
    EXPECT_EQ(CObjThing::Instance(), first);
    EXPECT_EQ(CObjThing::created, before + 1);

    // Instance reads null right after the parent deletes its child, so the stored pointer does not
    // dangle.
    delete parent;  // the Qt parent takes the instance with it
    EXPECT_EQ(CObjThing::Instance(), nullptr);

    CObjThing* second = CObjThing::CreateInstance(nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CObjThing::created, before + 2);
    CObjThing::DeleteInstance();
    EXPECT_EQ(CObjThing::Instance(), nullptr);
}

} // namespace

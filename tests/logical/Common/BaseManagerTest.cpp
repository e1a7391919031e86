/*
 * Checks CBaseManager's Init and Uninit against a subclass that counts its DoInit and DoUninit
 * calls and returns answers a test can set. Each sequence is run on a fresh manager, and after
 * every step the returned answer and both counts are compared. Init runs DoInit only while
 * uninitialised. Uninit runs DoUninit only after a successful Init, and it leaves the manager
 * uninitialised even when DoUninit fails. A call from a thread other than the one that ran Init
 * raises one assertion and still runs.
 */
#include "logical/Common/BaseManager.h"

#include "AssertRecorder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class Manager : public ParkingLot::CBaseManager {
public:
    bool initAnswer = true;
    bool uninitAnswer = true;
    int inits = 0;
    int uninits = 0;

private:
    bool DoInit() override
    {
        ++inits;
        return initAnswer;
    }
    bool DoUninit() override
    {
        ++uninits;
        return uninitAnswer;
    }
};

enum class Op { Init, Uninit, FailNextInit, FailNextUninit };

struct Step {
    Op op;
    bool expected; // answer of Init/Uninit
    int inits;     // DoInit calls so far
    int uninits;   // DoUninit calls so far
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

TEST(BaseManagerTest, StateMachine)
{
    const std::vector<Sequence> sequences = {
        {"uninit before init does nothing", {{Op::Uninit, false, 0, 0}}},
        {"second init does not run DoInit", {{Op::Init, true, 1, 0}, {Op::Init, false, 1, 0}}},
        {"failed init runs DoInit again next time",
         {{Op::FailNextInit, false, 0, 0}, {Op::Init, false, 1, 0}, {Op::Uninit, false, 1, 0}, {Op::Init, true, 2, 0}}},
        {"uninit once per init",
         {{Op::Init, true, 1, 0}, {Op::Uninit, true, 1, 1}, {Op::Uninit, false, 1, 1}, {Op::Init, true, 2, 1}}},
        {"failed uninit still leaves the manager uninitialised",
         {{Op::Init, true, 1, 0}, {Op::FailNextUninit, false, 1, 0}, {Op::Uninit, false, 1, 1}, {Op::Uninit, false, 1, 1},
          {Op::Init, true, 2, 1}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        Manager manager;
        AssertRecorder asserts;
        for (const Step& step : sequence.steps) {
            switch (step.op) {
            case Op::Init:
                EXPECT_EQ(manager.Init(), step.expected);
                // Answers go back to true after each call, so a Fail step affects only the next
                // call.
                manager.initAnswer = true;
                break;
            case Op::Uninit:
                EXPECT_EQ(manager.Uninit(), step.expected);
                manager.uninitAnswer = true;
                break;
            case Op::FailNextInit:
                manager.initAnswer = false;
                break;
            case Op::FailNextUninit:
                manager.uninitAnswer = false;
                break;
            }
            EXPECT_EQ(manager.inits, step.inits);
            EXPECT_EQ(manager.uninits, step.uninits);
        }
        EXPECT_TRUE(asserts.Texts().empty());
    }
}

TEST(BaseManagerTest, OtherThreadIsReportedAndProceeds)
{
    Manager manager;
    ASSERT_TRUE(manager.Init()); // this thread owns the manager now
    AssertRecorder asserts;
    bool uninit = false;
    // join completes before uninit is read, so the flag is never read while the other thread
    // writes it.
    std::thread([&] { uninit = manager.Uninit(); }).join();
    EXPECT_TRUE(uninit);
    EXPECT_EQ(manager.uninits, 1);
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"CalledOnValidThread()"});
}

} // namespace

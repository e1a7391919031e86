/*
 * Checks CManagerInitList. Register stores a manager with the member functions that start and stop
 * it. InitAll calls them in registration order and UninitAll in reverse order. A null entry is
 * skipped but stays registered, and a failing start does not stop the managers after it.
 */
#include "logical/Common/BaseManager.h"
#include "logical/Common/ManagerInitList.h"

#include "AssertRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ParkingLot::CBaseManager;
using ParkingLot::CManagerInitList;

class NamedManager : public CBaseManager {
public:
    NamedManager(std::string name, std::vector<std::string>& log, bool initAnswer = true)
        : m_name(std::move(name)), m_log(log), m_initAnswer(initAnswer)
    {
    }

private:
    bool DoInit() override
    {
        m_log.push_back("init " + m_name);
        return m_initAnswer;
    }
    bool DoUninit() override
    {
        m_log.push_back("uninit " + m_name);
        return true;
    }

    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_initAnswer;
};

TEST(ManagerInitListTest, StartsInOrderAndStopsInReverse)
{
    std::vector<std::string> log;
    NamedManager a("a", log);
    NamedManager failing("failing", log, false);
    NamedManager c("c", log);
    CManagerInitList list;
    list.Register(&a, &CBaseManager::Init, &CBaseManager::Uninit);
    list.Register(nullptr, &CBaseManager::Init, &CBaseManager::Uninit);
    list.Register(&failing, &CBaseManager::Init, &CBaseManager::Uninit);
    list.Register(&c, &CBaseManager::Init, &CBaseManager::Uninit);

    list.InitAll();
    list.UninitAll();

    // The failing manager stays registered; its stop finds it uninitialised.
    EXPECT_EQ(log, (std::vector<std::string>{"init a", "init failing", "init c", "uninit c", "uninit a"}));
    // The null entry and the failing manager both still count among the four entries.
    EXPECT_EQ(list.Entries().size(), 4u);
}

TEST(ManagerInitListTest, StoppingAnEmptyListIsReported)
{
    CManagerInitList list;
    AssertRecorder asserts;
    // Stopping a list with no entries raises one assertion with text "0".
    list.UninitAll();
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
}

} // namespace

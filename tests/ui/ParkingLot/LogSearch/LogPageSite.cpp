/*
 * Keeps the single CLogPageSite that a test program shares: a global gtest environment creates it
 * before the first test and deletes it after the last, so PageSite() returns null outside that
 * span.
 */
#include "LogPageSite.h"

namespace lwtest {

namespace {

CLogPageSite* s_site = nullptr;

class CPageSiteEnvironment : public ::testing::Environment {
public:
    void SetUp() override { s_site = new CLogPageSite; }
    void TearDown() override
    {
        delete s_site;
        s_site = nullptr;
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CPageSiteEnvironment);

} // namespace

CLogPageSite* PageSite()
{
    return s_site;
}

} // namespace lwtest

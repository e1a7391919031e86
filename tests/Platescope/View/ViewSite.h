#pragma once

// The plate plug-in's live-view parts in the console's process against the
// whole test site: the console logged in as "admin", who may preview some
// cameras only, the site downloaded, the console's managers handed to the
// UI data library and the live-view library as the console hands them.
//
// The site: two encoding devices with four cameras each, in four areas:
//   area 1 "North Gate" (a stream media server): cameras 1, 2, 3 and 6;
//   area 2 "South Gate": cameras 4 and 5; area 3 "Workshop": 7 and 8;
//   area 4 "Yard": none. Admin may preview 1, 2, 3 and 4. Camera 2 is
//   offline and sends its sub-stream by default.

#include <Datawick/QID.h>

#include <gtest/gtest.h>

namespace sitesim {
class CWholeSite;
}

namespace tessel {
class ICmsManager;
}

namespace lwtest {

class PlatescopeViewSite {
public:
    // Started on first use (failures reported), stopped after the last test.
    static PlatescopeViewSite& Get();

    bool Ready() const { return m_ready; }
    sitesim::CWholeSite& Site() { return *m_site; }
    tessel::ICmsManager* Cms() const;
    Datawick::QID CmsId() const { return m_cmsId; }

    // The UI data library's controller with the console's user interface
    // (as the console's start-up makes it), or without (false).
    static void StartController(bool withUsers = true);
    static void StopController();

    void Stop();

private:
    PlatescopeViewSite();

    sitesim::CWholeSite* m_site = nullptr;
    Datawick::QID m_cmsId = Datawick::kNoID;
    bool m_ready = false;
    bool m_stopped = false;
};

// Fixture base: fails the test when the site is not there.
class PlatescopeViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { (void)PlatescopeViewSite::Get(); }
    void SetUp() override;
    void TearDown() override;

    static PlatescopeViewSite& ViewSite() { return PlatescopeViewSite::Get(); }
};

} // namespace lwtest

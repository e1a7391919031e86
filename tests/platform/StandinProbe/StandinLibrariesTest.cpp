// The init and clean-up contract shared by the stand-ins the logical
// start-up drives, and what the probe records of their arguments.

#include <Glowpanel/Glowpanel.h>
#include <Linkmoor/Linkmoor.h>
#include <Livewell/Livewell.h>
#include <Mediafen/Mediafen.h>
#include <Portwain/Portwain.h>
#include <Rewindle/Rewindle.h>
#include <StandinProbe/StandinProbe.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Library {
    const char* name;
    const char* initCall; // as failures are injected
    std::function<bool()> init;
    std::function<bool()> cleanup;
};

const std::vector<Library>& Libraries()
{
    // Built once on first use. Every init gets null interfaces, and the count test below expects
    // it to succeed anyway.
    static const std::vector<Library> libraries = {
        {"VexaNetSDK", "VexaNetSDK::VNS_Init", [] { return VNS_Init() == VNS_TRUE; },
         [] { return VNS_Cleanup() == VNS_TRUE; }},
        {"Portwain", "Portwain::SERIAL_PORT_Init", [] { return SERIAL_PORT_Init() == 0; },
         [] { return SERIAL_PORT_Cleanup() == 0; }},
        {"Glowpanel", "Glowpanel::LED_Init", [] { return LED_Init() == LED_OK; }, [] { return LED_Cleanup() == LED_OK; }},
        {"Linkmoor", "Linkmoor::InitLinkmoorLogical", [] { return linkmoor::InitLinkmoorLogical(nullptr, nullptr); },
         [] { return linkmoor::UninitLinkmoorLogical(); }},
        {"Mediafen", "Mediafen::InitMediafen", [] { return Mediafen::InitMediafen(); },
         [] { return Mediafen::UninitMediafen(); }},
        {"Livewell", "Livewell::InitLivewell",
         [] { return Livewell::InitLivewell(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); },
         [] { return Livewell::UninitLivewell(); }},
        {"Rewindle", "Rewindle::InitRewindle",
         [] {
             return Rewindle::InitRewindle(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr);
         },
         [] { return Rewindle::UninitRewindle(); }},
    };
    return libraries;
}

TEST(StandinLibrariesTest, InitIsCountedAndCleanupNeedsInit)
{
    for (const Library& library : Libraries()) {
        SCOPED_TRACE(library.name);
        // Made inside the loop, so each library runs under a probe of its own.
        StandinProbe::ScopedProbe probe;
        // Traced: from a count of 0 a clean-up fails; two inits raise it to 2; two clean-ups bring
        // it back to 0; a third fails. So clean-up is counted, not a flag.
        EXPECT_FALSE(library.cleanup()) << "clean-up without init";
        EXPECT_TRUE(library.init());
        EXPECT_TRUE(library.init());
        EXPECT_TRUE(library.cleanup());
        EXPECT_TRUE(library.cleanup());
        EXPECT_FALSE(library.cleanup()) << "one clean-up too many";

        // With its init failure injected, init returns false and leaves nothing to clean up, so
        // the clean-up after it is expected to fail too.
        StandinProbe::InjectFailure(library.initCall);
        EXPECT_FALSE(library.init());
        EXPECT_FALSE(library.cleanup()) << "a failed init counts";
        // Cleared before the next library's pass, so that pass starts with no injected failure.
        StandinProbe::ClearFailures();
    }
}

TEST(StandinLibrariesTest, FailuresLeaveTheirCodes)
{
    StandinProbe::ScopedProbe probe;
    VNS_SDK_LOCAL_CONFIG config{};
    // Before VNS_Init, setters fail with VNS_ERR_NOINIT. The last error is read after each call
    // because each call sets it again, success included, as the VNS_NOERROR check below shows.
    EXPECT_EQ(VNS_SetSDKLocalConfig(&config), VNS_FALSE);
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_NOINIT));
    EXPECT_EQ(VNS_SetExceptionCallBack(0, nullptr, nullptr, nullptr), VNS_FALSE);
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_NOINIT));

    ASSERT_EQ(VNS_Init(), VNS_TRUE);
    // A null config is rejected as a parameter error only once the SDK is initialised.
    EXPECT_EQ(VNS_SetSDKLocalConfig(nullptr), VNS_FALSE);
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_PARAMETER));
    EXPECT_EQ(VNS_SetSDKLocalConfig(&config), VNS_TRUE);
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_NOERROR));
    EXPECT_EQ(VNS_Cleanup(), VNS_TRUE);

    // An injected init failure leaves its own code, not the no-init one.
    StandinProbe::InjectFailure("VexaNetSDK::VNS_Init");
    EXPECT_EQ(VNS_Init(), VNS_FALSE);
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_INIT_FAILED));

    EXPECT_EQ(SERIAL_PORT_Cleanup(), -1);
    EXPECT_EQ(SERIAL_PORT_GetLastError(), SERIAL_PORT_ERR_NOINIT);
    StandinProbe::InjectFailure("Glowpanel::LED_Init");
    // Glowpanel's failed init returns LED_NOINIT and also leaves it as the last error.
    EXPECT_EQ(LED_Init(), LED_NOINIT);
    EXPECT_EQ(LED_GetLastError(), LED_NOINIT);
}

// Every interface lands in its own parameter.
TEST(StandinLibrariesTest, InterfacesAreRecordedByParameter)
{
    StandinProbe::ScopedProbe probe;
    char places[9];
    // Nine distinct addresses in one array, one per parameter, so an argument landing in the wrong
    // parameter would show up as the wrong address in the record.
    auto p = [&](int i) { return static_cast<void*>(&places[i]); };
    // at(i) is the probe's text for address i, built the same way as the recorded entries it is
    // compared with.
    auto at = [&](int i) { return StandinProbe::Ptr(p(i)); };
    Livewell::InitLivewell(static_cast<tessel::ICmsManager*>(p(0)), static_cast<tessel::ISystemManager*>(p(1)),
                           static_cast<tessel::ILocalDataManager*>(p(2)), static_cast<tessel::IUserManager*>(p(3)),
                           static_cast<tessel::ISMSManager*>(p(4)), static_cast<tessel::IVAGServerManager*>(p(5)),
                           static_cast<tessel::IReferenceCounterManager*>(p(6)));
    Rewindle::InitRewindle(static_cast<tessel::IStorageServerManager*>(p(0)),
                           static_cast<tessel::IVRMServerManager*>(p(1)), static_cast<tessel::ISMSManager*>(p(2)),
                           static_cast<tessel::ISystemManager*>(p(3)), static_cast<tessel::IUserManager*>(p(4)),
                           static_cast<tessel::ICmsManager*>(p(5)), static_cast<tessel::ICVRServerManager*>(p(6)),
                           static_cast<tessel::INVRServerManager*>(p(7)),
                           static_cast<tessel::IReferenceCounterManager*>(p(8)));
    // Linkmoor's second interface is null and is expected to be recorded as vag=null.
    linkmoor::InitLinkmoorLogical(static_cast<tessel::ISystemManager*>(p(0)), nullptr);
    Livewell::UninitLivewell();
    Rewindle::UninitRewindle();
    linkmoor::UninitLinkmoorLogical();

    // Parameters appear in declaration order. The same index means different interfaces in
    // different calls: index 0 is cms for Livewell but storage for Rewindle.
    const std::vector<std::string> expected = {
        "Livewell::InitLivewell(cms=" + at(0) + ", system=" + at(1) + ", localData=" + at(2) + ", user=" + at(3) +
            ", sms=" + at(4) + ", vag=" + at(5) + ", referenceCounter=" + at(6) + ")",
        "Rewindle::InitRewindle(storage=" + at(0) + ", vrm=" + at(1) + ", sms=" + at(2) + ", system=" + at(3) +
            ", user=" + at(4) + ", cms=" + at(5) + ", cvr=" + at(6) + ", nvr=" + at(7) +
            ", referenceCounter=" + at(8) + ")",
        "Linkmoor::InitLinkmoorLogical(system=" + at(0) + ", vag=null)",
        "Livewell::UninitLivewell()",
        "Rewindle::UninitRewindle()",
        "Linkmoor::UninitLinkmoorLogical()",
    };
    EXPECT_EQ(StandinProbe::Entries(), expected);
}

TEST(StandinLibrariesTest, NothingIsRecordedUnlessAsked)
{
    // No ScopedProbe here: with entries cleared and recording off, the init and clean-up pair must
    // add nothing.
    StandinProbe::ClearEntries();
    ASSERT_FALSE(StandinProbe::IsRecording());
    ASSERT_TRUE(Mediafen::InitMediafen());
    ASSERT_TRUE(Mediafen::UninitMediafen());
    EXPECT_TRUE(StandinProbe::Entries().empty());
}

} // namespace

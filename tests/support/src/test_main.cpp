#include <Plinth/MessageLoop.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// At exit LeakSanitizer's tracer reads every thread's dynamically allocated
// TLS blocks. This compiler-rt misrecords them once glibc has grown a
// thread's TLS vector (more TLS libraries opened at run time than loaded at
// start, as FFmpeg now is), and the tracer crashes on the bogus block after
// the tests passed. Such blocks are left unscanned instead.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif
#endif

int main(int argc, char** argv)
{
    // Widgets are tested for real, without a display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Listing the tests (CTest's discovery, run without the test environment)
    // needs no application; the platform plug-in would only add noise there.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    std::unique_ptr<QApplication> app;
    if (!listing)
        app = std::make_unique<QApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The work loops run as in the program: started with the application,
    // drained and stopped before it goes.
    if (app)
        Plinth::StartWorkLoops();
    int result = RUN_ALL_TESTS();
    if (app)
        (void)Plinth::DrainWorkLoops(std::chrono::seconds(2));
    // Under CTest a run that skipped a test and failed none ends with the code
    // CTest takes for a skip (a sanitizer's report at exit still overrides it).
    const char* skipCode = std::getenv("LW_TEST_SKIP_CODE");
    if (result == 0 && skipCode && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        result = std::atoi(skipCode);
    return result;
}

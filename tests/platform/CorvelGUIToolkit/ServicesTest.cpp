#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/Wait.h>

#include <TestSupport/TempProgramFolder.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMetaObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace CorvelGUIToolkit;

namespace {

std::vector<std::string>* g_warnings = nullptr;

void RecordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (g_warnings && type == QtWarningMsg)
        g_warnings->push_back(text.toStdString());
}

// A picture the skin lacks still loads as nothing, and the log names it once.
TEST(SkinPicture, AMissingPictureIsLoggedOnceWithItsPath)
{
    lwtest::TempProgramFolder home;
    const QString present = home.qpath() + QStringLiteral("present.png");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(present));
    std::vector<std::string> warnings;
    g_warnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
    const QString missing = QStringLiteral(":/ParkingLot/Images/ParkingLot/not_in_any_skin.png");
    EXPECT_TRUE(SkinPixmap(missing).isNull());
    EXPECT_TRUE(SkinIcon(missing).isNull());
    EXPECT_TRUE(SkinPixmap(missing).isNull());
    EXPECT_EQ(SkinPixmap(present).size(), QSize(4, 4));
    EXPECT_FALSE(SkinIcon(present).isNull());
    EXPECT_TRUE(SkinIcon(QStringLiteral(":/another/missing.png")).isNull());
    qInstallMessageHandler(previous);
    g_warnings = nullptr;
    EXPECT_EQ(warnings, (std::vector<std::string>{"missing picture " + missing.toStdString(),
                                                  "missing picture :/another/missing.png"}));
}

TEST(TargetPath, FollowsTheProgramFolder)
{
    lwtest::TempProgramFolder home;
    EXPECT_EQ(GetTargetPath(), home.qpath());
    EXPECT_TRUE(GetTargetPath().endsWith(QLatin1Char('/')));
    EXPECT_EQ(GetTargetPathFile(QStringLiteral("KRDSetup.xml")), home.qpath() + QStringLiteral("KRDSetup.xml"));
    EXPECT_EQ(GetTargetPathFile(QStringLiteral("/srv/sounds/alarm.wav")), QStringLiteral("/srv/sounds/alarm.wav"));

    // A folder name beyond ASCII survives the trip through 8-bit text.
    const QString wide = home.qpath() + QString::fromUtf8("停车场 é");
    ASSERT_TRUE(QDir().mkpath(wide));
    ::setenv("LOTWARDEN_HOME", wide.toUtf8().constData(), 1);
    EXPECT_EQ(GetTargetPath(), wide + QLatin1Char('/'));

    lwtest::TempProgramFolder other;
    EXPECT_EQ(GetTargetPath(), other.qpath());
}

TEST(TextConvert, LocalCodePageIsUtf8)
{
    const char* const texts[] = {"", "plain ASCII 123", "打开下载的文件失败", "Ünïcödé · ñ", "粤B·12345 🚗"};
    for (const char* text : texts) {
        const QString unicode = ConvertToUnicode(text);
        EXPECT_EQ(unicode, QString::fromUtf8(text)) << text;
        EXPECT_EQ(ConvertToUnicode(std::string(text)), unicode) << text;
        EXPECT_EQ(ConvertFromUnicode(unicode), std::string(text)) << text;
        EXPECT_EQ(ConvertFromUnicode(unicode, "UTF-8"), std::string(text)) << text;
        EXPECT_EQ(ConvertToUnicode(text, "UTF-8"), unicode) << text;
        EXPECT_EQ(ConvertUtf8ToAnsi(text), std::string(text)) << text;
        EXPECT_EQ(ConvertUtf8ToAnsi(std::string(text)), std::string(text)) << text;
    }
    EXPECT_TRUE(ConvertToUnicode(static_cast<const char*>(nullptr)).isEmpty());
    EXPECT_EQ(ConvertUtf8ToAnsi(static_cast<const char*>(nullptr)), std::string());
    // The std::string form keeps every byte, including a NUL.
    EXPECT_EQ(ConvertToUnicode(std::string("a\0b", 3)).size(), 3);
}

TEST(TextConvert, NamedCodecIsHonoured)
{
    const QString text = QString::fromUtf8("café");
    EXPECT_EQ(ConvertFromUnicode(text, "ISO-8859-1"), std::string("caf\xe9"));
    EXPECT_EQ(ConvertToUnicode("caf\xe9", "ISO-8859-1"), text);
    // An unknown name falls back to the local code page.
    EXPECT_EQ(ConvertFromUnicode(text, "no-such-codec"), std::string("café"));
}

TEST(QWait, KeepsHandlingEventsForTheWholeWait)
{
    int queued = 0;
    int timerFired = 0;
    QObject context;
    QMetaObject::invokeMethod(&context, [&] { ++queued; }, Qt::QueuedConnection);
    QTimer::singleShot(20, &context, [&] { ++timerFired; });

    QElapsedTimer clock;
    clock.start();
    qWait(80);
    EXPECT_GE(clock.elapsed(), 75);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(timerFired, 1);

    QMetaObject::invokeMethod(&context, [&] { ++queued; }, Qt::QueuedConnection);
    qWait(0);
    EXPECT_EQ(queued, 2);
}

// The bound is far longer than any of these waits may take: a wait that ran
// to its bound would show as a slow test, one that never ended as a timeout.
constexpr int kLongBoundMs = 30000;

TEST(QWaitFor, EndsRightAfterTheEventThatSettlesIt)
{
    QObject context;
    bool settled = false;
    int later = 0;
    QTimer::singleShot(10, &context, [&] { settled = true; });
    QTimer::singleShot(kLongBoundMs / 2, &context, [&] { ++later; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(qWaitFor([&] { return settled; }, kLongBoundMs));
    EXPECT_LT(clock.elapsed(), kLongBoundMs / 2);
    EXPECT_EQ(later, 0);
    // Settled already: no wait at all.
    EXPECT_TRUE(qWaitFor([&] { return settled; }, kLongBoundMs));
}

TEST(QWaitFor, KeepsItsBoundWhenNothingSettlesIt)
{
    int queued = 0;
    QObject context;
    QMetaObject::invokeMethod(&context, [&] { ++queued; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(qWaitFor([] { return false; }, 60));
    EXPECT_GE(clock.elapsed(), 55);
    EXPECT_EQ(queued, 1); // events were handled meanwhile
}

TEST(QWaitFor, AnotherThreadSettlesItWithAnEmptyQueuedCall)
{
    QObject waiter;
    std::atomic<bool> settled{false};
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        settled = true;
        QMetaObject::invokeMethod(&waiter, [] {}, Qt::QueuedConnection);
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(qWaitFor([&] { return settled.load(); }, kLongBoundMs));
    EXPECT_LT(clock.elapsed(), kLongBoundMs / 2);
    worker.join();
}

TEST(QWaitFor, BothWaitsKeepHandlingEventsWhileTheApplicationIsQuitting)
{
    // Asked to quit before its main loop runs, the application's local
    // loops return at once: a wait must still handle events and last until
    // settled or its bound, or a stepped wait spins for ever.
    struct Case {
        const char* name;
        bool settles; // an event settles it before the bound
    };
    for (const Case& c : {Case{"qWaitFor settled", true}, Case{"qWaitFor to its bound", false},
                          Case{"qWait", false}}) {
        SCOPED_TRACE(c.name);
        QObject context;
        bool settled = false;
        if (c.settles)
            QTimer::singleShot(10, &context, [&] { settled = true; });
        QCoreApplication::quit();
        QElapsedTimer clock;
        clock.start();
        if (std::string(c.name) == "qWait")
            qWait(60);
        else
            EXPECT_EQ(qWaitFor([&] { return settled; }, c.settles ? kLongBoundMs : 60), c.settles);
        const qint64 took = clock.elapsed();
        // The application's loop clears the quit request as it ends.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        if (c.settles)
            EXPECT_LT(took, kLongBoundMs / 2);
        else
            EXPECT_GE(took, 55);
    }
}

TEST(QWaitFor, ANestedLoopDuringTheWaitRunsToItsOwnEnd)
{
    // A modal loop opened meanwhile (as a message box would) settles the
    // wait early on; the wait ends once that loop has returned, and the loop
    // is not cut short by it.
    QObject context;
    bool settled = false;
    bool innerEnded = false;
    QTimer::singleShot(0, &context, [&] {
        settled = true;
        QEventLoop inner;
        QTimer::singleShot(50, &inner, &QEventLoop::quit);
        inner.exec();
        innerEnded = true;
    });
    EXPECT_TRUE(qWaitFor([&] { return settled; }, kLongBoundMs));
    EXPECT_TRUE(innerEnded);
}

} // namespace

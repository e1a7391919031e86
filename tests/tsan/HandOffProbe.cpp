// Run by scripts/tsan.sh before the tests, under ThreadSanitizer:
//   tsan_handoff_probe handoff  queued hand-offs from a worker thread; every
//                               report must be accepted by the report check
//                               (and there must be some: the rule is used)
//   tsan_handoff_probe race     the same posts, each followed by a write the
//                               GUI thread races with; these must be reported
//   tsan_handoff_probe count    a string's last holder freeing it after the
//                               other let go: Qt's count orders them, so it
//                               must be accepted (and must be seen)
//   tsan_handoff_probe CASE     one race on data Qt allocates or frees for us
//                               (strings, byte arrays, lists, images), or a
//                               functor that ran directly; each must be
//                               reported. CASE is one of the other names in
//                               kCases.
// In every race the two threads are ordered by nothing but a relaxed atomic.
#include <Plinth/HandOff.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <atomic>
#include <pthread.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Payload {
    std::string text;
    std::vector<int> values;
};

struct Shared {
    int value = 0;
};

} // namespace

Q_DECLARE_METATYPE(Payload)

namespace {

class Sender : public QObject {
    Q_OBJECT

signals:
    void SignalPayload(const Payload& payload);
};

class Receiver : public QObject {
    Q_OBJECT

public:
    Shared* shared = nullptr;
    std::size_t seen = 0;
    int calls = 0;

public slots:
    void OnPayload(const Payload& payload)
    {
        seen += payload.text.size() + payload.values.size();
        if (shared)
            seen += static_cast<std::size_t>(shared->value);
        ++calls;
    }
};

// A QString member of one of our objects, read by a queued slot.
class Holder : public QObject {
    Q_OBJECT

public:
    QString text = QStringLiteral("short");
    QString shown;

public slots:
    void Show() { shown = text.mid(1, 40); }
};

Payload Make(int n)
{
    Payload payload;
    payload.text = std::string(64, static_cast<char>('a' + n));
    payload.values.assign(16, n);
    return payload;
}

// Runs `write` on a worker, then `read` here, ordered only by a relaxed
// flag: a real race the sanitizer must see wherever Qt's calls let it.
template <class Write, class Read>
int RelaxedRace(Write write, Read read)
{
    std::atomic<bool> written{false};
    std::thread worker([&] {
        write();
        written.store(true, std::memory_order_relaxed);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!written.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    read();
    worker.join();
    return 0;
}

// The other way round: `read` here first, then `write` on a worker.
template <class Read, class Write>
int RelaxedRaceReadFirst(Read read, Write write)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        write();
    });
    read();
    done.store(true, std::memory_order_relaxed);
    worker.join();
    return 0;
}

volatile std::size_t g_sink = 0;

// Appended (reallocated) there, cut and searched here.
int ByteArrayAppend()
{
    QByteArray data("start");
    return RelaxedRace(
        [&] {
            for (int n = 0; n < 64; ++n)
                data.append("0123456789abcdef");
        },
        [&] { g_sink += static_cast<std::size_t>(data.mid(8, 32).size() + data.indexOf("9abc")); });
}

// Assigned (allocated) there, converted and cut here.
int StringAssign()
{
    QString text = QStringLiteral("short");
    return RelaxedRace([&] { text = QLatin1String("a text long enough to need a block of its own, not the old one"); },
                       [&] { g_sink += static_cast<std::size_t>(text.toUtf8().size() + text.mid(2, 30).size()); });
}

// Appended there, copied (its count) and joined here.
int StringListAppend()
{
    QStringList list{QStringLiteral("first")};
    return RelaxedRace(
        [&] {
            for (int n = 0; n < 32; ++n)
                list.append(QString::number(n * 1000003));
        },
        [&] {
            const QStringList copy = list;
            g_sink += static_cast<std::size_t>(copy.join(QLatin1Char(',')).size());
        });
}

// Read here first; there the append moves the block and frees the old one.
int FreedByAppend()
{
    QByteArray data(256, 'x');
    return RelaxedRaceReadFirst([&] { g_sink += static_cast<std::size_t>(data.mid(4, 200).size()); },
                                [&] { data.append(QByteArray(4096, 'y')); });
}

// A member written there after posting the slot that reads it here.
int MemberAfterPost()
{
    Holder holder;
    RelaxedRace(
        [&] {
            QMetaObject::invokeMethod(&holder, "Show", Qt::QueuedConnection);
            holder.text = QLatin1String("written after the posting, so not ordered before the slot");
        },
        [&] { QCoreApplication::sendPostedEvents(&holder, QEvent::MetaCall); });
    return holder.shown.isEmpty() ? 1 : 0;
}

// Our buffer, freed there by the owning image's cleanup, painted here
// through an image that does not own it.
int ImageCleanup()
{
    constexpr int kSide = 32;
    auto* bytes = new uchar[kSide * kSide * 4]();
    QImage owner(
        bytes, kSide, kSide, kSide * 4, QImage::Format_RGB32, [](void* data) { delete[] static_cast<uchar*>(data); },
        bytes);
    QImage target(kSide, kSide, QImage::Format_RGB32);
    return RelaxedRaceReadFirst(
        [&] {
            const QImage view(static_cast<const uchar*>(bytes), kSide, kSide, kSide * 4, QImage::Format_RGB32);
            QPainter painter(&target);
            painter.drawImage(QPoint(0, 0), view);
        },
        [&] { owner = QImage(); });
}

// A functor invoked directly on the worker (no posting) that fills a block
// a queued slot reads here. The block's address passes through a relaxed
// atomic, so only the block itself can race.
int DirectFunctor()
{
    QObject here;
    std::atomic<std::vector<int>*> filled{nullptr};
    QMetaObject::invokeMethod(
        &here,
        [&filled] {
            if (const std::vector<int>* block = filled.load(std::memory_order_relaxed))
                g_sink += static_cast<std::size_t>(block->at(0));
        },
        Qt::QueuedConnection);
    std::unique_ptr<std::vector<int>> owned;
    RelaxedRace(
        [&] {
            QMetaObject::invokeMethod(
                &here,
                [&] {
                    owned = std::make_unique<std::vector<int>>(16, 7);
                    filled.store(owned.get(), std::memory_order_relaxed);
                },
                Qt::DirectConnection);
        },
        [&] { QCoreApplication::sendPostedEvents(&here, QEvent::MetaCall); });
    return 0;
}

// The pool's and the file-information thread's rules trust those threads'
// names only where no frame of ours is on their side: our data raced there
// by our code is still reported.
int OnNamedThread(const char* name)
{
    QByteArray data("start");
    return RelaxedRace(
        [&] {
            pthread_setname_np(pthread_self(), name);
            for (int n = 0; n < 64; ++n)
                data.append("0123456789abcdef");
        },
        [&] { g_sink += static_cast<std::size_t>(data.mid(8, 32).size() + data.indexOf("9abc")); });
}

// The pool's rule is about a block Qt allocates on one side and frees on the
// other: here one our code asked Qt for and has Qt move on the other thread. Only
// the block's address passes, through a relaxed atomic.
int OnPoolThread()
{
    std::atomic<QArrayData*> block{nullptr};
    return RelaxedRaceReadFirst(
        [&] { block.store(QArrayData::allocate(1, alignof(char), 512), std::memory_order_relaxed); },
        [&] {
            pthread_setname_np(pthread_self(), "Thread (pooled)");
            // Grown there: Qt's realloc frees the block allocated here.
            if (QArrayData* d = block.load(std::memory_order_relaxed))
                QArrayData::deallocate(QArrayData::reallocateUnaligned(d, 1, 1 << 16), 1, alignof(char));
        });
}

int OnFileInfoThread()
{
    return OnNamedThread("QFileInfoGather");
}

// Not a race: a string shared by both threads, let go of here, then freed
// there by Qt when the last holder lets go. Qt's count orders the two,
// whatever else (here only a relaxed flag) does not.
int CountRelease()
{
    QString shared = QString(64, QLatin1Char('c'));
    auto copy = std::make_unique<QString>(shared);
    const QString other = QStringLiteral("another text; the old block goes");
    return RelaxedRaceReadFirst([&] { copy.reset(); }, [&] { shared = other; });
}

struct Case {
    const char* name;
    int (*run)();
};

constexpr Case kCases[] = {
    {"count", CountRelease},
    {"bytearray", ByteArrayAppend}, {"string", StringAssign},    {"stringlist", StringListAppend},
    {"freed", FreedByAppend},       {"member", MemberAfterPost}, {"image", ImageCleanup},
    {"direct", DirectFunctor},      {"pooled", OnPoolThread},    {"fileinfo", OnFileInfoThread},
};

} // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    for (const Case& c : kCases) {
        if (std::strcmp(mode, c.name) == 0) {
            // Painting wants the GUI application; no display is needed.
            if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            return c.run();
        }
    }
    const bool race = std::strcmp(mode, "race") == 0;
    if (!race && std::strcmp(mode, "handoff") != 0) {
        std::fprintf(stderr, "usage: tsan_handoff_probe handoff|race|CASE\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    qRegisterMetaType<Payload>("Payload");
    Sender sender;
    Receiver receiver;
    QObject::connect(&sender, &Sender::SignalPayload, &receiver, &Receiver::OnPayload, Qt::QueuedConnection);
    auto shared = std::make_unique<Shared>();
    auto buffer = std::make_unique<std::vector<int>>(8, 0);
    if (race)
        receiver.shared = shared.get();

    constexpr int kPosts = 3;
    // Set after the posts; read without ordering, so that the sanitizer sees
    // nothing but the queue between the two threads.
    std::atomic<bool> posted{false};
    std::thread worker([&] {
        for (int n = 0; n < kPosts; ++n) {
            const Payload payload = Make(n);
            // A queued signal: its argument is copied inside the posting.
            emit sender.SignalPayload(payload);
            // A functor made ready here, handed off as a whole.
            QMetaObject::invokeMethod(
                &receiver, Plinth::HandedOff([&receiver, payload = Make(n + 1)] {
                    receiver.seen += payload.text.size();
                    ++receiver.calls;
                }),
                Qt::QueuedConnection);
            if (race) {
                // Memory that is not the payload, written after the posting.
                shared->value = n;
                std::vector<int>* outside = buffer.get();
                QMetaObject::invokeMethod(
                    &receiver,
                    [&receiver, outside] {
                        receiver.seen += static_cast<std::size_t>((*outside)[0]);
                        ++receiver.calls;
                    },
                    Qt::QueuedConnection);
                (*outside)[0] = n;
            }
        }
        posted.store(true, std::memory_order_relaxed);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!posted.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // Straight from the queue: the event loop's wake-up descriptor, which
    // the sanitizer does see, is never read.
    QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
    worker.join();
    const int expected = (race ? 3 : 2) * kPosts;
    std::printf("%d calls, %zu\n", receiver.calls, receiver.seen);
    return receiver.calls == expected ? 0 : 1;
}

#include "HandOffProbe.moc"

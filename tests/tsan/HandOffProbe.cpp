// Run by scripts/tsan.sh before the tests, under ThreadSanitizer:
//   tsan_handoff_probe handoff  queued hand-offs from a worker thread; every
//                               report must be accepted by the report check
//                               (and there must be some: the rule is used)
//   tsan_handoff_probe race     the same posts, each followed by a write the
//                               GUI thread races with; these must be reported
#include <Plinth/HandOff.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <atomic>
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

Payload Make(int n)
{
    Payload payload;
    payload.text = std::string(64, static_cast<char>('a' + n));
    payload.values.assign(16, n);
    return payload;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool race = argc > 1 && std::strcmp(argv[1], "race") == 0;
    if (argc < 2 || (!race && std::strcmp(argv[1], "handoff") != 0)) {
        std::fprintf(stderr, "usage: tsan_handoff_probe handoff|race\n");
        return 2;
    }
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

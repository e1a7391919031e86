// Sixteen main streams (1280x720 at 25) of generated H.264, in one run:
// - FFmpeg's bare decode of the access units, one after the other;
// - the live view decoding the same units from a peer on loopback and
//   painting them into sixteen 480x270 windows (decode, scale, paint);
// and, from the second, the time from each unit's send stamp to the paint
// of its picture (a picture never painted counts as late: see
// lwbench::Account), and the resident memory each live stream costs.
// Figures: decode_paint_cpu_ratio (goal <= 1.5), glass_to_glass_p50_ms,
// glass_to_glass_p99_ms (goal p99 <= 100), pictures_dropped, pictures_lost,
// rss_per_stream_mib. A measuring run fails a goal missed or a picture lost;
// every run fails a stream that never showed or never painted a picture.
#include <Livewell/Livewell.h>
#include <Livewell/PreviewICamera.h>
#include <Mediafen/LibraryDrawing.h>
#include <Mediafen/Mediafen.h>
#include <Mediafen/engine/VideoSink.h>
#include <Mediafen/engine/Wire.h>

#include <sitesim/SiteDescription.h>
#include <sitesim/media/H264Encoder.h>
#include <sitesim/media/PictureSource.h>
#include <sitesim/tessel/SiteTessel.h>

#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>
#include <StandinNet/ProtobufFrames.h>

#include "lwmedia.pb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <benchmark/benchmark.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>
#include <lwbench/UnitDevice.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const int kStreams = lwbench::Size(16, 2);
const int kFrames = lwbench::Size(50, 10); // two seconds at 25 (the smoke pass: less)
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFps = 25;

std::vector<std::vector<sitesim::EncodedUnit>> g_units; // per camera

constexpr double kGoalCpuRatio = 1.5;
constexpr double kGoalP99Ms = 100;

double g_bareCpu = 0;
double g_libraryCpu = 0;
lwbench::CSentPictures g_sent;
std::vector<lwbench::PaintedPicture> g_painted;
lwbench::GlassToGlass g_glass;
double g_rssPerStreamMiB = 0;

std::mutex g_latencyMutex;
std::atomic<std::int64_t> g_serverCpuNs{0};

void EncodeOnce()
{
    if (!g_units.empty())
        return;
    g_units.resize(kStreams);
    for (int camera = 0; camera < kStreams; ++camera) {
        sitesim::CPictureSource source(camera + 1, "Bench camera " + std::to_string(camera + 1), kWidth, kHeight);
        sitesim::CH264Encoder encoder;
        if (!encoder.Open(kWidth, kHeight, kFps, kFps * 2))
            return;
        for (int i = 0; i < kFrames; ++i) {
            source.Draw(1700000000000 + i * 40, encoder.Frame());
            encoder.Encode(i, false, g_units[static_cast<std::size_t>(camera)]);
        }
    }
}

void DecodeStream(const std::vector<sitesim::EncodedUnit>& units)
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->thread_count = 1;
    context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    avcodec_open2(context, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    for (const sitesim::EncodedUnit& unit : units) {
        av_new_packet(packet, static_cast<int>(unit.data.size()));
        std::copy(unit.data.begin(), unit.data.end(), reinterpret_cast<char*>(packet->data));
        avcodec_send_packet(context, packet);
        av_packet_unref(packet);
        while (avcodec_receive_frame(context, frame) == 0)
            benchmark::DoNotOptimize(frame->data[0]);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
}

// The same units decoded by FFmpeg alone, a thread per stream as the live
// view has.
void BM_BareFFmpegDecode(benchmark::State& state)
{
    EncodeOnce();
    for (auto _ : state) {
        const double cpu0 = lwbench::ProcessCpuSeconds();
        std::vector<std::thread> threads;
        for (const auto& units : g_units)
            threads.emplace_back([&units] { DecodeStream(units); });
        for (std::thread& thread : threads)
            thread.join();
        g_bareCpu = lwbench::ProcessCpuSeconds() - cpu0;
        state.SetIterationTime(g_bareCpu);
    }
    state.counters["cpu_s"] = g_bareCpu;
}
BENCHMARK(BM_BareFFmpegDecode)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A device that plays the prepared units of the channel asked for, at 25
// pictures a second, stamping each as it goes out.
void ServeUnits(const std::shared_ptr<StandinNet::CFrameConnection>& connection)
{
    g_serverCpuNs += lwbench::ServePreparedUnits(
        connection, {kWidth, kHeight, kFps}, "bench-nonce-0123",
        [](int channel) -> const auto& { return g_units[static_cast<std::size_t>((channel - 1) % kStreams)]; },
        g_sent);
}

void OnPaint(std::int64_t sendStampNs, std::int64_t paintedNs)
{
    std::lock_guard<std::mutex> guard(g_latencyMutex);
    g_painted.push_back({sendStampNs, paintedNs});
}

std::size_t PaintedCount()
{
    std::lock_guard<std::mutex> guard(g_latencyMutex);
    return g_painted.size();
}

bool EveryStreamEnded()
{
    std::lock_guard<std::mutex> guard(g_latencyMutex);
    return lwbench::EveryStreamEnded(g_sent, kStreams, kFrames, g_painted);
}

struct Counter : Livewell::CPreviewObserver {
    std::atomic<int> firstPictures{0};
    void OnPreviewNotify(const Livewell::PreviewNotify& notify) override
    {
        if (notify.kind == Livewell::kFirstPicture)
            ++firstPictures;
    }
};

void BM_LiveViewDecodeAndPaint(benchmark::State& state)
{
    EncodeOnce();
    for (auto _ : state) {
        StandinNet::CFrameServer device(ServeUnits);
        device.Start();
        sitesim::CSiteTessel tessel(
            lwbench::OneEncoderSite(device.Port(), "Bench encoder", "Bench camera", kStreams));
        Livewell::InitLivewell(nullptr, tessel.SystemManager(), nullptr, nullptr, tessel.SMSManager(), nullptr,
                               nullptr);

        std::vector<std::unique_ptr<QWidget>> windows;
        std::vector<std::unique_ptr<Livewell::CPreviewICamera>> previews;
        Counter counter;
        for (int i = 0; i < kStreams; ++i) {
            auto window = std::make_unique<QWidget>();
            window->resize(480, 270);
            window->show();
            Mediafen::SetLibraryDrawing(window.get(), true);
            windows.push_back(std::move(window));
        }
        QApplication::processEvents();
        {
            std::lock_guard<std::mutex> guard(g_latencyMutex);
            g_painted.clear();
        }
        g_sent.Clear();
        g_serverCpuNs = 0;
        Mediafen::engine::SetPaintHook(&OnPaint);
        const double rssBefore = lwbench::ResidentMiB();
        const double cpu0 = lwbench::ProcessCpuSeconds();
        for (int i = 0; i < kStreams; ++i) {
            auto preview = std::make_unique<Livewell::CPreviewICamera>();
            preview->RegisterObserver(&counter);
            preview->SetParam(tessel.Camera(i + 1));
            preview->StartPreview(windows[static_cast<std::size_t>(i)].get(), Livewell::MainStream, 0);
            previews.push_back(std::move(preview));
        }
        // The GUI thread paints while the streams play; the resident memory
        // is read once every stream runs. Then until every stream has shown
        // a picture and every picture sent has painted, or nothing more has
        // been sent or painted for a while.
        double rssRunning = 0;
        QElapsedTimer timer;
        timer.start();
        const qint64 playMs = kFrames * 1000 / kFps + 600;
        std::size_t seen = 0;
        qint64 changedMs = 0;
        while (timer.elapsed() < playMs + lwbench::kSettleLimitMs) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (rssRunning == 0 && counter.firstPictures == kStreams && timer.elapsed() > 1000)
                rssRunning = lwbench::ResidentMiB();
            const std::size_t sent = g_sent.Count();
            const std::size_t painted = PaintedCount();
            if (sent + painted != seen) {
                seen = sent + painted;
                changedMs = timer.elapsed();
            }
            if (timer.elapsed() >= playMs && counter.firstPictures == kStreams &&
                (EveryStreamEnded() || timer.elapsed() - changedMs > lwbench::kQuietMs))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const double cpu = lwbench::ProcessCpuSeconds() - cpu0;
        const std::int64_t endNs = lwbench::SteadyNs();
        for (auto& preview : previews) {
            preview->StopPreview();
            preview->SyncUnregisterObserver(&counter);
        }
        Mediafen::engine::SetPaintHook(nullptr);
        device.Stop();
        previews.clear();
        Livewell::UninitLivewell();
        g_libraryCpu = cpu - static_cast<double>(g_serverCpuNs.load()) / 1e9;
        g_rssPerStreamMiB = rssRunning > 0 ? (rssRunning - rssBefore) / kStreams : 0;
        {
            std::lock_guard<std::mutex> guard(g_latencyMutex);
            g_glass = lwbench::Account(g_sent, g_painted, endNs);
        }
        state.SetIterationTime(g_libraryCpu);
        if (counter.firstPictures != kStreams) {
            state.SkipWithError((std::to_string(kStreams - counter.firstPictures) + " of " +
                                 std::to_string(kStreams) + " streams never showed a picture")
                                    .c_str());
            return;
        }
    }
    state.counters["cpu_s"] = g_libraryCpu;
}
BENCHMARK(BM_LiveViewDecodeAndPaint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int PrintFigures()
{
    const std::vector<double>& latencies = g_glass.latenciesMs;
    std::size_t bytes = 0;
    for (const auto& units : g_units)
        for (const auto& unit : units)
            bytes += unit.data.size();
    if (!g_units.empty())
        std::printf("stream bit rate %.0f kbit/s\n",
                    static_cast<double>(bytes) * 8 / 1000 / kStreams / (static_cast<double>(kFrames) / kFps));
    const bool judged = !lwbench::Smoke(); // the smoke pass only proves that it runs
    if (g_bareCpu > 0 && g_libraryCpu > 0) {
        std::printf("%d main streams, %d pictures each: bare decode %.2f s CPU, live view decode and paint %.2f s CPU\n",
                    kStreams, kFrames, g_bareCpu, g_libraryCpu);
        const double ratio = g_libraryCpu / g_bareCpu;
        std::printf("figure decode_paint_cpu_ratio %.2f\n", ratio);
        if (judged && ratio > kGoalCpuRatio)
            lwbench::Fail("decode_paint_cpu_ratio " + std::to_string(ratio) + " over its goal");
    }
    if (!latencies.empty()) {
        // A live view skips pictures already replaced when it is behind: they
        // are in the percentiles, late until a later one was painted.
        std::printf("%zu of %zu pictures sent painted, %zu dropped, %zu lost\n", g_glass.painted, g_glass.sent,
                    g_glass.dropped, g_glass.lost);
        const double p99 = lwbench::Percentile(latencies, 0.99);
        std::printf("figure glass_to_glass_p50_ms %.1f\n", lwbench::Percentile(latencies, 0.50));
        std::printf("figure glass_to_glass_p99_ms %.1f\n", p99);
        std::printf("figure pictures_dropped %zu\n", g_glass.dropped);
        std::printf("figure pictures_lost %zu\n", g_glass.lost);
        if (judged && p99 > kGoalP99Ms)
            lwbench::Fail("glass_to_glass_p99_ms " + std::to_string(p99) + " over its goal");
        if (judged && g_glass.lost > 0)
            lwbench::Fail(std::to_string(g_glass.lost) + " pictures never painted, nor any after them");
        if (g_glass.silentStreams > 0)
            lwbench::Fail(std::to_string(g_glass.silentStreams) + " streams painted no picture");
        lwbench::PrintWorstBySlice("", latencies, g_glass.sentNs);
    }
    if (g_rssPerStreamMiB > 0)
        std::printf("figure rss_per_stream_mib %.1f\n", g_rssPerStreamMiB);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return lwbench::RunBenchmarks(argc, argv, PrintFigures);
}

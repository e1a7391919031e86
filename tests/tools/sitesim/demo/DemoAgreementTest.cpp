// The demo site as an operator checks cars: a passage's or plate's record,
// its pictures and its camera's video at its time (live and recorded) show
// one vehicle, with the record's plate and colour; one car per plate, one
// plate style; camera alarms without vehicle data, list vehicles with their
// list, strangers that entered before they left, the session's alarms in
// the alarm log a search of today reads, and pop-ups now and then only.
// The pictures and frames are decoded and looked at: the plate is read by
// matching it against the site's plates, the colour taken above the plate.
#include <Linkmoor/AlarmCommListener.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <Linkmoor/LPRCommListener.h>
#include <Linkmoor/PESCommListener.h>
#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <Mediafen/engine/Compositor.h>
#include <Mediafen/engine/Decoder.h>
#include <Mediafen/engine/Wire.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>
#include <sitesim/CentralServer.h>
#include <sitesim/CentralSite.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/es/EventServer.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/media/RecorderIndex.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pictures/PictureCatalog.h>
#include <sitesim/pictures/PictureMaker.h>
#include <sitesim/pictures/Traffic.h>
#include <sitesim/site/DemoAlarms.h>
#include <sitesim/site/DemoPassages.h>
#include <sitesim/site/PlateGenerator.h>
#include <sitesim/site/WholeSite.h>

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcChannel.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcController.h"
#include "lwmedia.pb.h"
#include "vuzi_interface.pb.h"

#include <QDateTime>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <thread>
#include <vector>

namespace {

namespace engine = Mediafen::engine;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// ---- The site as the run command's sitesim starts it -----------------------

// Started, recording at the main stream's size.
bool StartDemo(sitesim::CWholeSite& site, std::string& error)
{
    if (!site.Start(0, error))
        return false;
    site.Media()->SetRecordingFormat(sitesim::CMediaHub::Format{1280, 720, 25});
    return true;
}

sitesim::SiteDescription DemoSite()
{
    sitesim::SiteDescription site = sitesim::GenerateSite();
    const std::int64_t newest = static_cast<std::int64_t>(std::time(nullptr)) + site.clockOffsetSeconds - 60;
    sitesim::MoveLogsTo(site, newest);
    sitesim::MoveRecordsTo(site, newest);
    sitesim::FitPassagesToToday(site, newest);
    sitesim::MarkDemoFaults(site);
    return site;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    const auto until = Clock::now() + bound;
    while (!done() && Clock::now() < until)
        std::this_thread::sleep_for(20ms);
    return done();
}

const sitesim::SiteCamera* CameraOf(const sitesim::SiteDescription& site, int id)
{
    for (const sitesim::SiteCamera& camera : site.cameras)
        if (camera.id == id)
            return &camera;
    return nullptr;
}

int LaneCameraOf(const sitesim::SiteDescription& site, const std::string& passageId)
{
    for (const sitesim::SiteParkingLot& lot : site.parkingLots)
        for (const sitesim::SiteGateway& gateway : lot.gateways)
            for (const sitesim::SitePassage& passage : gateway.passages)
                if (passage.id == passageId)
                    return passage.cameraId;
    return 0;
}

std::vector<sitesim::SitePassageRecord> Passages(sitesim::CWholeSite& site)
{
    return site.Central().Site().Index()->Site().passageRecords;
}

QImage Picture(const std::string& bytes)
{
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))
        .convertToFormat(QImage::Format_RGB32);
}

// What the site's picture servers serve at a picture address's path.
QImage ServedPicture(sitesim::CWholeSite& site, const std::string& url)
{
    const std::size_t path = url.find('/', std::string("http://").size());
    if (path == std::string::npos)
        return QImage();
    const sitesim::PictureAnswer answer = site.Pictures().Answer(url.substr(path));
    return answer.found ? Picture(answer.bytes) : QImage();
}

// ---- An operator's eye -------------------------------------------------------

// The vehicle colours by the records' codes, as the console names them.
struct NamedColour {
    const char* name;
    int r, g, b;
};
constexpr NamedColour kColours[] = {
    {"white", 240, 240, 240}, {"silver", 185, 190, 194}, {"gray", 122, 128, 130}, {"black", 28, 28, 28},
    {"red", 150, 40, 34},     {"navy", 34, 46, 110},     {"blue", 41, 128, 185},  {"yellow", 241, 196, 15},
    {"green", 39, 174, 96},   {"brown", 121, 85, 61},    {"pink", 232, 138, 170}, {"purple", 142, 68, 173},
};

std::string ColourName(int code)
{
    return code >= 1 && code <= 12 ? kColours[code - 1].name : "code " + std::to_string(code);
}

std::string NearestColour(int r, int g, int b)
{
    const NamedColour* best = &kColours[0];
    double distance = 1e18;
    for (const NamedColour& colour : kColours) {
        const double d = std::pow(r - colour.r, 2) + std::pow(g - colour.g, 2) + std::pow(b - colour.b, 2);
        if (d < distance) {
            distance = d;
            best = &colour;
        }
    }
    return best->name;
}

// The blue band at a plate's left edge.
bool IsBandBlue(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return b > 130 && b - r > 90 && b - g > 75;
}

// The largest patch of band blue: where the nearest plate is.
std::optional<QRect> FindBand(const QImage& image)
{
    const int w = image.width(), h = image.height();
    std::vector<std::uint8_t> state(static_cast<std::size_t>(w) * h, 0); // 1 blue, 2 taken
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            state[static_cast<std::size_t>(y) * w + x] = IsBandBlue(line[x]) ? 1 : 0;
    }
    std::optional<QRect> best;
    int bestCount = 0;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (state[static_cast<std::size_t>(start)] != 1)
            continue;
        int count = 0;
        QRect box(start % w, start / w, 1, 1);
        stack.assign(1, start);
        state[static_cast<std::size_t>(start)] = 2;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++count;
            const int x = at % w, y = at / w;
            box |= QRect(x, y, 1, 1);
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                std::uint8_t& next = state[static_cast<std::size_t>(ny) * w + nx];
                if (next == 1) {
                    next = 2;
                    stack.push_back(ny * w + nx);
                }
            }
        }
        if (count > bestCount && box.height() >= 6) {
            bestCount = count;
            best = box;
        }
    }
    return best;
}

// What a look at a picture found: the plate it reads best among those the
// eye knows, how well, and the colour of the body right above the plate.
struct Sight {
    bool plateSeen = false;
    std::string plate;
    double score = -1;
    double runnerUp = -1;
    std::string colour;
};

class CEye {
public:
    // A plate the eye can read: its crop as the site's pictures show it.
    void Learn(const std::string& plate, const QImage& crop)
    {
        if (m_known.count(plate) || crop.isNull())
            return;
        const std::optional<QRect> band = FindBand(crop);
        if (!band)
            return;
        Template t;
        t.band = *band;
        // The plate itself, without the body around it.
        const int margin = std::max(0, band->left() - 3);
        t.whole = Area::Of(crop, QRect(QPoint(margin, std::max(0, band->top() - 3)),
                                       QPoint(crop.width() - 1 - margin, band->bottom() + 3)));
        // The characters: right of the band, as high as it, in narrow
        // stripes, so that one character amiss spoils a stripe's match.
        const QRect characters(QPoint(band->right() + 2, band->top()),
                               QPoint(crop.width() - 1 - band->left(), band->bottom()));
        for (int i = 0; i < kStripes; ++i) {
            const int left = characters.left() + characters.width() * i / kStripes;
            const int right = characters.left() + characters.width() * (i + 1) / kStripes - 1;
            Area stripe = Area::Of(crop, QRect(QPoint(left, characters.top()), QPoint(right, characters.bottom())));
            // Blank stripes (between characters, or past the text) tell nothing.
            if (stripe.norm > 12.0 * std::sqrt(static_cast<double>(stripe.grey.size())))
                t.stripes.push_back(std::move(stripe));
        }
        m_known.emplace(plate, std::move(t));
    }

    std::size_t Known() const { return m_known.size(); }
    bool Knows(const std::string& plate) const { return m_known.count(plate) > 0; }

    Sight Look(const QImage& image) const
    {
        Sight sight;
        const std::optional<QRect> band = FindBand(image);
        if (!band || m_known.empty())
            return sight;
        sight.plateSeen = true;
        // Where the crops lie on the picture: found with any plate, as all
        // plates share their frame, band and border. The bands' heights give
        // the scale only roughly: a crop's band comes out up to four pixels
        // short of its thirty (the compression blurs its edges, more or less
        // as it lies on the blocks), so the search spans a fifth either way.
        const Template& any = m_known.begin()->second;
        Placement place;
        double best = -2;
        const double scale = static_cast<double>(band->height()) / any.band.height();
        // The searches below sample the picture only around the band: the
        // crops placed at most 1.22 times as large, 4.5 pixels off.
        QRect reach = any.whole.rect;
        for (const auto& entry : m_known)
            for (const Area& stripe : entry.second.stripes)
                reach |= stripe.rect;
        const double most = scale * 1.22;
        const Grey grey(image, QRect(QPoint(static_cast<int>(band->left() - most * any.band.left()) - 8,
                                            static_cast<int>(band->top() - most * any.band.top()) - 8),
                                     QPoint(static_cast<int>(band->left() + most * (reach.right() + 1)) + 8,
                                            static_cast<int>(band->top() + most * (reach.bottom() + 1)) + 8)));
        for (double s = scale * 0.8; s <= scale * 1.2; s += scale * 0.02)
            for (double dx = -3; dx <= 3; dx += 1)
                for (double dy = -3; dy <= 3; dy += 1) {
                    const Placement candidate{s, band->left() + dx - s * any.band.left(),
                                              band->top() + dy - s * any.band.top()};
                    const double score = Match(grey, any.whole, candidate);
                    if (score > best) {
                        best = score;
                        place = candidate;
                    }
                }
        const Placement coarse = place;
        for (double s = coarse.scale * 0.985; s <= coarse.scale * 1.016; s += coarse.scale * 0.005)
            for (double dx = -1; dx <= 1; dx += 0.25)
                for (double dy = -1; dy <= 1; dy += 0.25) {
                    const Placement candidate{s, coarse.x + dx, coarse.y + dy};
                    const double score = Match(grey, any.whole, candidate);
                    if (score > best) {
                        best = score;
                        place = candidate;
                    }
                }
        for (const auto& [plate, known] : m_known) {
            double score = -2;
            for (double dx = -0.5; dx <= 0.5; dx += 0.5)
                for (double dy = -0.5; dy <= 0.5; dy += 0.5) {
                    // A plate matches as well as its worst stripe.
                    double worst = known.stripes.empty() ? -1 : 2;
                    for (const Area& stripe : known.stripes)
                        worst = std::min(worst, Match(grey, stripe, Placement{place.scale, place.x + dx, place.y + dy}));
                    score = std::max(score, worst);
                }
            if (score > sight.score) {
                sight.runnerUp = sight.score;
                sight.score = score;
                sight.plate = plate;
            } else {
                sight.runnerUp = std::max(sight.runnerUp, score);
            }
        }
        // The body shows between the grille and the plate.
        std::vector<int> r, g, b;
        for (int ty = -14; ty <= -3; ++ty)
            for (int tx = 40; tx <= 128; ++tx) {
                const int x = static_cast<int>(std::lround(place.x + place.scale * tx));
                const int y = static_cast<int>(std::lround(place.y + place.scale * ty));
                if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                    continue;
                const QRgb pixel = image.pixel(x, y);
                r.push_back(qRed(pixel));
                g.push_back(qGreen(pixel));
                b.push_back(qBlue(pixel));
            }
        if (!r.empty()) {
            const auto median = [](std::vector<int>& v) {
                std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
                return v[v.size() / 2];
            };
            sight.colour = NearestColour(median(r), median(g), median(b));
        }
        return sight;
    }

private:
    // A part of a crop in grey, less its mean.
    struct Area {
        QRect rect;
        std::vector<double> grey;
        double norm = 0;

        static Area Of(const QImage& crop, const QRect& rect)
        {
            Area area;
            area.rect = rect & crop.rect();
            double sum = 0;
            for (int y = area.rect.top(); y <= area.rect.bottom(); ++y)
                for (int x = area.rect.left(); x <= area.rect.right(); ++x) {
                    const double grey = qGray(crop.pixel(x, y));
                    area.grey.push_back(grey);
                    sum += grey;
                }
            const double mean = area.grey.empty() ? 0 : sum / static_cast<double>(area.grey.size());
            double squares = 0;
            for (double& value : area.grey) {
                value -= mean;
                squares += value * value;
            }
            area.norm = std::sqrt(squares);
            return area;
        }
    };
    static constexpr int kStripes = 18;
    struct Template {
        QRect band;
        Area whole;
        std::vector<Area> stripes;
    };
    struct Placement {
        double scale = 1, x = 0, y = 0; // the crop's origin on the picture
    };
    // The picture in grey within `region` (at least two pixels each way);
    // positions are taken on the whole picture, held to its edges.
    struct Grey {
        Grey(const QImage& image, const QRect& region)
            : area(region & image.rect()), maxX(image.width() - 1.001), maxY(image.height() - 1.001),
              values(new float[static_cast<std::size_t>(std::max(area.width(), 2)) * std::max(area.height(), 2)])
        {
            float* out = values.get();
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = area.left(); x <= area.right(); ++x)
                    *out++ = static_cast<float>(qGray(line[x]));
            }
        }
        QRect area;
        double maxX, maxY;
        std::unique_ptr<float[]> values;
    };

    // Normalised correlation of a part of a crop with the picture where the
    // crop is placed, sampled bilinearly. One pass: the part's values have
    // mean 0, so the picture's mean drops out of the product.
    static double Match(const Grey& grey, const Area& area, const Placement& place)
    {
        if (area.grey.empty() || area.norm <= 0 || grey.area.width() < 2 || grey.area.height() < 2)
            return -1;
        // Indices into the grey region; a position outside it (never, as
        // the region is chosen) is held to its edge.
        const int lastColumn = grey.area.width() - 2, lastRow = grey.area.height() - 2;
        // Every row samples the same columns (kept between calls: a look
        // matches thousands of times).
        const int left = area.rect.left(), width = area.rect.width();
        thread_local std::vector<int> columns;
        thread_local std::vector<double> across;
        columns.resize(static_cast<std::size_t>(width));
        across.resize(static_cast<std::size_t>(width));
        for (int i = 0; i < width; ++i) {
            const double x = std::min(std::max(place.x + place.scale * (left + i), 0.0), grey.maxX);
            const int whole = static_cast<int>(x);
            columns[static_cast<std::size_t>(i)] = std::min(std::max(whole - grey.area.left(), 0), lastColumn);
            across[static_cast<std::size_t>(i)] = x - whole;
        }
        const int* column = columns.data();
        const double* fraction = across.data();
        const double* expected = area.grey.data();
        double sum = 0, squares = 0, product = 0;
        for (int y = area.rect.top(); y <= area.rect.bottom(); ++y) {
            const double at = std::min(std::max(place.y + place.scale * y, 0.0), grey.maxY);
            const int whole = static_cast<int>(at);
            const double down = at - whole;
            const int row = std::min(std::max(whole - grey.area.top(), 0), lastRow);
            const float* top = grey.values.get() + static_cast<std::size_t>(row) * grey.area.width();
            const float* bottom = top + grey.area.width();
            for (int i = 0; i < width; ++i) {
                const int x = column[i];
                const double fx = fraction[i];
                const double upper = top[x] + (top[x + 1] - top[x]) * fx;
                const double lower = bottom[x] + (bottom[x + 1] - bottom[x]) * fx;
                const double value = upper + (lower - upper) * down;
                sum += value;
                squares += value * value;
                product += value * *expected++;
            }
        }
        // The picture's spread under the part; none (up to rounding) matches nothing.
        const double spread = squares - sum * sum / static_cast<double>(area.grey.size());
        return spread <= 1e-9 * squares ? -1 : product / (std::sqrt(spread) * area.norm);
    }

    std::map<std::string, Template> m_known;
};

// The eye knows every plate the site's records name, from their pictures
// (fetched once a plate: the site draws each on request).
void LearnRecords(CEye& eye, sitesim::CWholeSite& site)
{
    const auto index = site.Central().Site().Index();
    for (const sitesim::SitePassageRecord& record : index->Site().passageRecords)
        if (!eye.Knows(record.plate))
            eye.Learn(record.plate, ServedPicture(site, record.plateImageUrl));
    for (const sitesim::SiteRecognition& recognition : index->Site().recognitions) {
        if (eye.Knows(recognition.plate))
            continue;
        const sitesim::PictureAnswer crop =
            site.Pictures().Answer(sitesim::CPictureCatalog::PlatePath(recognition.id));
        if (crop.found)
            eye.Learn(recognition.plate, Picture(crop.bytes));
    }
}

// A plate read is the record's when it matches clearly better than any other.
void ExpectShows(const Sight& sight, const std::string& plate, int colourCode, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(sight.plateSeen) << "no plate in the picture";
    EXPECT_EQ(sight.plate, plate) << "read with " << sight.score << ", next best " << sight.runnerUp;
    EXPECT_GT(sight.score, 0.85);
    EXPECT_GT(sight.score - sight.runnerUp, 0.1);
    EXPECT_EQ(sight.colour, ColourName(colourCode));
}

// ---- The cameras' video --------------------------------------------------------

engine::MediaEndpoint DeviceOf(const sitesim::SiteDescription& site, const sitesim::SiteCamera& camera)
{
    for (const sitesim::SiteEncodeDevice& device : site.encodeDevices)
        if (device.id == camera.deviceId)
            return engine::MediaEndpoint{"127.0.0.1", static_cast<std::uint16_t>(device.port), device.userName,
                                         device.password};
    return engine::MediaEndpoint{};
}

// The camera's recording at `timeMs` as a player opened there, paused,
// shows it; null (with why) when the recorder has no recording then.
QImage RecordedPicture(const sitesim::SiteDescription& site, int cameraId, std::int64_t timeMs, std::string& why)
{
    const sitesim::SiteCamera* camera = CameraOf(site, cameraId);
    if (!camera) {
        why = "no such camera";
        return QImage();
    }
    lwmedia::ClientMessage request;
    lwmedia::Open* open = request.mutable_open();
    open->set_mode(lwmedia::Open::PLAYBACK);
    open->mutable_locator()->set_channel(camera->channelNo);
    open->set_begin(timeMs / 1000 - 10);
    open->set_end(timeMs / 1000 + 10);
    open->set_start_ms(timeMs);
    open->set_paused(true);
    lwmedia::ServerMessage reply;
    engine::ErrorPair error;
    const auto connection = engine::Exchange(DeviceOf(site, *camera), request, reply, 5000, error);
    if (!connection || !reply.has_open_reply() || !reply.open_reply().ok()) {
        why = "no recording";
        return QImage();
    }
    engine::CH264Decoder decoder;
    engine::FramePtr picture;
    for (int units = 0; units < 50; ++units) {
        lwmedia::ServerMessage message;
        if (StandinNet::ReceiveMessage(*connection, message, 5000) != StandinNet::EResult::Ok || !message.has_unit())
            break;
        const lwmedia::AccessUnit& unit = message.unit();
        if (decoder.Decode(unit.data(), unit.key(), unit.pts(), picture) != engine::CH264Decoder::Result::Picture)
            continue;
        if (unit.osd_time_ms() != timeMs) {
            why = "the recording has a gap then";
            return QImage();
        }
        engine::CCompositor compositor;
        return compositor.ToImage(picture.get()).convertToFormat(QImage::Format_RGB32);
    }
    why = "no picture came";
    return QImage();
}

// Whether the recorders keep the camera's video from `from` to `to` without
// a gap (their files have gaps, as real ones do): there a recording is due.
bool RecordedThroughout(int cameraId, std::int64_t from, std::int64_t to)
{
    std::int64_t covered = from;
    for (const sitesim::RecordSegment& file : sitesim::CRecorderIndex::Files(cameraId, from, to, to + 3600)) {
        if (file.begin > covered)
            return false;
        covered = std::max(covered, file.end);
    }
    return covered >= to;
}

// The recorders' clock, the local one (they are asked for a record's time
// as it is).
std::int64_t RecorderNow()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

// Until the recorders have the moment `time`.
bool WaitRecorded(std::int64_t time)
{
    return WaitUntil([time] { return RecorderNow() >= time + 2; }, 20s);
}

// A camera's live main stream, decoded as it comes; the last pictures kept.
class CLiveWatch {
public:
    CLiveWatch(const sitesim::SiteDescription& site, int cameraId)
    {
        const sitesim::SiteCamera* camera = CameraOf(site, cameraId);
        if (!camera)
            return;
        lwmedia::ClientMessage request;
        lwmedia::Open* open = request.mutable_open();
        open->set_mode(lwmedia::Open::LIVE);
        open->set_stream_type(0);
        open->mutable_locator()->set_channel(camera->channelNo);
        lwmedia::ServerMessage reply;
        engine::ErrorPair error;
        m_connection = engine::Exchange(DeviceOf(site, *camera), request, reply, 5000, error);
        if (!m_connection || !reply.has_open_reply() || !reply.open_reply().ok()) {
            m_connection.reset();
            return;
        }
        m_reader = std::thread([this] { Read(); });
    }

    ~CLiveWatch()
    {
        if (m_connection)
            m_connection->Close();
        if (m_reader.joinable())
            m_reader.join();
    }

    bool Open() const { return m_connection != nullptr; }

    // The live picture closest to `timeMs` once a later one came (waits up
    // to `bound`); null when none came within `within` of it.
    QImage At(std::int64_t timeMs, std::chrono::milliseconds within, std::chrono::milliseconds bound)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait_for(guard, bound, [&] { return !m_pictures.empty() && m_pictures.back().first >= timeMs; });
        const std::pair<std::int64_t, engine::FramePtr>* closest = nullptr;
        for (const auto& picture : m_pictures)
            if (!closest || std::llabs(picture.first - timeMs) < std::llabs(closest->first - timeMs))
                closest = &picture;
        if (!closest || std::llabs(closest->first - timeMs) > within.count())
            return QImage();
        engine::CCompositor compositor;
        return compositor.ToImage(closest->second.get()).convertToFormat(QImage::Format_RGB32);
    }

private:
    void Read()
    {
        engine::CH264Decoder decoder;
        for (;;) {
            lwmedia::ServerMessage message;
            if (StandinNet::ReceiveMessage(*m_connection, message, 5000) != StandinNet::EResult::Ok ||
                !message.has_unit())
                return;
            engine::FramePtr picture;
            const lwmedia::AccessUnit& unit = message.unit();
            if (decoder.Decode(unit.data(), unit.key(), unit.pts(), picture) != engine::CH264Decoder::Result::Picture)
                continue;
            std::lock_guard<std::mutex> guard(m_lock);
            m_pictures.emplace_back(unit.osd_time_ms(), std::move(picture));
            if (m_pictures.size() > 75)
                m_pictures.pop_front();
            m_changed.notify_all();
        }
    }

    std::shared_ptr<StandinNet::CFrameConnection> m_connection;
    std::thread m_reader;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::pair<std::int64_t, engine::FramePtr>> m_pictures; // by time shown
};

// ---- What a console hears ------------------------------------------------------

class CHeard : public linkmoor::PESCommListener {
public:
    void OnRecvAlarmMsg(int handle, const linkmoor::PESAlarmMsg& alarm) override
    {
        std::lock_guard<std::mutex> guard(lock);
        pesAlarms.push_back(alarm);
        handles[alarm.strAlarmGuid] = handle;
    }
    std::vector<linkmoor::PESAlarmMsg> PesAlarms()
    {
        std::lock_guard<std::mutex> guard(lock);
        return pesAlarms;
    }
    // The log-in an alarm came by; 0 for none.
    int HandleOf(const std::string& alarmId)
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto it = handles.find(alarmId);
        return it == handles.end() ? 0 : it->second;
    }
    std::mutex lock;
    std::vector<linkmoor::PESAlarmMsg> pesAlarms;
    std::map<std::string, int> handles;
};

class CHeardAlarms : public linkmoor::AlarmCommListener {
public:
    void OnAlarm(const linkmoor::EsNonManualAlarmMsg& alarm) override
    {
        std::lock_guard<std::mutex> guard(lock);
        alarms.push_back(alarm);
    }
    std::vector<linkmoor::EsNonManualAlarmMsg> Alarms()
    {
        std::lock_guard<std::mutex> guard(lock);
        return alarms;
    }
    std::mutex lock;
    std::vector<linkmoor::EsNonManualAlarmMsg> alarms;
};

class CHeardPlates : public linkmoor::LPRCommListener {
public:
    void OnLPRData(const linkmoor::EsLPRDataMsg& data) override
    {
        std::lock_guard<std::mutex> guard(lock);
        plates.push_back(data);
    }
    void OnLPRImage(const linkmoor::EsLPRImageMsg& image) override
    {
        std::lock_guard<std::mutex> guard(lock);
        pictures[image.strRecordId] = image.strPictureUrl;
    }
    std::vector<linkmoor::EsLPRDataMsg> Plates()
    {
        std::lock_guard<std::mutex> guard(lock);
        return plates;
    }
    std::string PictureOf(const std::string& recordId)
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto it = pictures.find(recordId);
        return it == pictures.end() ? std::string() : it->second;
    }
    std::mutex lock;
    std::vector<linkmoor::EsLPRDataMsg> plates;
    std::map<std::string, std::string> pictures;
};

// A console of the administrator: armed at a gateway of every car park, its
// alarm module and its plate module (for `cameras`) open at the event server.
class CConsole {
public:
    CConsole(sitesim::CWholeSite& site, const std::vector<std::string>& cameras = {})
    {
        const std::string session = site.Central().Site().OpenSession(1);
        int error = 0;
        linkmoor::CParkEventServerCommWrapper& pes = linkmoor::CParkEventServerCommWrapper::Instance();
        EXPECT_TRUE(pes.Init(error));
        pes.RegisterCommListener(&heard);
        for (const sitesim::SiteServer& server : site.Site().parkEventServers) {
            const int handle =
                pes.LoginCommModule("127.0.0.1", static_cast<unsigned short>(server.commandPort), 1, session, error);
            EXPECT_GE(handle, 1);
            for (const sitesim::SiteParkingLot& lot : site.Site().parkingLots)
                if (lot.pesIndexCode == server.indexCode && !lot.gateways.empty()) {
                    linkmoor::PESGuardData guard;
                    guard.strParkingLotId = lot.indexCode;
                    guard.strGatewayId = lot.gateways.front().id;
                    guard.bArm = true;
                    EXPECT_TRUE(pes.Guard(handle, guard));
                }
        }
        linkmoor::EventServerCommWrapper& es = Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
        EXPECT_TRUE(es.Init(error));
        const sitesim::SiteServer& server = site.Site().eventServers.at(0);
        const auto port = static_cast<unsigned short>(server.dataPort);
        EXPECT_TRUE(es.RegisterCommListener(1, linkmoor::kModuleAlarm, &alarms));
        EXPECT_TRUE(es.InitCommModule(1, linkmoor::kModuleAlarm, "127.0.0.1", port, 1, session, error));
        EXPECT_TRUE(es.RegisterCommListener(1, linkmoor::kModuleLPR, &plates));
        EXPECT_TRUE(es.InitCommModule(1, linkmoor::kModuleLPR, "127.0.0.1", port, 1, session, error));
        if (!cameras.empty()) {
            std::vector<std::string> refused;
            EXPECT_TRUE(es.SubscribeLPR(1, cameras, true, refused));
        }
    }

    ~CConsole()
    {
        linkmoor::EventServerCommWrapper& es = Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
        es.UnRegisterCommListener(1, linkmoor::kModuleAlarm, &alarms);
        es.UnRegisterCommListener(1, linkmoor::kModuleLPR, &plates);
        es.Uninit();
        linkmoor::CParkEventServerCommWrapper::Instance().UnregisterCommListener(&heard);
        linkmoor::CParkEventServerCommWrapper::Instance().Uninit();
    }

    CHeard heard;
    CHeardAlarms alarms;
    CHeardPlates plates;
};

// ---- The checks ------------------------------------------------------------------

// The demo's traffic as the Vehicle Tracking page and its playback show it:
// each passage's vehicle is at its lane camera's stop line at the passage's
// time, live and in the recording, with the record's plate and colour, and
// its passage picture shows the same; a matched exit's car is its entry's.
TEST(SitesimDemo, EachPassageIsItsLaneCamerasVehicleLiveAndRecorded)
{
    sitesim::CWholeSite site(DemoSite());
    std::string error;
    ASSERT_TRUE(StartDemo(site, error)) << error;
    const sitesim::SiteDescription& described = site.Site();
    // A gateway whose lane cameras are recorded throughout the next minute,
    // so that both passages' videos are there to be checked.
    const std::int64_t start = RecorderNow();
    const sitesim::SiteGateway* recorded = nullptr;
    for (const sitesim::SiteParkingLot& lot : described.parkingLots)
        for (const sitesim::SiteGateway& candidate : lot.gateways)
            if (!recorded && !lot.pesIndexCode.empty() &&
                std::all_of(candidate.passages.begin(), candidate.passages.end(),
                            [&](const sitesim::SitePassage& passage) {
                                const sitesim::SiteCamera* camera = CameraOf(described, passage.cameraId);
                                return camera && camera->online &&
                                       RecordedThroughout(passage.cameraId, start - 10, start + 60);
                            }))
                recorded = &candidate;
    ASSERT_NE(recorded, nullptr) << "no gateway's lanes recorded throughout the next minute";
    const sitesim::SiteGateway& gateway = *recorded;
    const int entryCamera = LaneCameraOf(described, gateway.passages.at(0).id);
    ASSERT_NE(entryCamera, 0);
    // Watched only until the entry's picture is taken: the camera's live
    // encoding stops with its last viewer.
    std::optional<CLiveWatch> live;
    live.emplace(described, entryCamera);
    ASSERT_TRUE(live->Open());

    // An entry and its exit at the first gateway.
    sitesim::CDemoPassages demo(site);
    ASSERT_TRUE(demo.Start(1500));
    std::vector<sitesim::SitePassageRecord> mine; // oldest first
    const auto demoPassages = [&] {
        mine.clear();
        const std::vector<sitesim::SitePassageRecord> records = Passages(site);
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (it->gatewayId == gateway.id && it->id.rfind("DEMO-PS-", 0) == 0)
                mine.push_back(*it);
        return mine.size() >= 2;
    };
    ASSERT_TRUE(WaitUntil([&] { return demoPassages() || !mine.empty(); }, 10s));
    const sitesim::SitePassageRecord entry = mine.front();
    ASSERT_EQ(entry.passageType, 0);
    // While the vehicle stands at the stop line (a loaded machine may encode
    // fewer pictures than the stream's rate).
    const QImage liveEntry = live->At(entry.passTime * 1000 + 700, 600ms, 5s);
    live.reset();
    CEye eye;
    LearnRecords(eye, site);
    ASSERT_GE(eye.Known(), 20u);
    ExpectShows(eye.Look(liveEntry), entry.plate, entry.color, "live at the entry");
    ASSERT_TRUE(WaitUntil(demoPassages, 10s));
    demo.Stop();
    const sitesim::SitePassageRecord exit = mine.at(1);
    ASSERT_EQ(exit.passageType, 1);
    EXPECT_EQ(exit.plate, entry.plate) << "the exit matched with its entry";
    EXPECT_EQ(exit.color, entry.color) << "one car per plate";

    LearnRecords(eye, site);
    ASSERT_TRUE(WaitRecorded(exit.passTime));
    for (const sitesim::SitePassageRecord& record : {entry, exit}) {
        SCOPED_TRACE(record.id);
        ExpectShows(eye.Look(ServedPicture(site, record.vehicleImageUrl)), record.plate, record.color,
                    "the passage picture");
        std::string why;
        const QImage video =
            RecordedPicture(described, LaneCameraOf(described, record.passageId), record.passTime * 1000 + 700, why);
        ASSERT_FALSE(video.isNull()) << why;
        ExpectShows(eye.Look(video), record.plate, record.color, "the recording at the passage's time");
    }
}

// The records the site starts with, and plates as the plate page gets them:
// each passage's and recognition's camera recorded its vehicle at its time,
// with its plate and colour, and its picture shows the same.
TEST(SitesimDemo, StoredRecordsAndPlateRecognitionsAreTheirCamerasVehicles)
{
    sitesim::CWholeSite site(DemoSite());
    std::string error;
    ASSERT_TRUE(StartDemo(site, error)) << error;
    const sitesim::SiteDescription& described = site.Site();
    // The plate page's plates of a camera that is no lane's come meanwhile,
    // at the run command's pace, a plate every 4 s (checked last); one
    // recorded throughout the next minute, so that each plate's video is there.
    std::set<int> laneCameras;
    for (const sitesim::SiteParkingLot& lot : described.parkingLots)
        for (const sitesim::SiteGateway& gateway : lot.gateways)
            for (const sitesim::SitePassage& passage : gateway.passages)
                laneCameras.insert(passage.cameraId);
    const std::int64_t start = RecorderNow();
    const sitesim::SiteCamera* candidate = nullptr;
    for (std::size_t i = 40; !candidate && i < described.cameras.size(); ++i) {
        const sitesim::SiteCamera& camera = described.cameras[i];
        if (camera.online && !laneCameras.count(camera.id) && RecordedThroughout(camera.id, start - 10, start + 60))
            candidate = &camera;
    }
    ASSERT_NE(candidate, nullptr) << "no camera recorded throughout the next minute";
    const sitesim::SiteCamera& plateCamera = *candidate;
    CConsole console(site, {plateCamera.indexCode});
    ASSERT_TRUE(site.Plates().Start(4000, 3));
    CEye eye;
    LearnRecords(eye, site);

    // Every camera's records, to keep to vehicles that had the lane to themselves.
    std::map<int, std::vector<std::int64_t>> seen;
    for (const sitesim::SitePassageRecord& record : described.passageRecords)
        seen[LaneCameraOf(described, record.passageId)].push_back(record.passTime);
    for (const sitesim::SiteRecognition& recognition : described.recognitions)
        seen[recognition.cameraId].push_back(recognition.triggerTime);
    const auto alone = [&](int camera, std::int64_t time) {
        return std::count_if(seen[camera].begin(), seen[camera].end(),
                             [time](std::int64_t other) { return std::llabs(other - time) < 10; }) == 1;
    };

    // The newest of each (the recorders' files have gaps, as real ones do).
    constexpr std::size_t kLooked = 8;
    int recorded = 0;
    for (std::size_t i = 0; i < std::min(kLooked, described.passageRecords.size()); ++i) {
        const sitesim::SitePassageRecord& record = described.passageRecords[i];
        SCOPED_TRACE(record.id);
        ExpectShows(eye.Look(ServedPicture(site, record.vehicleImageUrl)), record.plate, record.color,
                    "the passage picture");
        const int camera = LaneCameraOf(described, record.passageId);
        std::string why;
        const QImage picture = recorded < 4 && alone(camera, record.passTime)
                                   ? RecordedPicture(described, camera, record.passTime * 1000 + 700, why)
                                   : QImage();
        if (!picture.isNull()) {
            ++recorded;
            ExpectShows(eye.Look(picture), record.plate, record.color, "the recording at the passage's time");
        }
    }
    EXPECT_GE(recorded, 3);

    recorded = 0;
    std::vector<sitesim::SiteRecognition> recognitions = described.recognitions;
    std::sort(recognitions.begin(), recognitions.end(),
              [](const sitesim::SiteRecognition& a, const sitesim::SiteRecognition& b) {
                  return a.triggerTime > b.triggerTime;
              });
    for (std::size_t i = 0; i < std::min(kLooked, recognitions.size()); ++i) {
        const sitesim::SiteRecognition& recognition = recognitions[i];
        SCOPED_TRACE(recognition.id);
        ExpectShows(eye.Look(ServedPicture(site, recognition.imageUrl)), recognition.plate, recognition.vehicleColor,
                    "the recognition's picture");
        std::string why;
        const QImage picture =
            recorded < 4 && alone(recognition.cameraId, recognition.triggerTime)
                ? RecordedPicture(described, recognition.cameraId, recognition.triggerTime * 1000 + 700, why)
                : QImage();
        if (!picture.isNull()) {
            ++recorded;
            ExpectShows(eye.Look(picture), recognition.plate, recognition.vehicleColor,
                        "the recording at the recognition's time");
        }
    }
    EXPECT_GE(recorded, 3);

    // The plates: each is that camera's vehicle at its capture time.
    ASSERT_TRUE(site.Plates().WaitDone(30000));
    ASSERT_TRUE(WaitUntil([&] { return console.plates.Plates().size() >= 3; }, 5s));
    std::int64_t last = 0;
    for (const linkmoor::EsLPRDataMsg& plate : console.plates.Plates())
        last = std::max<std::int64_t>(last, plate.tmCaptureTime);
    ASSERT_TRUE(WaitRecorded(last));
    for (const linkmoor::EsLPRDataMsg& plate : console.plates.Plates()) {
        SCOPED_TRACE(plate.strRecordId);
        EXPECT_EQ(plate.nCameraId, plateCamera.id);
        const std::string url = console.plates.PictureOf(plate.strRecordId);
        const sitesim::PictureAnswer crop = site.Pictures().Answer(sitesim::CPictureCatalog::PlatePath(plate.strRecordId));
        ASSERT_TRUE(crop.found);
        eye.Learn(plate.strPlateNo, Picture(crop.bytes));
        ExpectShows(eye.Look(ServedPicture(site, url)), plate.strPlateNo, plate.nVehicleColor, "the plate's picture");
        std::string why;
        const QImage picture = RecordedPicture(described, plateCamera.id, plate.tmCaptureTime * 1000 + 700, why);
        ASSERT_FALSE(picture.isNull()) << why;
        ExpectShows(eye.Look(picture), plate.strPlateNo, plate.nVehicleColor, "the recording at the capture time");
    }
}

// Plates as the plate page gets them, each recorded at the stop line with
// the car after it coming up the lane, are read whichever plate the eye
// knows first (its crop gives the picture's scale to begin with). Here that
// is B-AV 7459, whose crop as record EYE-1 has its band four pixels short.
TEST(SitesimDemo, EachPlateIsReadInItsRecordingWhicheverCropGivesTheScale)
{
    sitesim::CWholeSite site(DemoSite());
    std::string error;
    ASSERT_TRUE(StartDemo(site, error)) << error;
    const sitesim::SiteDescription& described = site.Site();
    struct Case {
        const char* plate;
        const char* next; // the car after it, 4 s later; none when empty
    };
    const Case cases[] = {{"B-VE 6685", "B-KX 6696"}, {"B-AV 7459", "B-PN 7471"}, {"B-BT 7614", "B-QL 7626"},
                          {"B-NY 7757", "B-CR 7769"}, {"B-OW 7912", "B-DP 7924"}, {"B-MT 7006", ""},
                          {"B-QL 7626", ""}};
    constexpr std::int64_t kApart = 12; // s: a car has left before the next case's comes
    const std::int64_t span = kApart * static_cast<std::int64_t>(std::size(cases));

    // A camera that is no lane's, recorded throughout a past span in which
    // no record of its own has a car at its stop line.
    std::set<int> laneCameras;
    for (const sitesim::SiteParkingLot& lot : described.parkingLots)
        for (const sitesim::SiteGateway& gateway : lot.gateways)
            for (const sitesim::SitePassage& passage : gateway.passages)
                laneCameras.insert(passage.cameraId);
    const auto quiet = [&](int camera, std::int64_t from, std::int64_t to) {
        return std::none_of(described.recognitions.begin(), described.recognitions.end(),
                            [&](const sitesim::SiteRecognition& recognition) {
                                return recognition.cameraId == camera && recognition.triggerTime > from - 10 &&
                                       recognition.triggerTime < to + 10;
                            });
    };
    const sitesim::SiteCamera* camera = nullptr;
    std::int64_t begin = 0;
    for (std::int64_t t = RecorderNow() - 3600; !camera && t > RecorderNow() - 7200; t -= 60)
        for (std::size_t i = 40; !camera && i < described.cameras.size(); ++i) {
            const sitesim::SiteCamera& candidate = described.cameras[i];
            if (candidate.online && !laneCameras.count(candidate.id) &&
                RecordedThroughout(candidate.id, t - 10, t + span + 10) && quiet(candidate.id, t, t + span)) {
                camera = &candidate;
                begin = t;
            }
        }
    ASSERT_NE(camera, nullptr) << "no camera recorded throughout a quiet span";

    CEye eye;
    LearnRecords(eye, site);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::int64_t stopMs = (begin + kApart * static_cast<std::int64_t>(i)) * 1000;
        const std::string record = "EYE-" + std::to_string(i);
        site.Pictures().AddRecord(record, c.plate);
        site.Traffic().Add(camera->id, stopMs, c.plate);
        if (*c.next)
            site.Traffic().Add(camera->id, stopMs + sitesim::CTraffic::kArriveMs, c.next);
        const sitesim::PictureAnswer crop = site.Pictures().Answer(sitesim::CPictureCatalog::PlatePath(record));
        ASSERT_TRUE(crop.found);
        eye.Learn(c.plate, Picture(crop.bytes));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.plate);
        std::string why;
        const QImage picture =
            RecordedPicture(described, camera->id, (begin + kApart * static_cast<std::int64_t>(i)) * 1000 + 700, why);
        ASSERT_FALSE(picture.isNull()) << why;
        ExpectShows(eye.Look(picture), c.plate, sitesim::VehicleColorOf(c.plate), "the recording at the stop line");
    }
}

// One car per plate and one plate style: every record of a plate gives it
// the same colour, and every plate the site names, in records, alarms and
// what the consoles hear, is of the site's style. A car-park alarm's
// picture shows its plate's car.
TEST(SitesimDemo, EveryPlateIsOneCarInOneStyle)
{
    sitesim::CWholeSite site(DemoSite());
    std::string error;
    ASSERT_TRUE(StartDemo(site, error)) << error;
    const sitesim::SiteDescription& described = site.Site();
    CConsole console(site, {described.cameras.at(40).indexCode});
    sitesim::CDemoPassages passages(site);
    sitesim::CDemoAlarms alarms(site);
    for (int i = 0; i < 6; ++i) {
        passages.Step();
        alarms.Step();
    }
    site.Plates().SetAlarmEvery(1);
    const std::string plateRecord = site.Plates().PushPlate(described.cameras.at(40).indexCode);
    ASSERT_TRUE(WaitUntil([&] { return !console.alarms.Alarms().empty() && !console.heard.PesAlarms().empty(); }, 10s));
    std::this_thread::sleep_for(500ms);

    const std::regex style("B-[A-Z]{2} [0-9]{4}");
    std::map<std::string, std::set<int>> colours; // by plate
    std::set<std::string> plates;
    const auto index = site.Central().Site().Index();
    const sitesim::SiteDescription& now = index->Site();
    for (const sitesim::SitePassageRecord& record : now.passageRecords) {
        plates.insert(record.plate);
        colours[record.plate].insert(record.color);
    }
    for (const sitesim::SiteRecognition& recognition : now.recognitions) {
        plates.insert(recognition.plate);
        colours[recognition.plate].insert(recognition.vehicleColor);
    }
    for (const sitesim::SiteAlarmLog& alarm : now.alarmLogs)
        if (!alarm.plate.empty())
            plates.insert(alarm.plate);
    for (const sitesim::SiteParkingAlarmLog& alarm : now.parkingAlarmLogs)
        plates.insert(alarm.plate);
    for (const linkmoor::PESAlarmMsg& alarm : console.heard.PesAlarms())
        plates.insert(alarm.strPlateNo);
    for (const linkmoor::EsNonManualAlarmMsg& alarm : console.alarms.Alarms())
        if (!alarm.strVehiclePlateNo.empty())
            plates.insert(alarm.strVehiclePlateNo);
    for (const linkmoor::EsLPRDataMsg& plate : console.plates.Plates()) {
        plates.insert(plate.strPlateNo);
        colours[plate.strPlateNo].insert(plate.nVehicleColor);
    }
    ASSERT_GT(plates.size(), 25u);
    for (const std::string& plate : plates)
        EXPECT_TRUE(std::regex_match(plate, style)) << plate;
    for (const auto& [plate, codes] : colours)
        EXPECT_EQ(codes.size(), 1u) << plate << " has " << codes.size() << " colours";

    // Alarm pictures show the plate's car.
    CEye eye;
    LearnRecords(eye, site);
    for (const linkmoor::EsLPRDataMsg& plate : console.plates.Plates())
        if (!eye.Knows(plate.strPlateNo))
            eye.Learn(plate.strPlateNo,
                      Picture(site.Pictures().Answer(sitesim::CPictureCatalog::PlatePath(plate.strRecordId)).bytes));
    std::map<std::string, int> colourOf;
    for (const auto& [plate, codes] : colours)
        colourOf[plate] = *codes.begin();
    for (const linkmoor::PESAlarmMsg& alarm : console.heard.PesAlarms()) {
        SCOPED_TRACE(alarm.strAlarmGuid);
        ASSERT_TRUE(colourOf.count(alarm.strPlateNo)) << "a car-park alarm about a vehicle that came";
        ExpectShows(eye.Look(ServedPicture(site, alarm.strVehicleText2)), alarm.strPlateNo, colourOf[alarm.strPlateNo],
                    "the car-park alarm's picture");
    }
    bool plateAlarm = false;
    for (const linkmoor::EsNonManualAlarmMsg& alarm : console.alarms.Alarms()) {
        if (alarm.strExtraText != plateRecord)
            continue;
        plateAlarm = true;
        ASSERT_TRUE(colourOf.count(alarm.strVehiclePlateNo));
        ExpectShows(eye.Look(Picture(alarm.strPictureData)), alarm.strVehiclePlateNo,
                    colourOf[alarm.strVehiclePlateNo], "the plate alarm's picture");
    }
    EXPECT_TRUE(plateAlarm);
}

// What the Alarm Center and the searches show of alarms and list vehicles:
// a camera's video-loss alarm concerns no vehicle; a car-park alarm about a
// list vehicle names its list, as does every record whose parking type says
// "Vehicle List" (and no other); a stranger's exit entered before it left.
TEST(SitesimDemo, CameraAlarmsCarryNoVehicleListVehiclesNameTheirListStrangersEnteredFirst)
{
    sitesim::CWholeSite site(DemoSite());
    std::string error;
    ASSERT_TRUE(StartDemo(site, error)) << error;
    const sitesim::SiteDescription& described = site.Site();
    CConsole console(site);
    sitesim::CDemoPassages passages(site);
    sitesim::CDemoAlarms alarms(site);
    for (int i = 0; i < 12; ++i) {
        passages.Step();
        alarms.Step();
    }
    ASSERT_TRUE(WaitUntil([&] { return console.alarms.Alarms().size() >= 6 && !console.heard.PesAlarms().empty(); },
                          10s));

    std::map<unsigned, const sitesim::SiteEvent*> events;
    for (const sitesim::SiteEvent& event : described.events)
        events[static_cast<unsigned>(event.id)] = &event;
    for (const linkmoor::EsNonManualAlarmMsg& alarm : console.alarms.Alarms()) {
        SCOPED_TRACE(alarm.strAlarmId);
        ASSERT_TRUE(events.count(alarm.nEventId));
        if (events[alarm.nEventId]->eventType != 10000)
            continue;
        EXPECT_EQ(alarm.strVehiclePlateNo, "");
        EXPECT_TRUE(alarm.strPictureData.empty());
        EXPECT_EQ(alarm.strVehicleListId, "");
        EXPECT_EQ(alarm.strExtraText, "");
    }
    std::map<std::string, std::string> lists; // index code -> name
    for (const sitesim::SiteVehicleList& list : described.vehicleLists)
        lists[list.indexCode] = list.name;
    for (const linkmoor::PESAlarmMsg& alarm : console.heard.PesAlarms()) {
        SCOPED_TRACE(alarm.strAlarmGuid);
        EXPECT_EQ(alarm.nVehicleCode1, 0) << "a list vehicle";
        EXPECT_TRUE(lists.count(alarm.strVehicleListId)) << "names its list: " << alarm.strVehicleListId;
    }

    const auto index = site.Central().Site().Index();
    const sitesim::SiteDescription& now = index->Site();
    for (const sitesim::SiteAlarmLog& alarm : now.alarmLogs)
        if (alarm.alarmType == 10000) {
            EXPECT_EQ(alarm.plate, "") << alarm.id;
            EXPECT_EQ(alarm.vehicleImageUrl, "") << alarm.id;
            EXPECT_EQ(alarm.vehicleListName, "") << alarm.id;
        }
    for (const sitesim::SiteParkingAlarmLog& alarm : now.parkingAlarmLogs)
        if (alarm.minorType == 60106 || alarm.minorType == 60107)
            EXPECT_NE(alarm.vehicleListName, "") << alarm.id << " " << alarm.name;
    int listed = 0, strangers = 0;
    for (const sitesim::SitePassageRecord& record : now.passageRecords) {
        SCOPED_TRACE(record.id);
        listed += record.vehicleType == 0;
        EXPECT_EQ(record.vehicleType == 0, !record.vehicleListName.empty()) << "type " << record.vehicleType;
        if (record.passageType != 1 || record.id.rfind("DEMO-PS-", 0) != 0)
            continue;
        bool entered = false;
        for (const sitesim::SitePassageRecord& other : now.passageRecords)
            entered = entered || (other.passageType == 0 && other.plate == record.plate);
        if (entered)
            continue;
        ++strangers;
        EXPECT_GT(record.stayTime, 0) << "the stranger's entry lies before its exit";
    }
    EXPECT_GT(listed, 0);
    EXPECT_GT(strangers, 0);
}

// What the Alarm Center's Search tab reads of today's alarm logs, by alarm
// id, as the console converts the central server's replies.
std::map<std::string, ParkingLot::ParkingLotAlarmLogStruct> SearchToday(sitesim::CWholeSite& site,
                                                                        const std::string& session)
{
    namespace pi = QUILLON_VUZI_INTERFACE;
    rpc_protobuf::CSPMRpcChannel channel;
    channel.SetUrl(site.Central().ServiceUrl());
    channel.SetSessionId(session);
    pi::ClientService_Stub stub(&channel);
    const QDate today = QDate::currentDate();
    const auto start = static_cast<std::uint64_t>(QDateTime(today, QTime(0, 0)).toSecsSinceEpoch());
    const auto end = static_cast<std::uint64_t>(QDateTime(today, QTime(23, 59, 59)).toSecsSinceEpoch());
    rpc_protobuf::CProtoBuf2Local& converter = Plinth::CSingleton<rpc_protobuf::CProtoBuf2Local>::Instance();
    rpc_protobuf::SPMPageList<ParkingLot::ParkingLotAlarmLogStruct> logs;
    {
        rpc_protobuf::CSPMRpcController controller;
        pi::QueryAlarmLogByPageReq request;
        request.set_page(1);
        request.set_page_size(1000);
        request.set_sessionid(session);
        request.set_alarmname("");
        request.set_searchtype(0);
        request.set_alarmlevel(0);
        request.mutable_logparam()->set_main_type(pi::LogParam::CameraSource);
        request.mutable_logparam()->set_start_time(start);
        request.mutable_logparam()->set_end_time(end);
        pi::QueryAlarmLogByPageRsp response;
        stub.QueryAlarmLogByPage(&controller, &request, &response, nullptr);
        EXPECT_FALSE(controller.Failed());
        converter.ProtobufData2SPMData(response, logs);
    }
    {
        rpc_protobuf::CSPMRpcController controller;
        pi::QueryParkingAlarmLogByPageReq request;
        request.set_page(1);
        request.set_page_size(1000);
        request.set_sessionid(session);
        request.set_searchtype(0);
        request.set_alarmname("");
        request.set_alarmlevel(0);
        request.mutable_logparam()->set_main_type(pi::LogParam::ParkingLotSource);
        request.mutable_logparam()->set_start_time(start);
        request.mutable_logparam()->set_end_time(end);
        request.set_confirmstatus(-1);
        pi::QueryParkingAlarmLogByPageRsp response;
        stub.QueryParkingAlarmLogByPage(&controller, &request, &response, nullptr);
        EXPECT_FALSE(controller.Failed());
        converter.ProtobufData2SPMData(response, logs);
    }
    std::map<std::string, ParkingLot::ParkingLotAlarmLogStruct> found;
    for (const ParkingLot::ParkingLotAlarmLogStruct& log : logs.m_vecData)
        found.emplace(log.m_strAlarmId, log);
    return found;
}

// The Alarm Center's Search tab of today finds the alarms the session
// showed, with those stored before. They come unconfirmed; one the operator
// acknowledged ("Acknowledge Alarm": a car park's at its park event server,
// a camera's at the event server, by its event and time) reads "Confirmed"
// there, with the operator's remark.
TEST(SitesimDemo, TheSessionsAlarmsAreFoundByASearchOfTodayConfirmedOnceAcknowledged)
{
    sitesim::CWholeSite site(DemoSite());
    std::string error;
    ASSERT_TRUE(StartDemo(site, error)) << error;
    CConsole console(site);
    sitesim::CDemoPassages passages(site);
    sitesim::CDemoAlarms alarms(site);
    for (int i = 0; i < 8; ++i) {
        passages.Step();
        alarms.Step();
    }
    site.Plates().SetAlarmEvery(1);
    site.Plates().PushPlate(site.Site().cameras.at(0).indexCode);

    std::optional<linkmoor::EsNonManualAlarmMsg> cameraAlarm;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const linkmoor::EsNonManualAlarmMsg& alarm : console.alarms.Alarms())
                if (alarm.strAlarmId == "DEMO-CAM-1-") // with its channel the console's "DEMO-CAM-1-1"
                    cameraAlarm = alarm;
            return cameraAlarm && console.heard.HandleOf("DEMO-PL-0") != 0;
        },
        10s));
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    linkmoor::PESGetReqConfirmAlarm parkAck;
    parkAck.strAlarmId = "DEMO-PL-0";
    parkAck.nOperatorId = 1;
    parkAck.strOperatorName = "admin";
    parkAck.strRemark = "Owner called";
    parkAck.tmConfirmTime = now;
    ASSERT_TRUE(
        linkmoor::CParkEventServerCommWrapper::Instance().SendTMsg(console.heard.HandleOf("DEMO-PL-0"), parkAck));
    linkmoor::EsNormalAlarmConfirmParam cameraAck;
    cameraAck.alarmTime = cameraAlarm->tmTriggerTime;
    cameraAck.userId = 1;
    cameraAck.userName = "admin";
    cameraAck.remark = "Cable fixed";
    cameraAck.confirmTime = now;
    cameraAck.alarmId = static_cast<int>(cameraAlarm->nEventId);
    cameraAck.nValue = cameraAlarm->nExtraNumber2;
    ASSERT_TRUE(Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance().SendNormalAlarmConfirmMsg(
        1, cameraAck, "127.0.0.1", static_cast<unsigned short>(site.Site().eventServers.at(0).dataPort)));

    // The park event server's acknowledgement is not answered to the sender.
    const std::string session = site.Central().Site().OpenSession(1);
    std::map<std::string, ParkingLot::ParkingLotAlarmLogStruct> found;
    WaitUntil(
        [&] {
            found = SearchToday(site, session);
            return found.count("DEMO-PL-0") && found["DEMO-PL-0"].m_nConfirmState == 1;
        },
        5s);
    for (const char* id : {"DEMO-PL-0", "DEMO-CAM-1-1", "DEMO-PL-6", "DEMO-CAM-7-1", "LPR-ALARM-0-1"})
        EXPECT_TRUE(found.count(id)) << id;
    EXPECT_TRUE(found.count("AL00000020") && found.count("PA00000020")) << "and those stored before";
    struct Expected {
        const char* id;
        int state; // 1 "Confirmed", 2 "UnConfirmed"
        std::string remark;
    };
    const Expected expected[] = {
        {"DEMO-PL-0", 1, parkAck.strRemark},
        {"DEMO-CAM-1-1", 1, cameraAck.remark},
        {"DEMO-PL-6", 2, ""},
        {"DEMO-CAM-7-1", 2, ""},
        {"LPR-ALARM-0-1", 2, ""},
    };
    for (const Expected& alarm : expected) {
        if (!found.count(alarm.id))
            continue;
        SCOPED_TRACE(alarm.id);
        const ParkingLot::ParkingLotAlarmLogStruct& log = found[alarm.id];
        EXPECT_EQ(alarm.state, log.m_nConfirmState);
        EXPECT_EQ(alarm.remark, log.m_strText) << "only what the operator wrote";
    }
}

// One status in both places: the alarm log holds a camera alarm's end
// exactly when the console heard that end, with its time, and every alarm
// the site raises ends so, long before the console's 20 s of silence would
// end it unasked. Nobody acknowledged them: no remark.
TEST(SitesimDemo, TheAlarmLogEndsACameraAlarmWhenTheConsoleHearsItsEnd)
{
    sitesim::CWholeSite site(DemoSite());
    std::string error;
    ASSERT_TRUE(StartDemo(site, error)) << error;
    CConsole console(site);
    sitesim::CDemoAlarms alarms(site);
    for (int i = 0; i < 8; ++i) // video losses at steps 1, 3, 5 and 7
        alarms.Step();
    site.Plates().SetAlarmEvery(1);
    const std::string camera = site.Site().cameras.at(0).indexCode;
    site.Plates().PushPlate(camera);
    site.Plates().PushPlate(camera); // the first plate's alarm is over

    // The console's ids lack the channel the log's carry.
    const auto endsHeard = [&console] {
        std::map<std::string, std::int64_t> ends;
        for (const linkmoor::EsNonManualAlarmMsg& alarm : console.alarms.Alarms())
            if (alarm.nAlarmStatus == 0)
                ends[alarm.strAlarmId + "1"] = alarm.tmEndTime;
        return ends;
    };
    const std::set<std::string> ended{"DEMO-CAM-1-1", "DEMO-CAM-3-1", "DEMO-CAM-5-1", "LPR-ALARM-0-1"};
    std::map<std::string, std::int64_t> heard;
    EXPECT_TRUE(WaitUntil(
        [&] {
            heard = endsHeard();
            return heard.size() >= ended.size();
        },
        10s));
    std::map<std::string, ParkingLot::ParkingLotAlarmLogStruct> found =
        SearchToday(site, site.Central().Site().OpenSession(1));
    for (const char* id : {"DEMO-CAM-1-1", "DEMO-CAM-3-1", "DEMO-CAM-5-1", "DEMO-CAM-7-1", "LPR-ALARM-0-1",
                           "LPR-ALARM-1-1"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(found.count(id));
        const bool over = ended.count(id) == 1;
        EXPECT_EQ(over, heard.count(id) == 1) << "the console heard its end";
        EXPECT_EQ(over ? heard[id] : 0, found[id].m_llEndTime) << "the log's end";
        if (over)
            EXPECT_GT(found[id].m_llEndTime, 0);
    }
    for (const auto& [id, log] : found)
        if (id.rfind("DEMO-", 0) == 0 || id.rfind("LPR-", 0) == 0)
            EXPECT_EQ("", log.m_strText) << id << ": nobody acknowledged it";
}

// With pop-ups on, only alarms whose events ask for the pop-up open the
// modal window: at the run command's pace of an alarm every 6 s, they come
// about once a minute, and never closer than a minute.
TEST(SitesimDemo, PopUpAlarmsComeAboutOnceAMinute)
{
    sitesim::CWholeSite site(DemoSite());
    std::string error;
    ASSERT_TRUE(StartDemo(site, error)) << error;
    const sitesim::SiteDescription& described = site.Site();
    CConsole console(site);
    sitesim::CDemoAlarms alarms(site);
    const std::int64_t begin = static_cast<std::int64_t>(std::time(nullptr));
    std::int64_t clock = begin;
    alarms.SetClock([&clock] { return clock; });
    constexpr int kSteps = 100; // ten minutes
    for (int i = 0; i < kSteps; ++i, clock += 6)
        alarms.Step();
    ASSERT_TRUE(WaitUntil(
        [&] { return console.alarms.Alarms().size() + console.heard.PesAlarms().size() >= kSteps; }, 20s));

    std::set<std::string> popupEvents;
    for (const sitesim::SiteEvent& event : described.events)
        if (event.imagePopup == 0)
            popupEvents.insert(std::to_string(event.id));
    for (const sitesim::SiteParkingEvent& event : described.parkingEvents)
        if (event.imagePopup == 0)
            popupEvents.insert(event.indexCode);
    std::vector<std::int64_t> popups;
    for (const linkmoor::EsNonManualAlarmMsg& alarm : console.alarms.Alarms())
        if (alarm.nAlarmStatus != 0 && popupEvents.count(std::to_string(alarm.nEventId)))
            popups.push_back(alarm.tmTriggerTime);
    for (const linkmoor::PESAlarmMsg& alarm : console.heard.PesAlarms())
        if (alarm.nAlarmStatus != 0 && popupEvents.count(alarm.strEventId))
            popups.push_back(alarm.tmHappenTime);
    std::sort(popups.begin(), popups.end());
    ASSERT_FALSE(popups.empty()) << "the demo still shows what a pop-up is";
    for (std::size_t i = 1; i < popups.size(); ++i)
        EXPECT_GE(popups[i] - popups[i - 1], 60) << "pop-up " << i << " after " << popups[i] - popups[i - 1] << " s";
    EXPECT_GE(popups.size(), 9u) << "about one a minute";
}

} // namespace

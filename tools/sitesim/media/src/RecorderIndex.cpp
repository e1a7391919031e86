/*
 * Builds a simulated recording index: each camera's hour gets a fixed set of back-to-back files
 * with occasional gaps, drawn from a generator seeded only by camera and hour, so the same query
 * always yields the same files. Files clips the asked range to retention and now, generates every
 * hour it touches, clips and filters those files, and sizes them at a fixed byte rate.
 */
#include "sitesim/media/RecorderIndex.h"

#include <algorithm>

namespace sitesim {
namespace {

// 64-bit mixing generator: each call advances state by a constant and scrambles the result.
std::uint64_t SplitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int TypeOf(std::uint64_t draw)
{
    static const int kOthers[] = {2, 3, 4, 5, 8, 20};
    const unsigned pick = static_cast<unsigned>(draw % 100);
    // 55 of every 100 draws give type 1; the rest spread evenly over the six others.
    return pick < 55 ? 1 : kOthers[(pick - 55) % 6];
}

// The files of one hour, before retention and "now" are applied.
void FilesOfHour(int cameraId, std::int64_t hour, std::vector<RecordSegment>& out)
{
    std::uint64_t state = static_cast<std::uint64_t>(cameraId) * 1000003ull + static_cast<std::uint64_t>(hour);
    const std::int64_t hourBegin = hour * 3600;
    const std::int64_t hourEnd = hourBegin + 3600;
    std::int64_t cursor = hourBegin;
    // About one hour in eight starts late, by 0 to 599 s.
    if (SplitMix(state) % 8 == 0)
        cursor += static_cast<std::int64_t>(SplitMix(state) % 600);
    while (cursor < hourEnd) {
        // Files last 300 to 1199 s, cut at the hour's end; about one in four is followed by a gap
        // of 20 to 179 s.
        const std::int64_t length = 300 + static_cast<std::int64_t>(SplitMix(state) % 900);
        RecordSegment file;
        file.begin = cursor;
        file.end = std::min(hourEnd, cursor + length);
        file.recordType = TypeOf(SplitMix(state));
        out.push_back(file);
        cursor = file.end;
        if (SplitMix(state) % 4 == 0)
            cursor += 20 + static_cast<std::int64_t>(SplitMix(state) % 160);
    }
}

} // namespace

std::vector<RecordSegment> CRecorderIndex::Files(int cameraId, std::int64_t begin, std::int64_t end,
                                                 std::int64_t now, const std::vector<int>& types)
{
    std::vector<RecordSegment> files;
    const std::int64_t kept = now - kRetentionSeconds;
    begin = std::max(begin, kept);
    end = std::min(end, now);
    if (end <= begin)
        return files;
    // Floor division, so negative times fall into the hour below: -1 gives hour -1, not 0.
    const auto floorHour = [](std::int64_t t) { return t >= 0 ? t / 3600 : (t - 3599) / 3600; };
    std::vector<RecordSegment> hour;
    // Hours are visited in order and files within an hour ascend, so the result is ascending and
    // non-overlapping.
    for (std::int64_t h = floorHour(begin); h <= floorHour(end); ++h) {
        hour.clear();
        FilesOfHour(cameraId, h, hour);
        for (RecordSegment file : hour) {
            file.begin = std::max(file.begin, kept);
            file.end = std::min(file.end, now);
            // Files that only touch the span's edges are not in it.
            if (file.end <= file.begin || file.end <= begin || file.begin >= end)
                continue;
            // An empty type list accepts every type.
            if (!types.empty() && std::find(types.begin(), types.end(), file.recordType) == types.end())
                continue;
            file.size = static_cast<std::uint64_t>(file.end - file.begin) * kBytesPerSecond;
            files.push_back(file);
        }
    }
    return files;
}

} // namespace sitesim

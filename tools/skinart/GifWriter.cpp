/*
 * Encodes a sequence of images as a looping GIF89a file. WriteGif first lays every frame on an
 * opaque matte the size of the first frame. It then searches, through Reduce, for the fewest bits
 * dropped per channel that leave at most 256 distinct colours across all frames, and that one
 * palette becomes the global colour table. Each frame is then mapped to palette indices and handed
 * to Compress, whose LZW codes CodeWriter packs into length-prefixed sub-blocks. The whole file is
 * built in memory and written in one go at the end.
 */
#include "GifWriter.h"

#include <QFile>
#include <QHash>
#include <QPainter>

#include <cstdint>

namespace skinart {

namespace {

// LZW codes packed least significant bit first, cut into sub-blocks of at
// most 255 bytes.
class CodeWriter {
public:
    // Appends the code above the bits still pending; fewer than 8 bits remain after each call and
    // codes are at most 12 bits wide, so the buffer never holds more than 19 bits.
    void Put(int code, int bits)
    {
        m_buffer |= static_cast<std::uint32_t>(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_bytes.append(static_cast<char>(m_buffer & 0xff));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }
    // Flushes the last partial byte, then cuts the bytes into sub-blocks, each led by its length,
    // and ends with a zero-length block; 600 bytes become blocks of 255, 255 and 90, followed by a
    // single zero byte.
    QByteArray Blocks()
    {
        if (m_count > 0)
            m_bytes.append(static_cast<char>(m_buffer & 0xff));
        m_count = 0;
        QByteArray out;
        for (int at = 0; at < m_bytes.size(); at += 255) {
            const int length = std::min(255, static_cast<int>(m_bytes.size()) - at);
            out.append(static_cast<char>(length));
            out.append(m_bytes.mid(at, length));
        }
        out.append('\0');
        return out;
    }

private:
    std::uint32_t m_buffer = 0;
    int m_count = 0;
    QByteArray m_bytes;
};

// LZW-compresses one frame's indices with a minimum code size of 8. Codes 256 and 257 are clear
// and end, and new entries start at 258. The width starts at 9 bits and becomes 10 once the last
// code assigned reaches 512, and so on. At code 4095 a clear is sent and the table starts over.
QByteArray Compress(const std::vector<std::uint8_t>& indices)
{
    constexpr int kMinCodeSize = 8;
    constexpr int kClear = 1 << kMinCodeSize;
    // Entry (prefix code, next index) -> code; rebuilt after every clear.
    QHash<std::uint32_t, int> table;
    CodeWriter writer;
    int codeSize = kMinCodeSize + 1;
    int maxCode = kClear + 1;
    writer.Put(kClear, codeSize);
    int current = -1;
    for (const std::uint8_t index : indices) {
        if (current < 0) {
            current = index;
            continue;
        }
        // The key packs the current string's code above the next 8-bit index; codes stay below
        // 4096, so the key fits in 20 bits.
        const std::uint32_t key = (static_cast<std::uint32_t>(current) << 8) | index;
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            current = found.value();
            continue;
        }
        // The longest known string ends here: its code is sent, the string plus this index becomes
        // the next code, and the index starts a new string.
        writer.Put(current, codeSize);
        table.insert(key, ++maxCode);
        if (maxCode >= (1 << codeSize))
            ++codeSize;
        if (maxCode == 4095) {
            writer.Put(kClear, codeSize);
            table.clear();
            codeSize = kMinCodeSize + 1;
            maxCode = kClear + 1;
        }
        current = index;
    }
    if (current >= 0)
        writer.Put(current, codeSize);
    // The clear sent before the end code resets a decoder to 9-bit codes, which is why the end
    // code is written at that width.
    writer.Put(kClear, codeSize);
    writer.Put(kClear + 1, kMinCodeSize + 1);
    QByteArray out;
    out.append(static_cast<char>(kMinCodeSize));
    out.append(writer.Blocks());
    return out;
}

void PutShort(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

QRgb Reduce(QRgb pixel, int dropBits)
{
    // Keeps the top 8 - dropBits bits of each channel: dropBits 3 gives mask 0xf8, so a channel of
    // 0x7b becomes 0x78; dropBits 8 gives mask 0 and turns every pixel black.
    const int mask = 0xff & ~((1 << dropBits) - 1);
    return qRgb(qRed(pixel) & mask, qGreen(pixel) & mask, qBlue(pixel) & mask);
}

} // namespace

bool WriteGif(const QString& path, const std::vector<QImage>& frames, int delayMs, const QColor& matte)
{
    if (frames.empty())
        return false;
    // Frames are drawn at the origin of a canvas the size of the first frame: a larger frame is
    // cut off, and a smaller one leaves matte around it.
    const QSize size = frames.front().size();
    std::vector<QImage> flat;
    for (const QImage& frame : frames) {
        QImage opaque(size, QImage::Format_RGB32);
        opaque.fill(matte);
        QPainter(&opaque).drawImage(0, 0, frame);
        flat.push_back(opaque);
    }
    // The fewest bits dropped per channel that leave at most 256 colours.
    QHash<QRgb, int> palette;
    // Each pass scans all frames at one drop; the row loop stops once more than 256 colours are
    // seen, though the current row is finished first.
    for (int drop = 0; drop <= 8; ++drop) {
        palette.clear();
        for (const QImage& frame : flat)
            for (int y = 0; y < size.height() && palette.size() <= 256; ++y)
                for (int x = 0; x < size.width(); ++x)
                    palette.insert(Reduce(frame.pixel(x, y), drop), 0);
        if (palette.size() <= 256) {
            // Palette indices follow the hash's iteration order; the same hash maps pixels to
            // indices below, so the order only needs to be consistent within this pass.
            int next = 0;
            for (auto it = palette.begin(); it != palette.end(); ++it)
                it.value() = next++;
            QByteArray out("GIF89a");
            PutShort(out, size.width());
            PutShort(out, size.height());
            out.append(static_cast<char>(0xf7)); // global table of 256 colours
            out.append('\0');
            out.append('\0');
            // The table always has 256 entries; slots beyond the colours found stay black.
            QByteArray table(256 * 3, '\0');
            for (auto it = palette.cbegin(); it != palette.cend(); ++it) {
                table[it.value() * 3] = static_cast<char>(qRed(it.key()));
                table[it.value() * 3 + 1] = static_cast<char>(qGreen(it.key()));
                table[it.value() * 3 + 2] = static_cast<char>(qBlue(it.key()));
            }
            out.append(table);
            out.append(QByteArray::fromHex("21ff0b4e45545343415045322e300301000000")); // loop for ever
            for (const QImage& frame : flat) {
                out.append(QByteArray::fromHex("21f904"));
                out.append(static_cast<char>(0x04)); // leave the frame for the next
                // GIF delays are in hundredths of a second, rounded to nearest: 44 ms gives 4 and
                // 45 ms gives 5.
                PutShort(out, (delayMs + 5) / 10);
                out.append('\0');
                out.append('\0');
                out.append(static_cast<char>(0x2c));
                PutShort(out, 0);
                PutShort(out, 0);
                PutShort(out, size.width());
                PutShort(out, size.height());
                out.append('\0');
                std::vector<std::uint8_t> indices;
                indices.reserve(static_cast<std::size_t>(size.width() * size.height()));
                for (int y = 0; y < size.height(); ++y)
                    for (int x = 0; x < size.width(); ++x)
                        indices.push_back(static_cast<std::uint8_t>(palette.value(Reduce(frame.pixel(x, y), drop))));
                out.append(Compress(indices));
            }
            out.append(static_cast<char>(0x3b));
            QFile file(path);
            // False when the file cannot be opened or fewer bytes were written than were built.
            return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
        }
    }
    return false;
}

} // namespace skinart

/*
 * Builds two pieces of reply content for the RPC handlers. The first is the server clock as text,
 * shifted by a given number of seconds. The second is a verification-code picture returned as a
 * complete 24-bit BMP file in a std::string. The picture is drawn from the glyph table into a
 * white, bottom-up pixel buffer, and the file and info headers are then written in front of it,
 * little-endian, through Put16 and Put32.
 */
#include "RpcSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace sitesim {

std::string CurrentTimeText(int offsetSeconds)
{
    // The offset is added in whole seconds, so 3600 moves the text one hour ahead and a negative
    // value moves it back.
    const std::time_t now =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + static_cast<std::time_t>(offsetSeconds);
    // UTC: the console reads the text as the server's clock in UTC.
    std::tm utc{};
    // gmtime_r writes into the caller's struct rather than a shared static one.
    gmtime_r(&now, &utc);
    char text[32];
    // The fixed format is 19 characters, which fits the 32-byte buffer with its terminator.
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

namespace {

// Digits of five columns by seven rows, the top row first, bit 4 the left.
const std::uint8_t kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};

void Put16(std::string& out, unsigned value)
{
    // Low byte first (little-endian, as BMP stores numbers); bits above 16 are dropped.
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void Put32(std::string& out, std::uint32_t value)
{
    // Low half then high half gives the four bytes in little-endian order.
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

} // namespace

std::string VerifyPicture(const std::string& code, int width, int height)
{
    // Out-of-range sizes are pulled in: a width of 1000 becomes 400, and a height of 5 becomes 16.
    width = std::clamp(width, 16, 400);
    height = std::clamp(height, 16, 200);
    // BMP rows are padded to a multiple of 4 bytes: a width of 17 gives 51 bytes, padded to 52; a
    // width of 100 gives exactly 300.
    const int rowBytes = (width * 3 + 3) & ~3;
    std::string pixels(static_cast<std::size_t>(rowBytes) * height, '\xff');

    // Each digit in a cell of equal width, scaled to fit.
    const int count = std::max<int>(1, static_cast<int>(code.size()));
    // Every character takes a cell, digit or not. An empty code counts as one cell and draws
    // nothing, which gives a blank picture.
    const int cell = width / count;
    // A glyph is 5 by 7 units, with a spare unit kept around it. For example, width 120, height 40
    // and code "1234" give cell 30, min(28/6, 38/8) = 4, so each glyph is 20 by 28 pixels.
    const int scale = std::max(1, std::min((cell - 2) / 6, (height - 2) / 8));
    // Centres the glyph vertically; in the example, (40 - 28) / 2 = 6.
    const int top = (height - 7 * scale) / 2;
    for (int d = 0; d < static_cast<int>(code.size()); ++d) {
        const char c = code[static_cast<std::size_t>(d)];
        if (c < '0' || c > '9')
            continue;
        // Centres the glyph in its cell; in the example, digit 1 (d = 1) starts at 30 + (30 - 20)
        // / 2 = 35.
        const int left = d * cell + (cell - 5 * scale) / 2;
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                // 0x10 >> col tests bit 4 for the left column through bit 0 for the right one.
                if (!(kDigits[c - '0'][row] & (0x10 >> col)))
                    continue;
                for (int y = top + row * scale; y < top + (row + 1) * scale; ++y) {
                    for (int x = left + col * scale; x < left + (col + 1) * scale; ++x) {
                        // Needed because scale never drops below 1. With width 16 and ten digits,
                        // cell is 1 and left is d - 2, so the first glyph starts at x = -2.
                        if (x < 0 || x >= width || y < 0 || y >= height)
                            continue;
                        // Rows go bottom up.
                        const std::size_t at = static_cast<std::size_t>(height - 1 - y) * rowBytes + x * 3;
                        // Zeroing blue, green and red turns the pixel black on the white
                        // background.
                        pixels[at] = pixels[at + 1] = pixels[at + 2] = '\0';
                    }
                }
            }
        }
    }

    // A 14-byte file header (signature, file size, reserved, pixel offset 54) followed by a
    // 40-byte info header.
    std::string bmp = "BM";
    // In the example, rowBytes is 360, so the pixels take 14400 bytes and the file 14454.
    Put32(bmp, static_cast<std::uint32_t>(54 + pixels.size()));
    Put32(bmp, 0);
    Put32(bmp, 54);
    Put32(bmp, 40);
    Put32(bmp, static_cast<std::uint32_t>(width));
    // A positive height declares bottom-up rows, which is why the drawing loop flips y.
    Put32(bmp, static_cast<std::uint32_t>(height));
    // One plane, 24 bits per pixel, and compression 0 (uncompressed), followed by the pixel data
    // size.
    Put16(bmp, 1);
    Put16(bmp, 24);
    Put32(bmp, 0);
    Put32(bmp, static_cast<std::uint32_t>(pixels.size()));
    // Horizontal and vertical resolution, then two palette counts of zero, which a 24-bit picture
    // does not use.
    Put32(bmp, 2835);
    Put32(bmp, 2835);
    Put32(bmp, 0);
    Put32(bmp, 0);
    return bmp + pixels;
}

} // namespace sitesim

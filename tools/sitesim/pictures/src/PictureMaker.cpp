/*
 * Draws the passage pictures and the vehicle looks used across the site's pictures and video. A
 * plate, or the record id when there is no plate, is hashed into a look whose bits choose the body
 * width and colour. MakePassagePictures paints road, vehicle, plate and a caption of the record id
 * on a 640 x 480 image, then encodes the whole scene and a crop around the plate as JPEG. Text
 * uses a built-in 5 x 7 dot font rather than system fonts. Placement also comes from hashing, so
 * identical inputs repeat the same drawing.
 */
#include "sitesim/pictures/PictureMaker.h"
#include "sitesim/pictures/VehicleDrawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace sitesim {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Passed to QImage::save as the JPEG quality, on its 0 to 100 scale.
constexpr int kJpegQuality = 85;

// A 5 x 7 dot font for plates and captions, drawn without the font database:
// the bytes stay the same on every machine and need no GUI application.
struct Glyph {
    char character;
    const char* rows[7];
};

constexpr Glyph kGlyphs[] = {
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11111", "00010", "00100", "00010", "00001", "10001", "01110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
    {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
    {'D', {"11100", "10010", "10001", "10001", "10001", "10010", "11100"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
    {'G', {"01110", "10001", "10000", "10111", "10001", "10001", "01111"}},
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
    {'J', {"00111", "00010", "00010", "00010", "00010", "10010", "01100"}},
    {'K', {"10001", "10010", "10100", "11000", "10100", "10010", "10001"}},
    {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    {'N', {"10001", "10001", "11001", "10101", "10011", "10001", "10001"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {'Q', {"01110", "10001", "10001", "10001", "10101", "10010", "01101"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
    {'W', {"10001", "10001", "10001", "10101", "10101", "10101", "01010"}},
    {'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
    {'Y', {"10001", "10001", "10001", "01010", "00100", "00100", "00100"}},
    {'Z', {"11111", "00001", "00010", "00100", "01000", "10000", "11111"}},
    {'-', {"00000", "00000", "00000", "11111", "00000", "00000", "00000"}},
};

// Lower-case letters fold to upper case. A character with no entry gives nullptr, and DrawText
// draws it as a box.
const Glyph* GlyphOf(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == c)
            return &glyph;
    return nullptr;
}

// The characters of a UTF-8 text, one entry per code point (a character the
// font lacks is drawn as a box).
std::string Characters(const std::string& text)
{
    std::string out;
    // Continuation bytes (10xxxxxx) are skipped, and each non-ASCII lead byte becomes '\x01',
    // which has no glyph. So "é", two bytes, becomes one box.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            out += c < 0x80 ? static_cast<char>(c) : '\x01';
    return out;
}

int TextWidth(const std::string& characters, int dot)
{
    // Each character takes 5 dots plus a 1-dot gap, less the last gap: 9 characters at dot 3 take
    // 9 * 18 - 3 = 159 pixels.
    return characters.empty() ? 0 : static_cast<int>(characters.size()) * 6 * dot - dot;
}

void DrawText(QPainter& painter, const std::string& characters, int x, int y, int dot, const QColor& color)
{
    // Each lit dot is a dot x dot square placed from the top-left (x, y); a space only advances.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (char c : characters) {
        if (c == ' ') {
            x += 6 * dot;
            continue;
        }
        if (const Glyph* glyph = GlyphOf(c)) {
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (glyph->rows[row][column] == '1')
                        painter.drawRect(x + column * dot, y + row * dot, dot, dot);
        } else {
            // A missing glyph is an outlined 4 x 6-dot box, inset half a dot so a pen of width dot
            // stays inside the cell. Pen and brush are then set back for the filled dots.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(color, dot));
            painter.drawRect(QRectF(x + dot / 2.0, y + dot / 2.0, 4 * dot, 6 * dot));
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
        }
        x += 6 * dot;
    }
}

// Folds each byte in with an xor and then a multiply, so the same text always gives the same
// value.
std::uint32_t Hash(const std::string& text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Encodes through a QBuffer that writes straight into the byte array.
std::string Jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", kJpegQuality);
    return bytes.toStdString();
}

void DrawRoad(QPainter& painter)
{
    QLinearGradient asphalt(0, 0, 0, kHeight);
    asphalt.setColorAt(0, QColor(0x4a, 0x4e, 0x53));
    asphalt.setColorAt(1, QColor(0x6b, 0x6f, 0x74));
    painter.fillRect(0, 0, kWidth, kHeight, asphalt);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe8, 0xe8, 0xe0));
    // Dashed lane edges, 34 px long every 60 px, at x 60 and x 572.
    for (int y = 0; y < kHeight; y += 60) {
        painter.drawRect(60, y, 8, 34);
        painter.drawRect(kWidth - 68, y, 8, 34);
    }
    painter.drawRect(0, kHeight - 38, kWidth, 10); // stop line
}

} // namespace

int VehicleWidth(std::uint32_t look)
{
    // Widths run from 300 to 360 px. They are taken from the bits above the lowest four, while the
    // colour uses look % 12.
    return 300 + static_cast<int>((look >> 4) % 61);
}

int VehicleColorCode(std::uint32_t look)
{
    return 1 + static_cast<int>(look % 12);
}

QColor VehicleBodyColor(int colorCode)
{
    // By the records' codes 1 to 12. The red is darker than the marks a live
    // view draws over the video.
    static const QColor kBodies[] = {
        QColor(0xec, 0xf0, 0xf1), QColor(0xb4, 0xba, 0xbe), QColor(0x7a, 0x80, 0x82), QColor(0x1c, 0x1c, 0x1c),
        QColor(0x96, 0x28, 0x22), QColor(0x22, 0x2e, 0x6e), QColor(0x29, 0x80, 0xb9), QColor(0xf1, 0xc4, 0x0f),
        QColor(0x27, 0xae, 0x60), QColor(0x79, 0x55, 0x3d), QColor(0xe8, 0x8a, 0xaa), QColor(0x8e, 0x44, 0xad)};
    // Codes outside 1 to 12 fall back to the first colour.
    const int index = colorCode >= 1 && colorCode <= 12 ? colorCode - 1 : 0;
    return kBodies[index];
}

QRect DrawVehicle(QPainter& painter, std::uint32_t look)
{
    const QColor body = VehicleBodyColor(VehicleColorCode(look));
    const int width = VehicleWidth(look);
    const int left = 0;
    const int top = 0;
    // The body is 12 px shorter than kVehicleHeight. The shadow, drawn 12 px lower, ends exactly
    // at kVehicleHeight.
    const int height = kVehicleHeight - 12;

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70)); // shadow
    painter.drawRoundedRect(left - 6, top + 12, width + 12, height, 30, 30);
    painter.setBrush(body);
    painter.drawRoundedRect(left, top, width, height, 28, 28);
    // Windscreen and roof.
    QPolygonF glass;
    glass << QPointF(left + 40, top + 105) << QPointF(left + width - 40, top + 105)
          << QPointF(left + width - 70, top + 25) << QPointF(left + 70, top + 25);
    painter.setBrush(QColor(0x22, 0x31, 0x40));
    painter.drawPolygon(glass);
    painter.setBrush(QColor(255, 255, 255, 40));
    QPolygonF glare;
    glare << QPointF(left + 90, top + 95) << QPointF(left + 130, top + 95) << QPointF(left + 150, top + 35)
          << QPointF(left + 110, top + 35);
    painter.drawPolygon(glare);
    // Lights, grille, bumper, mirrors.
    painter.setBrush(QColor(0xff, 0xf3, 0xc4));
    painter.drawEllipse(QRect(left + 18, top + 140, 62, 30));
    painter.drawEllipse(QRect(left + width - 80, top + 140, 62, 30));
    painter.setBrush(body.darker(160));
    painter.drawRoundedRect(left + 95, top + 140, width - 190, 34, 8, 8);
    painter.setBrush(body.darker(130));
    painter.drawRect(left + 6, top + 238, width - 12, 24);
    // The mirrors start 22 px left of the body and end 22 px past its right edge, the
    // kVehicleMirror overhang.
    painter.drawRoundedRect(left - 22, top + 92, 26, 16, 5, 5);
    painter.drawRoundedRect(left + width - 4, top + 92, 26, 16, 5, 5);
    // The plate sits centred between grille and bumper, 160 x 36 at y 196. On a 320 px body it
    // spans x 80 to 240.
    return QRect(left + width / 2 - 80, top + 196, 160, 36);
}

void DrawPlate(QPainter& painter, const QRect& area, const std::string& plate)
{
    painter.setPen(QPen(QColor(0x11, 0x11, 0x11), 2));
    painter.setBrush(QColor(0xfa, 0xfa, 0xf5));
    painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x4e, 0xa8)); // the band at the left
    painter.drawRect(area.left() + 3, area.top() + 3, 12, area.height() - 6);
    // No plate still draws the blank plate and its band, only without text.
    const bool noPlate = plate.empty() || plate == "NoPlate";
    if (noPlate)
        return;
    const std::string characters = Characters(plate);
    // The band and the margins take 24 px, so a 160 px plate area leaves 136 px for text.
    const int room = area.width() - 24;
    int dot = 3;
    // Shrinks the dot from 3 until the text fits, stopping at 1 even if it still overflows. "B-XY
    // 0123" needs 159 px at dot 3 and 106 px at dot 2, so it is drawn at dot 2, centred 15 px into
    // the room.
    while (dot > 1 && TextWidth(characters, dot) > room)
        --dot;
    const int width = TextWidth(characters, dot);
    // std::max keeps text that is too wide starting just right of the band instead of over it.
    DrawText(painter, characters, area.left() + 18 + std::max(0, (room - width) / 2),
             area.top() + (area.height() - 7 * dot) / 2, dot, QColor(0x11, 0x11, 0x11));
}

PassagePictures MakePassagePictures(const std::string& recordId, const std::string& plate)
{
    QImage scene(kWidth, kHeight, QImage::Format_RGB32);
    QRect plateArea;
    {
        QPainter painter(&scene);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawRoad(painter);
        // The plate's vehicle, where this record's picture caught it.
        const bool noPlate = plate.empty() || plate == "NoPlate";
        // Without a plate the record id picks the look, so plate-less passages still vary. With a
        // plate, every record of that plate draws the same vehicle.
        const std::uint32_t look = VehicleLookOf(noPlate ? recordId : plate);
        const std::uint32_t where = Hash(recordId);
        // The record id shifts the vehicle -30 to +30 px sideways and 0 to 30 px down from y 120.
        // A 300 px vehicle lands at x 140 to 200, and its shadow ends at most at y 442, where the
        // stop line begins.
        const QPoint at((kWidth - VehicleWidth(look)) / 2 + static_cast<int>((where >> 12) % 61) - 30,
                        120 + static_cast<int>((where >> 20) % 31));
        // save and restore limit the translation to the vehicle, so the caption is drawn in scene
        // coordinates.
        painter.save();
        painter.translate(at);
        const QRect plateAt = DrawVehicle(painter, look);
        DrawPlate(painter, plateAt, plate);
        painter.restore();
        // The plate rectangle comes back in vehicle coordinates and is moved into the scene for
        // the crop.
        plateArea = plateAt.translated(at);
        // The camera's caption: the record it took.
        const std::string caption = Characters(recordId.substr(0, 40));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 140));
        painter.drawRect(8, 8, TextWidth(caption, 2) + 12, 26);
        DrawText(painter, caption, 14, 14, 2, QColor(0xff, 0xff, 0xff));
    }
    // The painter's scope has closed, so all drawing is finished before encoding.
    PassagePictures pictures;
    pictures.vehicle = Jpeg(scene);
    // The plate crop adds 4 px on every side of the plate area.
    pictures.plate = Jpeg(scene.copy(plateArea.adjusted(-4, -4, 4, 4)));
    return pictures;
}

std::uint32_t VehicleLookOf(const std::string& plate)
{
    std::uint32_t look = Hash(plate);
    // Mixes the hash again so that the low bits, which pick the colour, also depend on the high
    // bits.
    look ^= look >> 13;
    look *= 0x5bd1e995u;
    return look ^ (look >> 15);
}

int VehicleColorOf(const std::string& plate)
{
    return VehicleColorCode(VehicleLookOf(plate));
}

int VehicleTypeOf(const std::string& plate)
{
    // Widths of 340 to 360 count as a large car (2); 300 to 339 count as a small car (1).
    return VehicleWidth(VehicleLookOf(plate)) >= 340 ? 2 : 1;
}

std::string SitePlate(const std::string& letters, unsigned number)
{
    std::string plate = "B-";
    for (std::size_t i = 0; i < 2; ++i) {
        // Only upper-case A to Z are kept; a missing or other character becomes 'A'.
        // SitePlate("xy", 12345) gives "B-AA 2345".
        const char c = i < letters.size() ? letters[i] : 'A';
        plate += c >= 'A' && c <= 'Z' ? c : 'A';
    }
    char digits[8];
    // The number is cut to its last four digits and zero-padded, so 7 gives " 0007". The buffer
    // holds these five characters and the terminator.
    std::snprintf(digits, sizeof digits, " %04u", number % 10000);
    return plate + digits;
}

} // namespace sitesim

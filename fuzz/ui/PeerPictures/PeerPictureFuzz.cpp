// Pictures that peers send, decoded by Qt as the console decodes them. The
// first byte picks the way: 0 an alarm's picture (storage server or NVR,
// shown as a pixmap), 1 the central server's verification picture (Base64
// text, shown scaled in its label), 2 an export's picture (decoded, then
// written as JPEG); the rest is what the peer sent.
#include <Plinth/Encrypt.h>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPixmap>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "peer_picture_fuzz";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
    if (size == 0)
        return 0;
    const auto* bytes = reinterpret_cast<const uchar*>(data) + 1;
    const auto length = static_cast<uint>(size - 1);
    switch (data[0] % 3) {
    case 0: {
        QPixmap picture;
        if (picture.loadFromData(bytes, length) && picture.isNull())
            __builtin_trap();
        break;
    }
    case 1: {
        std::string decoded;
        if (!Plinth::Encrypt::Base64Decode_8Bit(std::string(reinterpret_cast<const char*>(bytes), length), decoded))
            break;
        QPixmap picture;
        picture.loadFromData(reinterpret_cast<const uchar*>(decoded.data()), static_cast<uint>(decoded.size()));
        if (!picture.isNull())
            (void)picture.scaled(QSize(100, 36), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        break;
    }
    default: {
        QImage picture;
        if (!picture.loadFromData(bytes, static_cast<int>(length)))
            break;
        // A picture that cannot be written leaves its cell empty; only a
        // crash would be wrong.
        QByteArray jpeg;
        QBuffer out(&jpeg);
        out.open(QIODevice::WriteOnly);
        (void)picture.save(&out, "jpeg");
        break;
    }
    }
    return 0;
}

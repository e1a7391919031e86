// Renders the skin's pictures at build time from SVG: icons of an installed
// icon theme and the project's own drawings, each at the size and in the
// colours its screen draws it. One line of the picture list per picture:
//
//   <resource path> <width>x<height> <source> [option=value ...]
//
// source: theme:<path below the theme folder, no suffix> or art:<name> (an
// SVG of the art folder); lines starting with "#" are comments. Options: fg=#rrggbb paints the picture's shape in
// one colour; bg=#rrggbb fills the canvas first; plate=#rrggbb puts a
// rounded plate under the picture; icon=<n> or icon=<w>x<h> is the size of
// the picture inside the canvas (centred; default the canvas);
// rotate=<degrees>. The suffix of the resource path picks the format (png,
// jpg).
//
// skinart <picture list> <theme folder> <art folder> <output folder>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

struct Picture {
    QString resource;
    QSize size;
    QString source;
    QColor fg;
    QColor bg;
    QColor plate;
    QSize icon;
    int rotate = 0;
    int line = 0;
};

bool Fail(const Picture& picture, const QString& why)
{
    std::fprintf(stderr, "skinart: line %d (%s): %s\n", picture.line, qUtf8Printable(picture.resource),
                 qUtf8Printable(why));
    return false;
}

QSize ParseSize(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() == 1)
        return QSize(parts[0].toInt(), parts[0].toInt());
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

bool ParseLine(const QString& text, int line, Picture& picture)
{
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    picture.line = line;
    if (fields.size() < 3)
        return Fail(picture, QStringLiteral("needs a resource path, a size and a source"));
    picture.resource = fields[0];
    picture.size = ParseSize(fields[1]);
    picture.source = fields[2];
    if (!picture.resource.startsWith(QLatin1String(":/")) || picture.size.isEmpty())
        return Fail(picture, QStringLiteral("bad resource path or size"));
    picture.icon = picture.size;
    for (int i = 3; i < fields.size(); ++i) {
        const QString key = fields[i].section(QLatin1Char('='), 0, 0);
        const QString value = fields[i].section(QLatin1Char('='), 1);
        const auto colour = [&](QColor& out) {
            out = QColor(value);
            return out.isValid();
        };
        if (key == QLatin1String("fg") || key == QLatin1String("bg") || key == QLatin1String("plate")) {
            QColor& out = key == QLatin1String("fg") ? picture.fg : key == QLatin1String("bg") ? picture.bg : picture.plate;
            if (!colour(out))
                return Fail(picture, QStringLiteral("bad colour %1").arg(value));
        } else if (key == QLatin1String("icon")) {
            picture.icon = ParseSize(value);
        } else if (key == QLatin1String("rotate")) {
            picture.rotate = value.toInt();
        } else {
            return Fail(picture, QStringLiteral("unknown option %1").arg(key));
        }
    }
    if (picture.icon.isEmpty() || picture.icon.width() > picture.size.width()
        || picture.icon.height() > picture.size.height())
        return Fail(picture, QStringLiteral("the picture must fit its canvas"));
    return true;
}

QString SourceFile(const Picture& picture, const QString& themeDir, const QString& artDir)
{
    if (picture.source.startsWith(QLatin1String("theme:")))
        return themeDir + QLatin1Char('/') + picture.source.mid(6) + QStringLiteral(".svg");
    if (picture.source.startsWith(QLatin1String("art:")))
        return artDir + QLatin1Char('/') + picture.source.mid(4) + QStringLiteral(".svg");
    return QString();
}

// The picture turned by `angle` degrees, on its plate and canvas.
QImage Render(const Picture& picture, QSvgRenderer& svg, qreal angle)
{
    QImage shape(picture.icon, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(picture.icon.width() / 2.0, picture.icon.height() / 2.0);
        painter.rotate(angle);
        painter.translate(-picture.icon.width() / 2.0, -picture.icon.height() / 2.0);
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(picture.icon)));
        if (picture.fg.isValid()) {
            // The theme's icons are one shape: keep its coverage, take our colour.
            painter.resetTransform();
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(shape.rect(), picture.fg);
        }
    }
    QImage canvas(picture.size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(picture.bg.isValid() ? picture.bg : QColor(Qt::transparent));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    if (picture.plate.isValid()) {
        QPainterPath plate;
        plate.addRoundedRect(QRectF(canvas.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.fillPath(plate, picture.plate);
    }
    const QPoint at((picture.size.width() - picture.icon.width()) / 2, (picture.size.height() - picture.icon.height()) / 2);
    painter.drawImage(at, shape);
    return canvas;
}

bool Make(const Picture& picture, const QString& themeDir, const QString& artDir, const QString& outDir)
{
    const QString file = SourceFile(picture, themeDir, artDir);
    if (file.isEmpty())
        return Fail(picture, QStringLiteral("the source must start with theme: or art:"));
    if (!QFileInfo::exists(file))
        return Fail(picture, QStringLiteral("%1 is missing (is the icon theme installed? scripts/setup.sh)").arg(file));
    QSvgRenderer svg(file);
    if (!svg.isValid())
        return Fail(picture, QStringLiteral("%1 is not a readable SVG").arg(file));
    const QString target = outDir + QLatin1Char('/') + picture.resource.mid(2);
    if (!QDir().mkpath(QFileInfo(target).path()))
        return Fail(picture, QStringLiteral("cannot make the folder of %1").arg(target));
    const QString suffix = QFileInfo(target).suffix().toLower();
    QImage image = Render(picture, svg, picture.rotate);
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    if (!image.save(target, nullptr, 95))
        return Fail(picture, QStringLiteral("cannot write %1").arg(target));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: skinart <picture list> <theme folder> <art folder> <output folder>\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "skinart: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString themeDir = QString::fromLocal8Bit(argv[2]);
    const QString artDir = QString::fromLocal8Bit(argv[3]);
    const QString outDir = QString::fromLocal8Bit(argv[4]);
    QTextStream in(&list);
    bool ok = true;
    for (int line = 1; !in.atEnd(); ++line) {
        const QString text = in.readLine().trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        Picture picture;
        ok = ParseLine(text, line, picture) && Make(picture, themeDir, artDir, outDir) && ok;
    }
    return ok ? 0 : 1;
}

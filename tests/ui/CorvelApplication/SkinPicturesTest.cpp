// Every resource path the console's code, forms and style sheets name opens
// once the skin is loaded: collected from the sources at test time, so a new
// screen is checked as soon as it names a picture.

#include <TestSupport/Skin.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// All scanning starts from this source root, and places are reported relative to it.
const QString kSource = QStringLiteral(LW_SOURCE_DIR);
// Not the console's: tests, benchmarks, fuzz targets, the build trees.
const QStringList kOutside{"tests", "bench", "fuzz", "build", "cmake", "scripts", ".git"};

bool Outside(const QString& path)
{
    const QString top = QDir(kSource).relativeFilePath(path).section(QLatin1Char('/'), 0, 0);
    return kOutside.contains(top) || top.startsWith(QLatin1String("build"));
}

// Every ":/..." path, with the file and line naming it.
QMap<QString, QString> NamedPaths()
{
    static const QRegularExpression path(QStringLiteral(R"((?<![\w:/]):/[\w.%@+-]+(/[\w.%@+-]*)*)"));
    QMap<QString, QString> named;
    QDirIterator files(kSource, {"*.cpp", "*.h", "*.ui", "*.qss"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (Outside(file))
            continue;
        QFile in(file);
        // Files that cannot be opened are skipped silently.
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        int line = 0;
        while (!in.atEnd()) {
            ++line;
            const QString text = QString::fromUtf8(in.readLine());
            auto match = path.globalMatch(text);
            while (match.hasNext()) {
                QString found = match.next().captured(0);
                // A path at the end of a sentence picks up the full stop, so ':/a/b.png.' becomes
                // ':/a/b.png'.
                while (found.endsWith(QLatin1Char('.')))
                    found.chop(1);
                // Only the first place found is kept for each path, and which file comes first
                // depends on the directory iteration order.
                if (!named.contains(found))
                    named.insert(found, QStringLiteral("%1:%2").arg(QDir(kSource).relativeFilePath(file)).arg(line));
            }
        }
    }
    return named;
}

// The resource paths a .qrc file provides.
QStringList QrcPaths(const QString& file)
{
    // Returns an empty list for a file that cannot be opened. Each file entry takes the most
    // recent qresource prefix and is named by its alias when it has one.
    QStringList paths;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return paths;
    QXmlStreamReader xml(&in);
    QString prefix;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("qresource")) {
            prefix = xml.attributes().value(QLatin1String("prefix")).toString();
        } else if (xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
            const QString name = xml.readElementText();
            // cleanPath collapses the doubled slashes, so prefix '/ParkingLot' with file
            // 'Images/a.png' gives ':/ParkingLot/Images/a.png'.
            paths << QDir::cleanPath(QStringLiteral(":/") + prefix + QLatin1Char('/') + (alias.isEmpty() ? name : alias));
        }
    }
    return paths;
}

// The paths the console's own libraries bring (their .qrc files), apart from the skin.
QSet<QString> OwnResources()
{
    // The skin's own qrc files are left out, so its paths are proved only by opening them after
    // LoadSkin.
    QSet<QString> own;
    QDirIterator files(kSource, {"*.qrc"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (Outside(file) || file.contains(QLatin1String("/Flatveneer/")))
            continue;
        for (const QString& path : QrcPaths(file))
            own.insert(path);
    }
    return own;
}

// Folder names end in '/', so ':/A/' matches ':/A/x.png' but not ':/AB/x.png'.
bool OwnFolder(const QSet<QString>& own, const QString& folder)
{
    for (const QString& path : own)
        if (path.startsWith(folder))
            return true;
    return false;
}

} // namespace

TEST(SkinPictures, EveryResourcePathTheConsoleNamesOpens)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    const QMap<QString, QString> named = NamedPaths();
    // The floor of 50 keeps a wrong source root from passing with nothing scanned.
    ASSERT_GT(named.size(), 50) << "the sources were not found under " << LW_SOURCE_DIR;
    const QSet<QString> own = OwnResources();
    QStringList faults;
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const QString& path = it.key();
        const QString where = QStringLiteral(" (%1)").arg(it.value());
        // Checks run in order. Composed paths are reported outright, and folders must exist or
        // prefix an own resource. Own resources are accepted without opening; any other file must
        // exist and, unless it is a style sheet, decode as an image.
        if (path.contains(QLatin1Char('%'))) {
            faults << QStringLiteral("composed: %1%2; write the whole path so this check finds it").arg(path, where);
        } else if (path.endsWith(QLatin1Char('/'))) {
            if (!QDir(path).exists() && !OwnFolder(own, path))
                faults << QStringLiteral("missing folder: %1%2").arg(path, where);
        } else if (own.contains(path)) {
            continue;
        } else if (!QFileInfo::exists(path)) {
            faults << QStringLiteral("missing: %1%2").arg(path, where);
        } else if (!path.endsWith(QLatin1String(".qss")) && !QImageReader(path).canRead()) {
            faults << QStringLiteral("unreadable picture: %1%2").arg(path, where);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A picture comes from one place: the static trees or the rendered list, not both.
TEST(SkinPictures, NoPathIsBothDrawnByHandAndRendered)
{
    const QString skin = kSource + QStringLiteral("/Flatveneer/");
    QStringList hand;
    // Paths from the skin's two hand-drawn qrc files.
    for (const QString& qrc : {QStringLiteral("GUIPublic.qrc"), QStringLiteral("Images.qrc")})
        hand << QrcPaths(skin + qrc);
    QFile list(skin + QStringLiteral("Pictures/Pictures.list"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList twice;
    QSet<QString> rendered;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (!line.startsWith(QLatin1String(":/")))
            continue;
        // Only lines starting with ':/' count, and the path is their first space-separated field.
        // A repeat inside the list itself counts as twice as well.
        const QString path = line.section(QLatin1Char(' '), 0, 0);
        if (hand.contains(path) || rendered.contains(path))
            twice << path;
        rendered.insert(path);
    }
    EXPECT_TRUE(twice.isEmpty()) << twice.join(QLatin1Char('\n')).toStdString();
}

// What the title bar and the tab column draw exists at the size they draw it.
TEST(SkinPictures, PicturesHaveTheSizeTheirPlaceDraws)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    const struct {
        const char* path;
        QSize size;
    } rows[] = {
        {":/ParkingLot/Images/ParkingLot/ic_status_unlock_nor.png", {24, 24}},
        {":/ParkingLot/Images/ParkingLot/ic_status_locked.png", {24, 24}},
        {":/ParkingLot/Images/ParkingLot/ic_status_ratio_nor.png", {24, 24}},
        {":/ParkingLot/Images/ParkingLot/status_nor.png", {24, 24}},
        {":/ParkingLot/Images/ParkingLot/head_down_nor.png", {12, 24}},
        {":/ParkingLot/Images/ParkingLot/title_close_nor.png", {30, 24}},
        {":/ParkingLot/Images/ParkingLot/ic_nav_alarm_sel.png", {24, 24}},
        {":/ParkingLot/Images/ParkingLot/login_bg.png", {520, 430}},
        {":/ParkingLot/About/Images/ParkingLot/About/about_logo.jpg", {60, 60}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // QImageReader reads the size from the image header. A path that fails to open gives an
        // invalid size, which fails the comparison.
        EXPECT_EQ(QImageReader(QString::fromLatin1(row.path)).size(), row.size);
    }
    QImageReader loading(QStringLiteral(":/ParkingLot/Images/ParkingLot/Loading.gif"));
    // The loading picture must be an animation with more than one frame.
    EXPECT_TRUE(loading.supportsAnimation());
    EXPECT_GT(loading.imageCount(), 1);
}

// The print dialog of a captured picture: what it shows, the page it prints,
// and a picture it cannot read; looked at with the skin loaded.
#include <CorvelGUIToolkit/PrintCaptureDialog.h>

#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>
#include <TestSupport/TempProgramFolder.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using CorvelGUIToolkit::CPrintCaptureDialog;

TEST(PrintCaptureDialog, ShowsAndLaysOutThePictureWithNameAndTime)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    lwtest::TempProgramFolder folder;
    const QString path = folder.qpath() + QStringLiteral("snap.jpg");
    // A picture with something in it: a blue gradient.
    QImage picture(640, 360, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(40, 80 + y / 4, 200));
    ASSERT_TRUE(picture.save(path));

    struct Row {
        const char* name;
        QString path;
        bool loads;
    };
    const Row rows[] = {
        {"PrintCaptureDialog", path, true},
        {"PrintCaptureDialog_unreadable", folder.qpath() + QStringLiteral("missing.jpg"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPrintCaptureDialog dialog;
        dialog.SetName(QStringLiteral("Entrance camera"));
        dialog.SetTime(QStringLiteral("2024-01-05 12:00:00"));
        dialog.SetPixmapPath(row.path);
        EXPECT_EQ(dialog.LoadPrint(), row.loads);
        EXPECT_EQ(dialog.HasPicture(), row.loads);
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("m_pPrintBtn"))->isEnabled(), row.loads);
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("m_pNameLabel"))->text(), QStringLiteral("Entrance camera"));
        dialog.show();
        lwtest::ExpectLooksRight(&dialog, QString::fromLatin1(row.name));
    }

    // The page: the picture across the width, the texts under it.
    CPrintCaptureDialog dialog;
    dialog.SetName(QStringLiteral("Entrance camera"));
    dialog.SetPixmapPath(path);
    ASSERT_TRUE(dialog.LoadPrint());
    QImage page(400, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    dialog.PaintPage(painter, page.rect());
    painter.end();
    EXPECT_GT(page.pixelColor(200, 100).blue(), 150);
    EXPECT_LT(page.pixelColor(200, 100).red(), 100);
    EXPECT_EQ(page.pixelColor(200, 390), QColor(Qt::white));
}

} // namespace

/*
 * A dialog that previews a captured picture with its name and time, and prints them on one page.
 * The caller sets the name, time and picture path, then calls LoadPrint, which reads the image and
 * enables Print only if the image loaded. Print runs the platform's print dialog through
 * CModalScript::Exec. If that dialog is accepted, the picture and the two text lines are painted
 * onto the printer, and the dialog closes as accepted when printing succeeds.
 */
#include <CorvelGUIToolkit/PrintCaptureDialog.h>

#include <CorvelGUIToolkit/ModalScript.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace CorvelGUIToolkit {

namespace {

constexpr int kPreviewWidth = 480;
constexpr int kPreviewHeight = 270;

} // namespace

CPrintCaptureDialog::CPrintCaptureDialog(QWidget* parent) : CBaseDialog(parent)
{
    setObjectName(QStringLiteral("CPrintCaptureDialog"));
    SetTitle(tr("Print"));
    QWidget* area = GetSetUpUiWidget();
    m_pPictureLabel = new QLabel(area);
    m_pPictureLabel->setObjectName(QStringLiteral("m_pPictureLabel"));
    m_pPictureLabel->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_pPictureLabel->setAlignment(Qt::AlignCenter);
    m_pNameLabel = new QLabel(area);
    m_pNameLabel->setObjectName(QStringLiteral("m_pNameLabel"));
    // Plain text, so a name holding markup is shown as typed.
    m_pNameLabel->setTextFormat(Qt::PlainText);
    m_pTimeLabel = new QLabel(area);
    m_pTimeLabel->setObjectName(QStringLiteral("m_pTimeLabel"));
    m_pTimeLabel->setTextFormat(Qt::PlainText);
    m_pPrintBtn = new QPushButton(tr("Print"), area);
    m_pPrintBtn->setObjectName(QStringLiteral("m_pPrintBtn"));
    m_pCancelBtn = new QPushButton(tr("Cancel"), area);
    m_pCancelBtn->setObjectName(QStringLiteral("m_pCancelBtn"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pPrintBtn);
    buttons->addWidget(m_pCancelBtn);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_pPictureLabel, 0, Qt::AlignHCenter);
    layout->addWidget(m_pNameLabel);
    layout->addWidget(m_pTimeLabel);
    layout->addLayout(buttons);

    connect(m_pPrintBtn, &QPushButton::clicked, this, &CPrintCaptureDialog::OnPrint);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

CPrintCaptureDialog::~CPrintCaptureDialog() = default;

void CPrintCaptureDialog::SetName(const QString& name)
{
    m_strName = name;
    m_pNameLabel->setText(name);
}

void CPrintCaptureDialog::SetPixmapPath(const QString& path)
{
    m_strPath = path;
}

void CPrintCaptureDialog::SetTime(const QString& time)
{
    m_strTime = time;
    m_pTimeLabel->setText(time);
}

bool CPrintCaptureDialog::LoadPrint()
{
    // The image is read only here, not in SetPixmapPath, and an empty path or an unreadable file
    // leaves it null.
    m_picture = m_strPath.isEmpty() ? QImage() : QImage(m_strPath);
    if (m_picture.isNull()) {
        m_pPictureLabel->setText(tr("The picture cannot be read."));
        m_pPrintBtn->setEnabled(false);
        return false;
    }
    // Only the preview is scaled, into 480x270 keeping proportions, and the full image is kept for
    // printing.
    m_pPictureLabel->setPixmap(QPixmap::fromImage(
        m_picture.scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_pPrintBtn->setEnabled(true);
    return true;
}

void CPrintCaptureDialog::PaintPage(QPainter& painter, const QRect& page) const
{
    const int lineHeight = painter.fontMetrics().height();
    // Two text lines plus half a line of gap are reserved below the picture, and the picture gets
    // the rest of the page.
    const int textRoom = 2 * lineHeight + lineHeight / 2;
    QRect pictureRoom(page.topLeft(), QSize(page.width(), std::max(0, page.height() - textRoom)));
    if (!m_picture.isNull()) {
        // Example: a 1920x1080 image in a 4000x5000 room becomes 4000x2250, drawn at the top left.
        const QSize size = m_picture.size().scaled(pictureRoom.size(), Qt::KeepAspectRatio);
        const QRect target(pictureRoom.topLeft(), size);
        painter.drawImage(target, m_picture);
        // The room shrinks to the drawn picture, so the text follows right under it rather than at
        // the bottom of the page.
        pictureRoom.setHeight(size.height());
    }
    const int top = pictureRoom.bottom() + lineHeight / 2;
    painter.drawText(QRect(page.left(), top, page.width(), lineHeight), Qt::AlignLeft, m_strName);
    painter.drawText(QRect(page.left(), top + lineHeight, page.width(), lineHeight), Qt::AlignLeft, m_strTime);
}

bool CPrintCaptureDialog::PrintTo(QPrinter& printer) const
{
    if (m_picture.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The paint rect is moved to 0,0 because a printer's painter already has its origin at the
    // corner of the printable area.
    PaintPage(painter, printer.pageLayout().paintRectPixels(printer.resolution()).translated(
                           -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft()));
    // Returns false when painting cannot begin or end. Without a loaded picture nothing is
    // printed.
    return painter.end();
}

void CPrintCaptureDialog::OnPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog chooser(&printer, this);
    // The platform's dialog runs through the modal script too, so a test
    // answers it (its handler may point the printer at a file).
    ModalRecord shown;
    shown.dialogClass = QStringLiteral("QPrintDialog");
    shown.windowTitle = chooser.windowTitle();
    if (CModalScript::Exec(&chooser, shown, QDialog::Rejected, [&chooser] { return chooser.exec(); }) !=
        QDialog::Accepted)
        return;
    // The dialog closes only when printing succeeds and stays open otherwise.
    if (PrintTo(printer))
        accept();
}

} // namespace CorvelGUIToolkit

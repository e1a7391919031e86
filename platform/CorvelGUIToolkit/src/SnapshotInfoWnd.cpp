/*
 * Shows a frameless, always-on-top tool window at the bottom right of the screen, with a thumbnail
 * of a snapshot file and its path, and hides it after a timer or on a click. One window is kept in
 * a function-local QPointer. ShowInformationAtScreenRightBottom creates it, or replaces it when
 * the parent differs, and then calls Show, which loads the picture, places the window and restarts
 * the hide timer.
 */
#include <CorvelGUIToolkit/SnapshotInfoWnd.h>

#include "ScreenCorner.h"

#include <Plinth/Assert.h>

#include <QCoreApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace CorvelGUIToolkit {

namespace {

QPointer<CSnapshotInfoWnd>& Window()
{
    // The QPointer turns null when the window is destroyed, e.g. together with its parent, so the
    // next call builds a new one.
    static QPointer<CSnapshotInfoWnd> window;
    return window;
}

} // namespace

CSnapshotInfoWnd::CSnapshotInfoWnd(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CSnapshotInfoWnd"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    m_pPicture = new QLabel(this);
    m_pPicture->setObjectName(QStringLiteral("SnapshotInfoPicture"));
    m_pPicture->setAlignment(Qt::AlignCenter);
    m_pPathLabel = new QLabel(this);
    m_pPathLabel->setObjectName(QStringLiteral("SnapshotInfoPath"));
    m_pPathLabel->setTextFormat(Qt::PlainText);
    m_pPathLabel->setWordWrap(true);
    m_pPathLabel->setMaximumWidth(kThumbnailWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_pPicture);
    layout->addWidget(m_pPathLabel);

    m_pHideTimer = new QTimer(this);
    m_pHideTimer->setSingleShot(true);
    connect(m_pHideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(const QString& path, QWidget* parent)
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Only the GUI thread may create and show the widget, and an empty path shows nothing.
    if (!PLINTH_ASSERT(app && QThread::currentThread() == app->thread()) || path.isEmpty())
        return;
    QPointer<CSnapshotInfoWnd>& window = Window();
    // A window is tied to one parent, so a call with a different parent, null included, replaces
    // it.
    if (window && window->parentWidget() != parent)
        delete window.data();
    if (!window)
        window = new CSnapshotInfoWnd(parent);
    window->Show(path);
}

CSnapshotInfoWnd* CSnapshotInfoWnd::Current()
{
    return Window().data();
}

bool CSnapshotInfoWnd::HasThumbnail() const
{
    return !m_pPicture->isHidden() && !m_pPicture->pixmap(Qt::ReturnByValue).isNull();
}

void CSnapshotInfoWnd::mousePressEvent(QMouseEvent* event)
{
    m_pHideTimer->stop();
    hide();
    QWidget::mousePressEvent(event);
}

void CSnapshotInfoWnd::Show(const QString& path)
{
    m_strPath = path;
    m_pPathLabel->setText(path);
    // Read scaled: a snapshot may be a large camera picture.
    QImageReader reader(path);
    QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    m_pPicture->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    // An unreadable file hides the picture, so only the path is shown.
    m_pPicture->setVisible(!image.isNull());
    detail::MoveToScreenRightBottom(this, parentWidget());
    show();
    raise();
    // Restarting the single-shot timer gives each new snapshot the full display time.
    m_pHideTimer->start(kAutoHideMs);
}

} // namespace CorvelGUIToolkit

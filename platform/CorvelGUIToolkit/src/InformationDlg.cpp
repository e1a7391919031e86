/*
 * Shows one shared notice in the bottom right corner of the screen. The notice is frameless, stays
 * on top and does not take focus. The static entry points keep at most one notice alive through a
 * QPointer, replace it when the parent changes, and must run on the GUI thread. Show sets the
 * text, places the window, then either keeps it up or starts a single-shot timer that hides it.
 * The close button and HideInformation both stop the timer before hiding, so a pending timeout
 * cannot act later.
 */
#include <CorvelGUIToolkit/InformationDlg.h>

#include "ScreenCorner.h"

#include <Plinth/Assert.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace CorvelGUIToolkit {

namespace {

// The single notice. The QPointer turns null by itself when the widget is deleted, here or
// together with its parent, so callers test it before use.
QPointer<CInformationDlg>& Notice()
{
    static QPointer<CInformationDlg> notice;
    return notice;
}

// False before a QCoreApplication exists or on any other thread; widgets may only be touched on
// the application's thread.
bool OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

CInformationDlg::CInformationDlg(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CInformationDlg"));
    // A tool window shown without activation, so keyboard input stays with whatever window the
    // user was working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMinimumWidth(280);
    setMaximumWidth(420);

    m_pTitleLabel = new QLabel(tr("Information"), this);
    m_pTitleLabel->setObjectName(QStringLiteral("InformationDlgTitle"));
    m_pCloseBtn = new QPushButton(QString(QChar(0x00D7)), this);
    m_pCloseBtn->setObjectName(QStringLiteral("InformationDlgCloseBtn"));
    m_pCloseBtn->setToolTip(tr("Close"));
    m_pCloseBtn->setFocusPolicy(Qt::NoFocus);
    auto* titleLayout = new QHBoxLayout;
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(m_pTitleLabel, 1);
    titleLayout->addWidget(m_pCloseBtn);

    // Plain text: notices carry names from servers and devices.
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setObjectName(QStringLiteral("InformationDlgText"));
    m_pTextLabel->setTextFormat(Qt::PlainText);
    m_pTextLabel->setWordWrap(true);
    m_pTextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 8, 12);
    layout->addLayout(titleLayout);
    layout->addWidget(m_pTextLabel, 1);

    m_pHideTimer = new QTimer(this);
    m_pHideTimer->setSingleShot(true);
    // The timeout only hides the widget; it stays alive in Notice() and is reused by the next
    // call.
    connect(m_pHideTimer, &QTimer::timeout, this, &QWidget::hide);
    connect(m_pCloseBtn, &QPushButton::clicked, this, [this] {
        m_pHideTimer->stop();
        hide();
    });
}

void CInformationDlg::ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep)
{
    // Empty text is ignored and any notice already shown stays as it is. When the assertion
    // reports false, nothing happens.
    if (!PLINTH_ASSERT(OnGuiThread()) || text.isEmpty())
        return;
    QPointer<CInformationDlg>& notice = Notice();
    // The notice stays above its parent's window, so it moves with a new parent.
    if (notice && notice->parentWidget() != parent)
        delete notice.data();
    if (!notice)
        notice = new CInformationDlg(parent);
    // When the notice is already visible, this replaces its text and restarts or stops the timer.
    notice->Show(text, keep);
}

void CInformationDlg::HideInformation()
{
    if (!PLINTH_ASSERT(OnGuiThread()))
        return;
    // Does nothing when no notice was ever made or it has since been deleted.
    if (CInformationDlg* notice = Notice().data()) {
        notice->m_pHideTimer->stop();
        notice->hide();
    }
}

CInformationDlg* CInformationDlg::Current()
{
    // May return null; nothing is created here.
    return Notice().data();
}

QString CInformationDlg::GetText() const
{
    return m_pTextLabel->text();
}

void CInformationDlg::Show(const QString& text, bool keep)
{
    m_bKeep = keep;
    m_pTextLabel->setText(text);
    // Placed before show(), so the window first appears in its corner instead of jumping there.
    detail::MoveToScreenRightBottom(this, parentWidget());
    show();
    raise();
    // A kept notice stays until it is closed. Otherwise start() restarts any countdown still
    // running from an earlier text.
    if (keep)
        m_pHideTimer->stop();
    else
        m_pHideTimer->start(kAutoHideMs);
}

} // namespace CorvelGUIToolkit

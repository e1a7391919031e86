/*
 * The busy box shown while work runs: an animated picture when it loads, a plain-text message and,
 * when closable, a close button. The wait ends through Stop, which keeps the first result and
 * closes the box if it runs or shows. Later Stops and rejects leave that result untouched, and
 * exec returns a result that came early without showing anything. exec goes through CModalScript;
 * when the box is open to quit, RunLoop shows it non-modal in its own event loop, and a
 * CWaitInputGuard holds back other input instead.
 */
#include <CorvelGUIToolkit/ChaseDialog.h>

#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/SkinPicture.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace CorvelGUIToolkit {

namespace {

// Dynamic property that LetThrough sets on widgets the operator may still reach while a wait open
// to quit shows.
const char kLetThroughWaits[] = "lwLetThroughWaits";

// Only these input types are held back; paint, timer and queued events pass, so the GUI stays
// alive.
bool IsOperatorInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// While a wait open to the quit shows: the operator's input reaches only
// the wait, the marked widgets, and the modal boxes shown meanwhile (those
// block the rest themselves); a window's close from the window system only
// marked windows.
class CWaitInputGuard : public QObject {
public:
    explicit CWaitInputGuard(QWidget* wait) : m_wait(wait) { qApp->installEventFilter(this); }
    ~CWaitInputGuard() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Non-widgets always pass, and everything passes while a modal box is active, since Qt's
        // own modality blocks the other windows then.
        if (!receiver->isWidgetType() || QApplication::activeModalWidget())
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        if (m_wait && (widget == m_wait || m_wait->isAncestorOf(widget)))
            return false;
        // Only closes from the window system are held, and only for unmarked widgets; closes made
        // by code pass.
        if (event->type() == QEvent::Close)
            return event->spontaneous() && !widget->property(kLetThroughWaits).toBool();
        return IsOperatorInput(event->type()) && !widget->property(kLetThroughWaits).toBool();
    }

private:
    const QPointer<QWidget> m_wait;
};

} // namespace

CChaseDialog::CChaseDialog(QWidget* parent, const QString& picturePath, const QString& text, bool closable)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_strPicturePath(picturePath), m_bClosable(closable)
{
    setObjectName(QStringLiteral("CChaseDialog"));
    setModal(true);

    m_pPicture = new QLabel(this);
    m_pPicture->setObjectName(QStringLiteral("ChaseDialogPicture"));
    m_pPicture->setAlignment(Qt::AlignCenter);
    m_pMovie = new QMovie(picturePath, QByteArray(), this);
    // An unreadable picture hides its row; a missing picture is reported only when a path was
    // given.
    if (m_pMovie->isValid()) {
        m_pPicture->setMovie(m_pMovie);
    } else {
        if (!picturePath.isEmpty())
            ReportMissingPicture(picturePath);
        m_pPicture->hide();
    }

    // Plain text: the caller's text shows as it is.
    m_pText = new QLabel(this);
    m_pText->setObjectName(QStringLiteral("ChaseDialogText"));
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setAlignment(Qt::AlignCenter);
    m_pText->setWordWrap(true);
    m_pText->setText(text);

    m_pCloseBtn = new QPushButton(tr("Close"), this);
    m_pCloseBtn->setObjectName(QStringLiteral("ChaseDialogCloseBtn"));
    m_pCloseBtn->setVisible(closable);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &CChaseDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(m_pPicture);
    layout->addWidget(m_pText);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_pCloseBtn);
    layout->addLayout(bottom);
}

CChaseDialog::~CChaseDialog() = default;

QString CChaseDialog::GetText() const
{
    return m_pText->text();
}

int CChaseDialog::exec()
{
    // Stop came before exec: the box never opens and the stored result is returned.
    if (m_nStopResult != -1)
        return m_nStopResult;
    m_bInModalRun = true;
    // The box may go with its parent while it runs (a screen closed meanwhile).
    const QPointer<CChaseDialog> self(this);
    const int result = CModalScript::Exec(this, Describe(), QDialog::Rejected, [this] { return RunLoop(); });
    // The flag is only cleared when the box outlived its run.
    if (self)
        m_bInModalRun = false;
    return result;
}

int CChaseDialog::RunLoop()
{
    if (!m_bOpenToQuit)
        return QDialog::exec();
    if (m_nStopResult != -1)
        return m_nStopResult;
    // Not modal: Qt drops every click on a window a modal box blocks, the
    // main window's close included; the guard keeps the rest away instead.
    const QPointer<CChaseDialog> self(this);
    const CWaitInputGuard guard(this);
    QEventLoop loop;
    // Both finishing and destruction end the loop, so a box deleted with its parent does not leave
    // the loop waiting.
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Preset so a run that ends without done() answers Rejected.
    setResult(QDialog::Rejected);
    show();
    // show() may run code that stops or deletes the box; the loop is entered only while the box
    // still stands and shows, so it never waits for a finish that has already come.
    if (self && isVisible())
        loop.exec(QEventLoop::DialogExec);
    return self ? result() : int(QDialog::Rejected);
}

void CChaseDialog::SetOpenToQuit(bool open)
{
    m_bOpenToQuit = open;
    // Modal exactly when not open to quit; in that case the guard in RunLoop takes modality's
    // place.
    setModal(!open);
}

void CChaseDialog::LetThrough(QWidget* widget)
{
    if (widget)
        widget->setProperty(kLetThroughWaits, true);
}

void CChaseDialog::OnStopChaseByAccept()
{
    Stop(QDialog::Accepted);
}

void CChaseDialog::OnStopChaseByReject()
{
    Stop(QDialog::Rejected);
}

void CChaseDialog::Stop(int result)
{
    if (m_nStopResult != -1)
        return;
    m_nStopResult = result;
    // Closes only a box that runs or shows; otherwise the result waits for exec, which returns it
    // at once.
    if (m_bInModalRun || isVisible())
        done(result);
}

void CChaseDialog::OnImmediatelyStopChase()
{
    Stop(QDialog::Accepted);
}

void CChaseDialog::reject()
{
    // Escape, the close button and the window's close reach here; the wait
    // itself ends through Stop, and a wait that ended keeps its result.
    if (m_nStopResult != -1 || !m_bClosable)
        return;
    // Set before SignalCancel, so a Stop from a handler is ignored and the cancel result stays.
    m_nStopResult = QDialog::Rejected;
    const QPointer<CChaseDialog> self(this);
    Q_EMIT SignalCancel();
    // A SignalCancel handler may have deleted the box.
    if (self)
        QDialog::reject();
}

void CChaseDialog::closeEvent(QCloseEvent* event)
{
    // A box that cannot be closed ignores close requests until the wait has ended.
    if (m_bClosable || m_nStopResult != -1)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void CChaseDialog::showEvent(QShowEvent* event)
{
    // The animation runs only while the box shows; hideEvent stops it again.
    if (m_pMovie->isValid())
        m_pMovie->start();
    QDialog::showEvent(event);
}

void CChaseDialog::hideEvent(QHideEvent* event)
{
    m_pMovie->stop();
    QDialog::hideEvent(event);
}

ModalRecord CChaseDialog::Describe() const
{
    ModalRecord record;
    record.dialogClass = QString::fromLatin1(metaObject()->className());
    record.windowTitle = windowTitle();
    record.text = GetText();
    if (m_bClosable)
        record.buttons << m_pCloseBtn->text();
    return record;
}

} // namespace CorvelGUIToolkit

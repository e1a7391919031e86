/*
 * A frameless warning or confirmation box with its own title bar, a plain-text message, and OK and
 * Cancel buttons. The static helpers build a box on the heap, fill it, run it modally and delete
 * it, returning the result. exec goes through CModalScript::Exec and hands it a record of the
 * box's title, text and visible buttons. Because the window has no frame, an event filter on the
 * title bar lets the user drag it.
 */
#include <CorvelGUIToolkit/WarningDlg.h>

#include <CorvelGUIToolkit/ModalScript.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace CorvelGUIToolkit {

CWarningDlg::CWarningDlg(QWidget* parent, bool withCancel)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CWarningDlg"));
    setMinimumWidth(360);

    m_pTitleBar = new QWidget(this);
    m_pTitleBar->setObjectName(QStringLiteral("WarningDlgTitleBar"));
    m_pTitleLabel = new QLabel(m_pTitleBar);
    m_pTitleLabel->setObjectName(QStringLiteral("WarningDlgTitle"));
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    m_pCloseBtn = new QPushButton(QString(QChar(0x00D7)), m_pTitleBar);
    m_pCloseBtn->setObjectName(QStringLiteral("WarningDlgCloseBtn"));
    m_pCloseBtn->setToolTip(tr("Close"));
    m_pCloseBtn->setAutoDefault(false);
    // Without auto-default or focus, the close button never takes Enter away from OK.
    m_pCloseBtn->setFocusPolicy(Qt::NoFocus);
    auto* titleLayout = new QHBoxLayout(m_pTitleBar);
    titleLayout->setContentsMargins(12, 6, 6, 6);
    titleLayout->addWidget(m_pTitleLabel, 1);
    titleLayout->addWidget(m_pCloseBtn);
    // The dialog filters its title bar's mouse events to drag the frameless window.
    m_pTitleBar->installEventFilter(this);

    // Plain text: messages carry server and device texts that must show as
    // they are, not as markup.
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setObjectName(QStringLiteral("WarningDlgText"));
    m_pTextLabel->setTextFormat(Qt::PlainText);
    m_pTextLabel->setWordWrap(true);
    m_pTextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_pBottom = new QWidget(this);
    m_pBottom->setObjectName(QStringLiteral("WarningDlgBottom"));
    m_pConfirmBtn = new QPushButton(tr("OK"), m_pBottom);
    m_pConfirmBtn->setObjectName(QStringLiteral("WarningDlgConfirmBtn"));
    // OK is the default button, so Enter accepts.
    m_pConfirmBtn->setDefault(true);
    m_pCancelBtn = new QPushButton(tr("Cancel"), m_pBottom);
    m_pCancelBtn->setObjectName(QStringLiteral("WarningDlgCancelBtn"));
    // withCancel sets only whether Cancel starts visible.
    m_pCancelBtn->setVisible(withCancel);
    auto* bottomLayout = new QHBoxLayout(m_pBottom);
    bottomLayout->setContentsMargins(12, 6, 12, 12);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(m_pConfirmBtn);
    bottomLayout->addWidget(m_pCancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTitleBar);
    auto* textLayout = new QVBoxLayout;
    textLayout->setContentsMargins(20, 16, 20, 16);
    textLayout->addWidget(m_pTextLabel);
    layout->addLayout(textLayout, 1);
    layout->addWidget(m_pBottom);

    // OK accepts; Cancel and the close button both reject, so a result cannot tell them apart.
    connect(m_pConfirmBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

CWarningDlg::~CWarningDlg() = default;

void CWarningDlg::SetTitle(const QString& title)
{
    m_pTitleLabel->setText(title);
}

QString CWarningDlg::GetTitle() const
{
    return m_pTitleLabel->text();
}

void CWarningDlg::SetText(const QString& text)
{
    m_pTextLabel->setText(text);
}

QString CWarningDlg::GetText() const
{
    return m_pTextLabel->text();
}

void CWarningDlg::SetCloseBtnVisible(bool visible)
{
    m_pCloseBtn->setVisible(visible);
}

void CWarningDlg::SetConfirmBtnVisible(bool visible)
{
    m_pConfirmBtn->setVisible(visible);
}

void CWarningDlg::SetCancelBtnVisible(bool visible)
{
    m_pCancelBtn->setVisible(visible);
}

void CWarningDlg::SetBottomVisible(bool visible)
{
    m_pBottom->setVisible(visible);
}

void CWarningDlg::SetConfirmBtnText(const QString& text)
{
    m_pConfirmBtn->setText(text);
}

void CWarningDlg::SetCancelBtnText(const QString& text)
{
    m_pCancelBtn->setText(text);
}

int CWarningDlg::exec()
{
    // Hands CModalScript::Exec the box's record, QDialog::Rejected and a callback that runs the
    // real modal loop.
    return CModalScript::Exec(this, Describe(), QDialog::Rejected, [this] { return QDialog::exec(); });
}

ModalRecord CWarningDlg::Describe() const
{
    ModalRecord record;
    record.dialogClass = QString::fromLatin1(metaObject()->className());
    record.windowTitle = windowTitle();
    record.title = GetTitle();
    record.text = GetText();
    // Only buttons that would show with the box are listed.
    for (const QPushButton* button : {m_pConfirmBtn, m_pCancelBtn}) {
        // isVisibleTo(this) is false when the button or the bottom bar is hidden, even before the
        // box is shown.
        if (button->isVisibleTo(this))
            record.buttons << button->text();
    }
    return record;
}

int CWarningDlg::Run(const QString& title, const QString& text, QWidget* parent, bool withCancel,
                     bool withBottom)
{
    // On the heap behind a guard: the parent may go away while the modal
    // loop runs, and takes the box with it.
    QPointer<CWarningDlg> dialog = new CWarningDlg(parent, withCancel);
    // The title goes both to the window title and to the label drawn in the custom title bar.
    dialog->setWindowTitle(title);
    dialog->SetTitle(title);
    dialog->SetText(text);
    dialog->SetBottomVisible(withBottom);
    const int result = dialog->exec();
    // If the parent went away during exec, the guard is null and the delete does nothing.
    delete dialog.data();
    return result;
}

int CWarningDlg::ShowMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    return Run(title, text, parent, false, true);
}

int CWarningDlg::ShowMessageInfoWithoutBottom(const QString& title, const QString& text, QWidget* parent)
{
    return Run(title, text, parent, false, false);
}

int CWarningDlg::CheckMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    // Accepted maps to 1; Cancel, close and any other result map to 0.
    return Run(title, text, parent, true, true) == QDialog::Accepted ? 1 : 0;
}

bool CWarningDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The frameless box moves by its title bar.
    if (watched == m_pTitleBar) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_bDragging = true;
                // The offset from the window's corner to the grab point keeps the box from jumping
                // under the cursor.
                m_dragOffset = mouse->globalPos() - frameGeometry().topLeft();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_bDragging) {
                // Moving to the global position minus that offset keeps the grab point under the
                // cursor.
                move(static_cast<QMouseEvent*>(event)->globalPos() - m_dragOffset);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // Release ends any drag, and the event is not consumed.
            m_bDragging = false;
            break;
        default:
            break;
        }
    }
    // Other watched objects and the events not consumed above go to the base filter.
    return QDialog::eventFilter(watched, event);
}

} // namespace CorvelGUIToolkit

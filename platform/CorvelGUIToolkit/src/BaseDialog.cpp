/*
 * A frameless dialog with a title row above a content area, into which callers place their widget.
 * The title row holds a plain-text label and a close button that rejects, and it also serves as
 * the drag handle for moving the window. exec runs through CModalScript with the record Describe
 * builds: the class name, window title, title and the texts of the content's labels. Subclasses
 * add further rows to the main layout below the content.
 */
#include <CorvelGUIToolkit/BaseDialog.h>

#include <CorvelGUIToolkit/ModalScript.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace CorvelGUIToolkit {

CBaseDialog::CBaseDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags ? flags : (Qt::Dialog | Qt::FramelessWindowHint)),
      CWidgetSizeFactory(this)
{
    m_pTitleWidget = new QWidget(this);
    m_pTitleWidget->setObjectName(QStringLiteral("m_pTitleWidget"));
    m_pTitleLabel = new QLabel(m_pTitleWidget);
    m_pTitleLabel->setObjectName(QStringLiteral("m_pTitleLabel"));
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    m_pCloseBtn = new QPushButton(m_pTitleWidget);
    m_pCloseBtn->setObjectName(QStringLiteral("m_pCloseBtn"));
    m_pCloseBtn->setToolTip(tr("Close"));
    // Not auto-default and never focused, so Enter goes to the dialog's default button instead of
    // closing it.
    m_pCloseBtn->setAutoDefault(false);
    m_pCloseBtn->setFocusPolicy(Qt::NoFocus);
    m_pCloseBtn->setText(QString(QChar(0x00D7)));
    auto* titleLayout = new QHBoxLayout(m_pTitleWidget);
    titleLayout->setContentsMargins(12, 6, 6, 6);
    titleLayout->addWidget(m_pTitleLabel, 1);
    titleLayout->addWidget(m_pCloseBtn);
    // Mouse events on the title row move the window; see eventFilter.
    m_pTitleWidget->installEventFilter(this);

    m_pSetUpUiWidget = new QWidget(this);
    m_pSetUpUiWidget->setObjectName(QStringLiteral("m_pSetUpUiWidget"));

    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    m_pMainLayout->setSpacing(0);
    m_pMainLayout->addWidget(m_pTitleWidget);
    // Stretch 1 gives the content area all spare height, keeping the title row at its natural
    // height.
    m_pMainLayout->addWidget(m_pSetUpUiWidget, 1);

    connect(m_pCloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

CBaseDialog::~CBaseDialog() = default;

void CBaseDialog::SetTitle(const QString& title)
{
    m_pTitleLabel->setText(title);
}

QString CBaseDialog::GetTitle() const
{
    return m_pTitleLabel->text();
}

void CBaseDialog::SetCloseBtnVisible(bool visible)
{
    m_pCloseBtn->setVisible(visible);
}

void CBaseDialog::SetContentWnd(QWidget* content)
{
    if (!content)
        return;
    QLayout* layout = m_pSetUpUiWidget->layout();
    // The first content creates a zero-margin layout; later contents stack below earlier ones in
    // the same layout.
    if (!layout) {
        layout = new QVBoxLayout(m_pSetUpUiWidget);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(content);
}

void CBaseDialog::HideTitle()
{
    m_pTitleWidget->hide();
}

int CBaseDialog::exec()
{
    return CModalScript::Exec(this, Describe(), QDialog::Rejected, [this] { return QDialog::exec(); });
}

ModalRecord CBaseDialog::Describe() const
{
    ModalRecord record;
    record.dialogClass = QString::fromLatin1(metaObject()->className());
    record.windowTitle = windowTitle();
    record.title = GetTitle();
    QStringList texts;
    // findChildren searches recursively, so labels nested anywhere in the content count; empty
    // labels are skipped, and the texts are joined one per line.
    for (const QLabel* label : m_pSetUpUiWidget->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    record.text = texts.join(QLatin1Char('\n'));
    return record;
}

bool CBaseDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pTitleWidget) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_bDragging = true;
                // The offset from the window's top-left to the cursor at the press keeps the
                // grabbed point under the cursor. Example: window at (100,50), press at (130,60)
                // gives offset (30,10); a move to (200,100) places the window at (170,90).
                m_dragOffset = mouse->globalPos() - frameGeometry().topLeft();
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_bDragging)
                move(static_cast<QMouseEvent*>(event)->globalPos() - m_dragOffset);
            break;
        case QEvent::MouseButtonRelease:
            m_bDragging = false;
            break;
        default:
            break;
        }
    }
    // Title-row events are never consumed here, so the close button and label still receive them.
    return QDialog::eventFilter(watched, event);
}

} // namespace CorvelGUIToolkit

#include <CorvelPlayWindow/ui/LiveView/LiveViewEventTip.h>

#include <CorvelGUIToolkit/PushButton.h>

#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QTextDocument>

CLiveViewEventTip::CLiveViewEventTip(int margin, QWidget* parent)
    : QLabel(parent), m_pCovered(parent), m_nMargin(margin)
{
    setObjectName(QStringLiteral("LiveViewEventTip"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(0, 24);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignCenter);
    setMargin(3);

    m_pLayout = new QGridLayout(this);
    m_pButton = new CorvelGUIToolkit::CPushButton(this);
    m_pButton->setFixedWidth(100);
    m_pLayout->addItem(new QSpacerItem(10, 10), 0, 0);
    m_pLayout->addWidget(m_pButton, 1, 0, Qt::AlignHCenter);
    m_pLayout->addItem(new QSpacerItem(10, 10), 2, 0);
    m_pLayout->setRowStretch(0, 3);
    m_pLayout->setRowStretch(1, 1);
    m_pLayout->setRowStretch(2, 1);
    connect(m_pButton, &QPushButton::clicked, this, &CLiveViewEventTip::SignalBtnClicked);
    m_pButton->hide();
    hide();
}

CLiveViewEventTip::~CLiveViewEventTip() = default;

void CLiveViewEventTip::ShowElided()
{
    // Escaped: a camera name or peer text with markup shows as typed and
    // loads nothing.
    setText(fontMetrics().elidedText(m_strText, Qt::ElideRight, width()).toHtmlEscaped());
}

void CLiveViewEventTip::SetTipText(const QString& text)
{
    if (text.isEmpty()) {
        m_strText.clear();
        return;
    }
    setToolTip(Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
    m_strText = text;
    ShowElided();
    UpdateTipGeometry();
}

void CLiveViewEventTip::SetButtonText(const QString& text)
{
    if (text.isEmpty())
        return;
    m_pButton->setText(text);
    m_pButton->show();
}

void CLiveViewEventTip::ClearTip()
{
    m_strText.clear();
    setText(QString());
    setToolTip(QString());
    m_pButton->setText(QString());
    m_pButton->hide();
    hide();
}

void CLiveViewEventTip::UpdateTipGeometry()
{
    adjustSize();
    if (m_pCovered)
        setGeometry(m_nMargin, m_nMargin, m_pCovered->width() - 2 * m_nMargin, m_pCovered->height() - 2 * m_nMargin);
    ShowElided();
    if (m_strText.isEmpty())
        hide();
}

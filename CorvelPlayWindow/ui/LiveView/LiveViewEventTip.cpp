/*
 * Places a label over its parent less a margin, eliding its kept text to the label's width. The
 * label shows an optional button below the text and hides itself whenever no text is kept.
 */
#include <CorvelPlayWindow/ui/LiveView/LiveViewEventTip.h>

#include <CorvelGUIToolkit/PushButton.h>

#include <QFontMetrics>
#include <QGridLayout>

CLiveViewEventTip::CLiveViewEventTip(int margin, QWidget* parent)
    : QLabel(parent), m_pCovered(parent), m_nMargin(margin)
{
    setAlignment(Qt::AlignCenter);
    m_pLayout = new QGridLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pButton = new CorvelGUIToolkit::CPushButton(this);
    m_pButton->setObjectName(QStringLiteral("m_pTipButton"));
    m_pButton->setFixedWidth(100);
    m_pButton->hide();
    // Below the centred text.
    m_pLayout->setRowStretch(0, 1);
    m_pLayout->addWidget(m_pButton, 1, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_pLayout->setRowStretch(2, 1);
    connect(m_pButton, &QPushButton::clicked, this, &CLiveViewEventTip::SignalBtnClicked);
    hide();
}

CLiveViewEventTip::~CLiveViewEventTip() = default;

void CLiveViewEventTip::SetTipText(const QString& text)
{
    // The label's shown text and tool tip stay as they were; the next UpdateTipGeometry then hides
    // the tip.
    if (text.isEmpty()) {
        m_strText.clear();
        return;
    }
    setToolTip(text);
    m_strText = text;
    ShowElided();
    // The text is elided once at the current width, then again after the geometry changes.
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
    QLabel::clear();
    setToolTip(QString());
    m_pButton->setText(QString());
    m_pButton->hide();
    hide();
}

void CLiveViewEventTip::UpdateTipGeometry()
{
    // With no covered widget, the size comes from adjustSize alone. Elision has to be repeated
    // here, because setGeometry changed the width that ShowElided measures against.
    adjustSize();
    if (m_pCovered)
        setGeometry(m_nMargin, m_nMargin, m_pCovered->width() - 2 * m_nMargin,
                    m_pCovered->height() - 2 * m_nMargin);
    ShowElided();
    if (m_strText.isEmpty())
        hide();
}

void CLiveViewEventTip::ShowElided()
{
    // A width below zero is treated as zero.
    setText(fontMetrics().elidedText(m_strText, Qt::ElideRight, qMax(0, width())));
}

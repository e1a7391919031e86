#include <CorvelGUIToolkit/ElidedText.h>

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>

namespace CorvelGUIToolkit {

namespace {

const char kKeeperName[] = "CorvelGUIToolkit_ElidedTextKeeper";

QString Shown(QLabel* label, const QString& text, Qt::TextElideMode mode)
{
    const int width = label->maximumWidth() < QWIDGETSIZE_MAX ? label->maximumWidth() : label->width();
    const QMargins margins = label->contentsMargins();
    const int room = width - margins.left() - margins.right() - 2 * label->margin();
    return label->fontMetrics().elidedText(text, mode, room);
}

void Show(QLabel* label, const QString& text, const QString& shown)
{
    label->setText(shown);
    // Tool tips guess rich text: the text of a plain label stays plain there too.
    QString toolTip = shown == text ? QString() : text;
    if (label->textFormat() == Qt::PlainText && Qt::mightBeRichText(toolTip))
        toolTip = Qt::convertFromPlainText(toolTip, Qt::WhiteSpaceNormal);
    label->setToolTip(toolTip);
}

// A label often gets its text before the layout has given it its width: the
// whole text is kept and cut again to each new width, until someone else
// sets the label's text.
class CElidedTextKeeper : public QObject {
public:
    explicit CElidedTextKeeper(QLabel* label) : QObject(label), m_pLabel(label)
    {
        setObjectName(QLatin1String(kKeeperName));
        label->installEventFilter(this);
    }

    void Set(const QString& text, Qt::TextElideMode mode)
    {
        m_text = text;
        m_mode = mode;
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pLabel && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            && m_pLabel->text() == m_shown)
            Apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void Apply()
    {
        m_shown = Shown(m_pLabel, m_text, m_mode);
        Show(m_pLabel, m_text, m_shown);
    }

    QPointer<QLabel> m_pLabel;
    QString m_text;
    QString m_shown;
    Qt::TextElideMode m_mode = Qt::ElideRight;
};

} // namespace

void SetElidedText(QLabel* label, const QString& text, Qt::TextElideMode mode)
{
    if (!label)
        return;
    label->ensurePolished();
    auto* keeper = static_cast<CElidedTextKeeper*>(
        label->findChild<QObject*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new CElidedTextKeeper(label);
    keeper->Set(text, mode);
}

} // namespace CorvelGUIToolkit

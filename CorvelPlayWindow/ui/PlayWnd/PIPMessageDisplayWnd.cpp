#include <CorvelPlayWindow/ui/PlayWnd/PIPMessageDisplayWnd.h>

#include <QFontMetrics>
#include <QTextDocument>

namespace CorvelPlayWindow {

CPIPMessageDisplayWnd::CPIPMessageDisplayWnd(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignCenter);
}

CPIPMessageDisplayWnd::~CPIPMessageDisplayWnd() = default;

void CPIPMessageDisplayWnd::SetMessage(const QString& text)
{
    // The text comes from peers (camera names, error texts): escaped, so
    // markup shows as typed and loads nothing.
    const QString elided = fontMetrics().elidedText(text, Qt::ElideRight, width());
    setText(elided.toHtmlEscaped());
    setToolTip(Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
}

void CPIPMessageDisplayWnd::ClearMessage()
{
    setText(QString());
    setToolTip(QString());
}

} // namespace CorvelPlayWindow

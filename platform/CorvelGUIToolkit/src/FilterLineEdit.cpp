#include <CorvelGUIToolkit/FilterLineEdit.h>

#include <QApplication>
#include <QStyle>

namespace CorvelGUIToolkit {

CFilterLineEdit::CFilterLineEdit(QWidget* parent) : CFancyLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString old = m_strLast;
        m_strLast = text;
        emit SignalFilterChanged(text, old);
    });
    SetButtonPixmap(Right, style()->standardIcon(QStyle::SP_LineEditClearButton).pixmap(16, 16));
    SetButtonVisible(Right, true);
    connect(this, &CFancyLineEdit::SignalButtonClicked, this, [this](int side) {
        if (side == Right)
            clear();
    });
}

CFilterLineEdit::~CFilterLineEdit() = default;

} // namespace CorvelGUIToolkit

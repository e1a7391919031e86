/*
 * Hosts one CPTZControlWnd in a frameless dialog of fixed size that stays on top. The close button
 * is rerouted so that closing drops the panel's camera before the dialog hides.
 */
#include <CorvelPlayWindow/ui/PTZ/PTZControlDialog.h>

#include <CorvelPlayWindow/ui/PTZ/PTZControlWnd.h>

#include <QPushButton>

namespace CorvelPlayWindow {

CPTZControlDialog::CPTZControlDialog(QWidget* parent) : CBaseDialog(parent)
{
    m_pPanel = new CPTZControlWnd(GetSetUpUiWidget());
    SetContentWnd(m_pPanel);
    setFixedSize(205, 390);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    SetTitle(QStringLiteral("PTZ"));
    SetCloseBtnVisible(true);
    // Removes every connection from the close button's clicked signal to this dialog, including
    // the base class's own handler. That leaves only the one below.
    disconnect(GetCloseBtn(), &QPushButton::clicked, this, nullptr);
    connect(GetCloseBtn(), &QPushButton::clicked, this, &CPTZControlDialog::OnClickedCloseBtn);
}

CPTZControlDialog::~CPTZControlDialog() = default;

void CPTZControlDialog::OnClickedCloseBtn()
{
    // ClosePanel emits SignalPTZWndClosed and clears the camera, and only then is the dialog
    // hidden. It is hidden, not destroyed.
    m_pPanel->ClosePanel();
    hide();
}

} // namespace CorvelPlayWindow

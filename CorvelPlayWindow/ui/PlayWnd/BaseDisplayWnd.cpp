/*
 * Makes every display window frameless; the destructor adds nothing to QFrame's.
 */
#include <CorvelPlayWindow/ui/PlayWnd/BaseDisplayWnd.h>

namespace CorvelPlayWindow {

CBaseDisplayWnd::CBaseDisplayWnd(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

CBaseDisplayWnd::~CBaseDisplayWnd() = default;

} // namespace CorvelPlayWindow

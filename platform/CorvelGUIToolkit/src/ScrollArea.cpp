/*
 * Scroll area with no frame whose content widget is resized to fill the viewport.
 */
#include <CorvelGUIToolkit/ScrollArea.h>

namespace CorvelGUIToolkit {

CScrollArea::CScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
}

CScrollArea::~CScrollArea() = default;

} // namespace CorvelGUIToolkit

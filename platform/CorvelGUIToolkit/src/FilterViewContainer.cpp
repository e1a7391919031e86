/*
 * Styled-panel frame holding one item view in a vertical layout, with a one-pixel margin on each
 * side so the frame line shows around the view.
 */
#include <CorvelGUIToolkit/FilterViewContainer.h>

#include <QAbstractItemView>
#include <QVBoxLayout>

namespace CorvelGUIToolkit {

CFilterViewContainer::CFilterViewContainer(QAbstractItemView* view, bool /*withFilterEdit*/, QWidget* parent)
    : QFrame(parent), m_pView(view)
{
    setObjectName(QStringLiteral("CFilterViewContainer"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // A null view leaves the frame empty.
    if (m_pView)
        layout->addWidget(m_pView);
}

CFilterViewContainer::~CFilterViewContainer() = default;

} // namespace CorvelGUIToolkit

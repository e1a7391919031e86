/*
 * A combo box that can open an outside container widget instead of its own pop-up. The container
 * takes a stored drop-down size and is placed just below the box.
 */
#include <CorvelGUIToolkit/LocationComboBox.h>

namespace CorvelGUIToolkit {

CLocationComboBox::CLocationComboBox(QWidget* parent, bool /*hideCurrentText*/) : CComboBox(parent) {}

CLocationComboBox::~CLocationComboBox() = default;

void CLocationComboBox::SetDropDownSize(int width, int height)
{
    m_nDropWidth = width;
    m_nDropHeight = height;
}

QSize CLocationComboBox::GetDropDownSize() const
{
    // A negative width means the box's current width; the height is used as given. Example:
    // SetDropDownSize(-1, 300) on a 150-wide box gives 150x300.
    return QSize(m_nDropWidth < 0 ? width() : m_nDropWidth, m_nDropHeight);
}

void CLocationComboBox::SetViewContainer(QWidget* container)
{
    m_pContainer = container;
}

void CLocationComboBox::showPopup()
{
    if (!m_pContainer) {
        CComboBox::showPopup();
        return;
    }
    m_pContainer->resize(GetDropDownSize());
    // The bottom-left corner of the box in screen coordinates; move() uses these only when the
    // container is a top-level window.
    m_pContainer->move(mapToGlobal(QPoint(0, height())));
    m_pContainer->show();
    m_pContainer->raise();
}

void CLocationComboBox::hidePopup()
{
    if (!m_pContainer) {
        CComboBox::hidePopup();
        return;
    }
    m_pContainer->hide();
}

} // namespace CorvelGUIToolkit

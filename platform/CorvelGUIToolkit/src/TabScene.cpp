/*
 * Holds a tab bar's model: an ordered list of tabs, each with icons, text, frame id, data and
 * shown and close flags, plus the current index and the state of a tab drag. Indexes count every
 * tab, hidden ones included, and are checked with Valid before use. Changes are announced with
 * SignalChanged for views to repaint. A drag runs StartDrag, optionally DragLeave, then
 * DropOutside, DropOnto or CancelDrag. The dragged tab's record stays in m_lastDrag after the drag
 * ends.
 */
#include <CorvelGUIToolkit/TabScene.h>

namespace CorvelGUIToolkit {

CTabScene::CTabScene(QObject* parent) : QObject(parent) {}

CTabScene::~CTabScene() = default;

void CTabScene::SetTabStyle(int style)
{
    m_iStyle = style;
    emit SignalChanged();
}

void CTabScene::SetLayoutDirect(int direct)
{
    m_iDirect = direct;
    emit SignalChanged();
}

void CTabScene::SetAuxTab(bool aux)
{
    m_bAux = aux;
}

void CTabScene::SetAcceptDrops(bool accept)
{
    m_bAcceptDrops = accept;
}

int CTabScene::AddTab(const QIcon& selected, const QIcon& normal, const QString& text)
{
    Tab tab;
    tab.selected = selected;
    tab.normal = normal;
    tab.text = text;
    m_tabs.append(tab);
    emit SignalChanged();
    return m_tabs.size() - 1;
}

void CTabScene::InsertMapFrameIDButton(int index, const QString& frameId)
{
    if (Valid(index))
        m_tabs[index].frameId = frameId;
}

void CTabScene::SetCloseBtnVisiable(int index, bool visible)
{
    if (Valid(index))
        m_tabs[index].closeVisible = visible;
}

bool CTabScene::IsCloseBtnVisible(int index) const
{
    return Valid(index) && m_tabs[index].closeVisible;
}

void CTabScene::SetTabData(int index, const QVariant& data)
{
    if (Valid(index))
        m_tabs[index].data = data;
}

QVariant CTabScene::TabData(int index) const
{
    return Valid(index) ? m_tabs[index].data : QVariant();
}

QString CTabScene::TabText(int index) const
{
    return Valid(index) ? m_tabs[index].text : QString();
}

QIcon CTabScene::TabIcon(int index, bool selected) const
{
    if (!Valid(index))
        return QIcon();
    return selected ? m_tabs[index].selected : m_tabs[index].normal;
}

void CTabScene::RemoveTab(int index)
{
    if (!Valid(index))
        return;
    // Removing the dragged tab ends the drag. When a later tab is being dragged, its index moves
    // down one place so it keeps pointing at the same tab.
    if (m_iDragIndex == index)
        CancelDrag();
    else if (m_iDragIndex > index)
        --m_iDragIndex;
    m_tabs.remove(index);
    // Removing the current tab leaves no current tab rather than selecting a neighbour; a later
    // current index moves down by one.
    if (m_iCurrent == index)
        m_iCurrent = -1;
    else if (m_iCurrent > index)
        --m_iCurrent;
    emit SignalChanged();
}

void CTabScene::ClearNameOrSheet()
{
    emit SignalChanged();
}

int CTabScene::Count() const
{
    int count = 0;
    for (const Tab& tab : m_tabs)
        count += tab.shown ? 1 : 0;
    return count;
}

bool CTabScene::IsTabShown(int index) const
{
    return Valid(index) && m_tabs[index].shown;
}

int CTabScene::CurrentShowTabNum() const
{
    int count = Count();
    // A dragged, shown tab that has left the bar is no longer counted, e.g. 4 shown tabs report 3.
    if (IsDragging() && m_bLeft && IsTabShown(m_iDragIndex))
        --count;
    return count;
}

QVector<int> CTabScene::ShownIndexes() const
{
    QVector<int> indexes;
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].shown)
            indexes.append(i);
    }
    return indexes;
}

void CTabScene::SetCurrentIndex(int index)
{
    // Hidden tabs, out-of-range indexes and the current index itself are ignored, so the signals
    // fire only on a real change.
    if (!IsTabShown(index) || index == m_iCurrent)
        return;
    m_iCurrent = index;
    emit SignalChanged();
    emit SignalCurrentChanged(index);
}

int CTabScene::GetTabIndexByData(const QVariant& data) const
{
    if (!data.isValid())
        return -1;
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].data == data)
            return i;
    }
    return -1;
}

void CTabScene::SetDragEnable(bool enable)
{
    m_bDragEnable = enable;
}

QVariant CTabScene::GetDragOutTabData() const
{
    // During a drag this reads the live tab. Afterwards it returns the record saved by StartDrag,
    // which is what the drop signal handlers get.
    return IsDragging() ? TabData(m_iDragIndex) : m_lastDrag.varData;
}

void CTabScene::GetCurDragOutData(AuxiliaryData& data) const
{
    data = IsDragging() ? Record(m_iDragIndex) : m_lastDrag;
}

void CTabScene::SetDragOutImage(const QPixmap& image)
{
    m_dragImage = image;
}

int CTabScene::IndexOfKey(const QString& key) const
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].data.toString() == key)
            return i;
    }
    return -1;
}

void CTabScene::SelectShownIfHidden()
{
    if (IsTabShown(m_iCurrent))
        return;
    const QVector<int> shown = ShownIndexes();
    m_iCurrent = -1;
    if (!shown.isEmpty())
        SetCurrentIndex(shown.front());
}

void CTabScene::SlidingButtonDragOut(const QString& key)
{
    const int index = IndexOfKey(key);
    if (!Valid(index))
        return;
    m_tabs[index].shown = false;
    if (m_iDragIndex == index)
        m_iDragIndex = -1;
    emit SignalChanged();
    SelectShownIfHidden();
}

void CTabScene::SlidingButtonDragEnter(int index, const QString& key)
{
    if (!Valid(index) || m_tabs[index].data.toString() != key)
        return;
    m_tabs[index].shown = true;
    emit SignalChanged();
    if (m_iCurrent < 0)
        SetCurrentIndex(index);
}

void CTabScene::SlidingButtonMoved(int from, int to)
{
    if (!Valid(from) || !Valid(to) || from == to)
        return;
    const int current = m_iCurrent;
    // The list's move shifts the tabs between from and to by one place, and the current index
    // follows. From 1 to 3 with current 2 makes current 1; from 3 to 1 with current 2 makes
    // current 3.
    m_tabs.move(from, to);
    if (current == from)
        m_iCurrent = to;
    else if (from < current && current <= to)
        --m_iCurrent;
    else if (to <= current && current < from)
        ++m_iCurrent;
    emit SignalChanged();
}

int CTabScene::InsertTabAfterAuxClose(AuxiliaryData& data)
{
    int index = GetTabIndexByData(data.varData);
    if (index < 0) {
        Tab tab;
        tab.selected = data.iconSelected;
        tab.normal = data.iconNormal;
        tab.text = data.strText;
        tab.frameId = data.strFrameId;
        tab.data = data.varData;
        tab.shown = false;
        tab.closeVisible = false;
        // A recorded index within 0 to size puts the tab back at its old place. Any other value,
        // e.g. -1 or past the end, appends it.
        index = data.iIndex >= 0 && data.iIndex <= m_tabs.size() ? data.iIndex : m_tabs.size();
        m_tabs.insert(index, tab);
        if (m_iCurrent >= index)
            ++m_iCurrent;
    }
    m_tabs[index].shown = true;
    emit SignalChanged();
    return index;
}

void CTabScene::SetSlidingWidgetData()
{
    emit SignalChanged();
}

AuxiliaryData CTabScene::Record(int index) const
{
    AuxiliaryData record;
    if (!Valid(index))
        return record;
    const Tab& tab = m_tabs[index];
    record.strText = tab.text;
    record.strFrameId = tab.frameId;
    record.varData = tab.data;
    record.iIndex = index;
    record.iconSelected = tab.selected;
    record.iconNormal = tab.normal;
    return record;
}

bool CTabScene::StartDrag(int index)
{
    // A drag starts only when dragging is enabled, on a shown tab, and while no other drag is
    // running.
    if (!m_bDragEnable || !IsTabShown(index) || IsDragging())
        return false;
    m_iDragIndex = index;
    m_bLeft = false;
    // The record is taken now so the drop handlers still have it after the drag index is cleared.
    m_lastDrag = Record(index);
    return true;
}

void CTabScene::DragLeave()
{
    if (!IsDragging() || m_bLeft)
        return;
    m_bLeft = true;
    emit SignalDragLeaveTabBar();
}

void CTabScene::DropOutside()
{
    if (!IsDragging())
        return;
    // A drop outside always passes through a leave first, so listeners see SignalDragLeaveTabBar
    // before SignalDragOutTabBar.
    if (!m_bLeft)
        DragLeave();
    // The handlers read the record through GetDragOutTabData.
    m_iDragIndex = -1;
    m_bLeft = false;
    emit SignalDragOutTabBar();
}

void CTabScene::DropOnto(CTabScene* target, int pos)
{
    if (!IsDragging() || !target)
        return;
    const int from = m_iDragIndex;
    const bool left = m_bLeft;
    // The drag state is cleared before any signal, so handlers see no drag running.
    m_iDragIndex = -1;
    m_bLeft = false;
    if (target == this) {
        // A drop back on the same scene re-adds the tab if it had left, or else moves it when the
        // position is valid and different. A drop on another scene goes to that scene's AcceptDrop
        // with the saved record.
        if (left)
            emit SignalTabDragAdded(from);
        else if (Valid(pos) && pos != from)
            emit SignalTabMoved(from, pos);
        return;
    }
    target->AcceptDrop(m_lastDrag, pos);
}

int CTabScene::AcceptDrop(const AuxiliaryData& record, int pos)
{
    if (!m_bAcceptDrops)
        return -1;
    int index = GetTabIndexByData(record.varData);
    if (index < 0) {
        AuxiliaryData copy = record;
        copy.iIndex = pos;
        index = InsertTabAfterAuxClose(copy);
        // InsertTabAfterAuxClose shows the new tab, so it is hidden again here.
        m_tabs[index].shown = false;
    }
    emit SignalTabDragAdded(index);
    return index;
}

void CTabScene::CancelDrag()
{
    m_iDragIndex = -1;
    m_bLeft = false;
}

} // namespace CorvelGUIToolkit

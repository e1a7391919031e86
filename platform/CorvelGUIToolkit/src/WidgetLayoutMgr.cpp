/*
 * Arranges a list of child widgets inside one parent area, using a split from a layout file keyed
 * by split type, or a square default grid when the type is not in the file. Init loads the file
 * only when the path changes or the last load failed, watches the parent for resizes and then
 * calls ReDisplay, which picks the type and calls Relayout. Relayout puts each widget in the cell
 * with the same index and hides widgets beyond the last cell. While one widget is maximized, it
 * gets the whole area and the rest are hidden. Adding, maximizing, restoring and resizing all end
 * in Relayout.
 */
#include <CorvelGUIToolkit/WidgetLayoutMgr.h>

#include <Plinth/Log.h>

#include <QEvent>
#include <QWidget>

#include <cmath>

namespace CorvelGUIToolkit {

CWidgetLayoutMgr::CWidgetLayoutMgr() = default;

CWidgetLayoutMgr::~CWidgetLayoutMgr() = default;

bool CWidgetLayoutMgr::Init(const QString& path, QWidget* parent, QList<QWidget*> widgets, SplitType type)
{
    // Switching to another parent stops the old parent's resizes from triggering Relayout.
    if (m_pArea && m_pArea != parent)
        m_pArea->removeEventFilter(this);
    m_pArea = parent;
    if (parent)
        parent->installEventFilter(this);

    // A failed load is retried on every Init, even with the same path; a loaded file is kept while
    // the path stays the same.
    if (!m_bFileLoaded || path != m_strPath) {
        QString error;
        m_strPath = path;
        m_bFileLoaded = CWidgetLayoutFile::Load(path, m_splits, &error);
        if (!m_bFileLoaded)
            PLINTH_LOG_ERROR("CorvelGUIToolkit", "Layout file \"%s\" is not used (%s); windows take the default grid.",
                             path.toUtf8().constData(), error.toUtf8().constData());
    }

    m_widgets.clear();
    for (QWidget* widget : widgets) {
        if (widget && parent && widget->parentWidget() != parent)
            widget->setParent(parent);
        if (widget)
            m_widgets.append(widget);
    }
    m_pMaximized = nullptr;
    const bool known = ReDisplay(type, QString());
    // True only when the file loaded and either the type is in it or SplitNone was asked for.
    return m_bFileLoaded && (known || type == struSplitTypeData::SplitNone);
}

void CWidgetLayoutMgr::AddWidget(QWidget* widget)
{
    if (!widget || m_widgets.contains(widget))
        return;
    if (m_pArea && widget->parentWidget() != m_pArea)
        widget->setParent(m_pArea);
    m_widgets.append(widget);
    Relayout();
}

bool CWidgetLayoutMgr::ReDisplay(SplitType type, const QString& name)
{
    m_nSplitType = type;
    m_strName.clear();
    if (!name.isEmpty()) {
        for (const struSplitTypeData& split : m_splits) {
            if (split.name == name) {
                m_nSplitType = split.splitType;
                m_strName = name;
                break;
            }
        }
    }
    m_pMaximized = nullptr;
    Relayout();
    const bool known = m_splits.contains(m_nSplitType);
    // No warning for SplitNone or when no file loaded, since those cases fall back to the grid
    // anyway.
    if (!known && type != struSplitTypeData::SplitNone && m_bFileLoaded)
        PLINTH_LOG_WARN("CorvelGUIToolkit", "Split type %d is not in the layout file \"%s\"; windows take the default grid.",
                        type, m_strPath.toUtf8().constData());
    return known;
}

int CWidgetLayoutMgr::GetWndCountByType(SplitType type) const
{
    const auto it = m_splits.constFind(type);
    return it == m_splits.constEnd() ? 0 : it->WindowCount();
}

// Types not in the file (count 0) or above a positive maxCount are skipped. Of the rest, the
// smallest count that holds windowCount wins, else the largest count. Example with counts 4, 9 and
// 16 and maxCount 0: windowCount 6 gives the 9 type, and windowCount 20 gives 16. With maxCount 9,
// windowCount 20 gives 9. When nothing qualifies, the result is SplitNone.
CWidgetLayoutMgr::SplitType CWidgetLayoutMgr::GetSuitableLayoutType(int windowCount, int maxCount,
                                                                    const QList<int>& allowed) const
{
    SplitType fitting = struSplitTypeData::SplitNone;
    int fittingCount = 0;
    SplitType largest = struSplitTypeData::SplitNone;
    int largestCount = 0;
    for (int type : allowed) {
        const int count = GetWndCountByType(type);
        if (count <= 0 || (maxCount > 0 && count > maxCount))
            continue;
        if (count >= windowCount && (fittingCount == 0 || count < fittingCount)) {
            fitting = type;
            fittingCount = count;
        }
        if (count > largestCount) {
            largest = type;
            largestCount = count;
        }
    }
    return fittingCount > 0 ? fitting : largest;
}

bool CWidgetLayoutMgr::Maximized(QWidget* widget) const
{
    return widget && m_pMaximized == widget;
}

void CWidgetLayoutMgr::ShowMaximized(QWidget* widget)
{
    if (!widget || !m_widgets.contains(widget))
        return;
    m_pMaximized = widget;
    Relayout();
}

void CWidgetLayoutMgr::ShowNormal()
{
    m_pMaximized = nullptr;
    Relayout();
}

QList<QWidget*> CWidgetLayoutMgr::GetWidgets() const
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& widget : m_widgets) {
        if (widget)
            out.append(widget);
    }
    return out;
}

const struSplitTypeData* CWidgetLayoutMgr::Current() const
{
    const auto it = m_splits.constFind(m_nSplitType);
    return it == m_splits.constEnd() ? nullptr : &*it;
}

struSplitTypeData CWidgetLayoutMgr::DefaultGrid(int widgetCount)
{
    // The side is ceil(sqrt(n)) and at least 1. For example, 5 widgets give sqrt 2.24, so side 3
    // and nine single cells; 0 widgets give a 1x1 grid.
    const int side = qMax(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(qMax(1, widgetCount))))));
    struSplitTypeData grid;
    grid.rows = side;
    grid.columns = side;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c)
            grid.cells.append(struSplitTypeData::Cell{r, c, 1, 1});
    }
    return grid;
}

void CWidgetLayoutMgr::Relayout()
{
    // GetWidgets leaves out widgets already destroyed, so the indexes count only live widgets.
    const QList<QWidget*> widgets = GetWidgets();
    if (!m_pArea)
        return;
    const QRect area = m_pArea->contentsRect();
    if (m_pMaximized) {
        for (QWidget* widget : widgets) {
            if (widget == m_pMaximized) {
                widget->setGeometry(area);
                widget->show();
                widget->raise();
            } else {
                widget->hide();
            }
        }
        return;
    }
    const struSplitTypeData* known = Current();
    const struSplitTypeData split = known ? *known : DefaultGrid(widgets.size());
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget* widget = widgets.at(i);
        if (i >= split.cells.size()) {
            widget->hide();
            continue;
        }
        const struSplitTypeData::Cell& cell = split.cells.at(i);
        // The edges multiply before dividing and come from cumulative fractions, so neighbouring
        // cells share an edge. For example, width 100 and 3 columns give 0–33, 33–66 and 66–100.
        const int x0 = area.left() + cell.column * area.width() / split.columns;
        const int x1 = area.left() + (cell.column + cell.columnSpan) * area.width() / split.columns;
        const int y0 = area.top() + cell.row * area.height() / split.rows;
        const int y1 = area.top() + (cell.row + cell.rowSpan) * area.height() / split.rows;
        widget->setGeometry(x0, y0, x1 - x0, y1 - y0);
        widget->show();
    }
}

bool CWidgetLayoutMgr::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pArea && event->type() == QEvent::Resize)
        Relayout();
    // Returns the base result, so the resize still reaches the parent.
    return QObject::eventFilter(watched, event);
}

} // namespace CorvelGUIToolkit

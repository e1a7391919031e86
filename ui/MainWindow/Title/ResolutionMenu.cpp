/*
 * Implements the size menu of the auxiliary title. Five fixed sizes and Maximize share one
 * exclusive group. Each entry resizes the independent window holding the menu's parent through
 * that window's size factory. OnShowResolution applies a requested size and OnUpdateResolution
 * moves the check to match the window. m_sizes is the lookup both of them use.
 */
#include "ui/MainWindow/Title/ResolutionMenu.h"

#include <CorvelGUIToolkit/IndependentWindow.h>
#include <CorvelGUIToolkit/WidgetMaximizeManager.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>

#include <QAction>
#include <QActionGroup>

namespace ParkingLot {

CResolutionMenu::CResolutionMenu(QWidget* parent)
    : CorvelGUIToolkit::CMenu(parent)
{
    setObjectName(QStringLiteral("CResolutionMenu"));
    m_pGroup = new QActionGroup(this);
    m_pGroup->setExclusive(true);
    // One row per size, holding its text, exact size and slot. The row order is both the menu
    // order and the m_sizes order.
    const struct {
        const char* text;
        QSize size;
        void (CResolutionMenu::*slot)();
    } entries[] = {
        {"1024*768", QSize(1024, 768), &CResolutionMenu::OnChangSizeTo1024},
        {"1280*768", QSize(1280, 768), &CResolutionMenu::OnChangSizeTo1280_768},
        {"1280*1024", QSize(1280, 1024), &CResolutionMenu::OnChangSizeTo1280},
        {"1440*900", QSize(1440, 900), &CResolutionMenu::OnChangSizeTo1440},
        {"1680*1050", QSize(1680, 1050), &CResolutionMenu::OnChangSizeTo1680},
    };
    for (const auto& entry : entries) {
        QAction* action = addAction(QString::fromLatin1(entry.text));
        action->setCheckable(true);
        m_pGroup->addAction(action);
        m_sizes.append(qMakePair(entry.size, action));
        connect(action, &QAction::triggered, this, entry.slot);
    }
    // Maximize is added after the sizes and kept out of m_sizes, so ActionOfSize never returns it.
    m_pFullAction = addAction(tr("Maximize"));
    m_pFullAction->setCheckable(true);
    m_pGroup->addAction(m_pFullAction);
    connect(m_pFullAction, &QAction::triggered, this, &CResolutionMenu::OnChangSizeToFull);
}

CResolutionMenu::~CResolutionMenu() = default;

// The window to size is found from the parent widget, with "QMenu" as the second argument to
// GetIndependentWindow.
QWidget* CResolutionMenu::SizedWindow() const
{
    return CorvelGUIToolkit::GetIndependentWindow(parentWidget(), "QMenu");
}

void CResolutionMenu::ShowNormal(int width, int height)
{
    if (auto* factory = CorvelGUIToolkit::CWidgetSizeFactory::FromWidget(SizedWindow()))
        factory->ShowNormal(width, height);
}

void CResolutionMenu::OnChangSizeTo1024()
{
    ShowNormal(1024, 768);
}

void CResolutionMenu::OnChangSizeTo1280_768()
{
    ShowNormal(1280, 768);
}

void CResolutionMenu::OnChangSizeTo1280()
{
    ShowNormal(1280, 1024);
}

void CResolutionMenu::OnChangSizeTo1440()
{
    ShowNormal(1440, 900);
}

void CResolutionMenu::OnChangSizeTo1680()
{
    ShowNormal(1680, 1050);
}

void CResolutionMenu::OnChangSizeToFull()
{
    auto* factory = CorvelGUIToolkit::CWidgetSizeFactory::FromWidget(SizedWindow());
    if (!factory)
        return;
    if (CorvelGUIToolkit::CWidgetMaximizeManager::GetMaximizeMode() == CorvelGUIToolkit::CWidgetMaximizeManager::FullScreenMode)
        factory->ShowFullScreen();
    else
        factory->ShowMaximized();
}

// Matches exact width and height only. For example, 1280 by 800 has no entry here and gives null.
QAction* CResolutionMenu::ActionOfSize(const QSize& size) const
{
    for (const auto& entry : m_sizes) {
        if (entry.first == size)
            return entry.second;
    }
    return nullptr;
}

// A maximised or full-screen window checks Maximize, and otherwise the window's own size picks an
// entry. With no match, the current check is cleared.
void CResolutionMenu::OnUpdateResolution()
{
    QWidget* window = SizedWindow();
    auto* factory = CorvelGUIToolkit::CWidgetSizeFactory::FromWidget(window);
    if (!window)
        return;
    QAction* checked = nullptr;
    if (factory && (factory->IsMaximized() || factory->IsFullScreen()))
        checked = m_pFullAction;
    else
        checked = ActionOfSize(window->size());
    if (checked) {
        checked->setChecked(true);
    } else if (QAction* current = m_pGroup->checkedAction()) {
        // No entry matches: none stays checked.
        m_pGroup->setExclusive(false);
        current->setChecked(false);
        m_pGroup->setExclusive(true);
    }
}

// -1 by -1 selects Maximize, and a size with an entry resizes the window and checks that entry.
// Any other size is ignored.
void CResolutionMenu::OnShowResolution(int width, int height)
{
    if (width == -1 && height == -1) {
        OnChangSizeToFull();
        m_pFullAction->setChecked(true);
        return;
    }
    if (QAction* action = ActionOfSize(QSize(width, height))) {
        ShowNormal(width, height);
        action->setChecked(true);
    }
}

QString CResolutionMenu::CheckedText() const
{
    QAction* action = m_pGroup->checkedAction();
    return action ? action->text() : QString();
}

// Every action in the group, Maximize included, in the order they were added.
QList<QAction*> CResolutionMenu::SizeActions() const
{
    return m_pGroup->actions();
}

} // namespace ParkingLot

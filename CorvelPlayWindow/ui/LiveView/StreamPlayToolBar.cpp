/*
 * Builds a pane toolbar of tool buttons linked to actions taken from the live menu and the
 * playback menu, and arranges one set or the other by mode. The constructor makes a button for
 * each action it finds and keeps action and button by kind or type; kinds without an action get no
 * button. SetToolBarMode hides the other set's actions, chooses the left and right buttons and
 * hands them to the base toolbar to lay out. Presses on any of these buttons raise
 * SignalToolButtonPressed, and the instant playback and stream type buttons open their sub-menus
 * below themselves.
 */
#include <CorvelPlayWindow/ui/LiveView/StreamPlayToolBar.h>

#include <CorvelPlayWindow/ui/LiveView/LiveViewMenuMgr.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>

#include <CorvelGUIToolkit/Action.h>
#include <CorvelGUIToolkit/MenuScript.h>

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

namespace {

// Tied to the menu enum so the toolbar asks for the same entries the menu manager built.
constexpr int kToolBarLinkage = CLiveViewMenuMgr::LiveFishEyeLinkage;
constexpr int kToolBarSnapshot = CLiveViewMenuMgr::LiveSnapshot;
constexpr int kToolBarRecord = CLiveViewMenuMgr::LiveRecord;
constexpr int kToolBarInstantPlayback = CLiveViewMenuMgr::LiveInstantPlayback;
constexpr int kToolBarStreamType = CLiveViewMenuMgr::LiveStreamType;
// This order is also the order of the live buttons on the right in mode 0.
const int kToolBarLiveKinds[] = {kToolBarLinkage, kToolBarSnapshot, kToolBarRecord, kToolBarInstantPlayback,
                                 kToolBarStreamType};
// Every type listed here has a place in SetToolBarMode's playback layout.
const int kToolBarPlaybackTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 15, 18, 23};

} // namespace

CStreamPlayToolBar::CStreamPlayToolBar(CLiveViewMenuMgr* liveMenu,
                                       CorvelPlayWindow::CPlaybackMenuManager* playbackMenu, QWidget* parent)
    : CorvelGUIToolkit::CPlayWndToolBar(parent)
{
    setObjectName(QStringLiteral("StreamPlayToolBar"));
    if (liveMenu) {
        for (int kind : kToolBarLiveKinds) {
            // Null for kinds the pane does not offer; for 8 and 20 it is the entry holding the
            // sub-menu.
            QAction* action = liveMenu->GetAction(static_cast<CLiveViewMenuMgr::LiveViewActionType>(kind));
            if (!action)
                continue;
            // Linkage and instant playback get 25-pixel buttons; the rest get fixed 20-pixel ones.
            const bool large = kind == kToolBarLinkage || kind == kToolBarInstantPlayback;
            QToolButton* button = NewButton(action, large ? 25 : 20, !large);
            m_liveActions.insert(kind, action);
            m_liveButtons.insert(kind, button);
            // The sub-menu pointer is fetched once here and used by every later click.
            if (kind == kToolBarInstantPlayback) {
                m_pInstantPlaybackMenu = liveMenu->GetInstantPlaybackMenu();
                connect(button, &QToolButton::clicked, this, &CStreamPlayToolBar::OnShowPlaybackRelayMenu);
            } else if (kind == kToolBarStreamType) {
                m_pStreamTypeMenu = liveMenu->GetStreamTypeMenu();
                connect(button, &QToolButton::clicked, this, &CStreamPlayToolBar::OnShowStreamTypeMenu);
            }
        }
    }
    if (playbackMenu) {
        for (int type : kToolBarPlaybackTypes) {
            QAction* action = playbackMenu->FindAction(type);
            if (!action)
                continue;
            m_playbackActions.insert(type, action);
            m_playbackButtons.insert(type, NewButton(action, 25, false));
        }
    }
}

CStreamPlayToolBar::~CStreamPlayToolBar() = default;

QToolButton* CStreamPlayToolBar::NewButton(QAction* action, int size, bool fixed)
{
    auto* button = new QToolButton(this);
    // setFixedSize also sets a Fixed size policy; the other path bounds the size and keeps the
    // button's policy.
    if (fixed) {
        button->setFixedSize(size, size);
    } else {
        button->setMinimumSize(size, size);
        button->setMaximumSize(size, size);
    }
    // Only a CAction can be linked to its button; a plain QAction leaves the button unlinked.
    if (auto* linked = qobject_cast<CorvelGUIToolkit::CAction*>(action))
        linked->SetLinkButton(button);
    button->installEventFilter(this);
    return button;
}

void CStreamPlayToolBar::SetToolBarMode(int mode, bool withExtraButtons)
{
    // Only a change of mode calls HideExtendWnd; repeating the current mode leaves it as it is.
    if (mode != m_nMode)
        HideExtendWnd();
    QList<QWidget*> left;
    QList<QWidget*> right;
    const auto addPlayback = [&](QList<QWidget*>& list, int type) {
        // Both must be present; an action that has since been deleted leaves a null pointer and
        // its button is skipped.
        if (m_playbackButtons.value(type) && m_playbackActions.value(type))
            list.append(m_playbackButtons.value(type));
    };
    // Any non-zero mode gets the playback layout.
    if (mode != 0) {
        for (const QPointer<QAction>& action : qAsConst(m_liveActions))
            if (action)
                action->setVisible(false);
        // With extras the left side is 1, 2, 3, 4, 6, 5, 7, 8; without them it is 2, 3, 4, 6, 5,
        // 8.
        if (withExtraButtons)
            addPlayback(left, 1);
        for (int type : {2, 3, 4, 6, 5})
            addPlayback(left, type);
        if (withExtraButtons)
            addPlayback(left, 7);
        addPlayback(left, 8);
        for (int type : {15, 18, 23})
            addPlayback(right, type);
    } else {
        for (const QPointer<QAction>& action : qAsConst(m_playbackActions))
            if (action)
                action->setVisible(false);
        for (int kind : kToolBarLiveKinds) {
            QAction* action = m_liveActions.value(kind);
            QToolButton* button = m_liveButtons.value(kind);
            if (!action || !button)
                continue;
            // Linkage is shown only when its action has a true "__fisheyelinkage__" property;
            // otherwise its visibility is left as it was.
            if (kind == kToolBarLinkage && !action->property("__fisheyelinkage__").toBool())
                continue;
            action->setVisible(true);
            right.append(button);
        }
    }
    AddWidgets(Left, left);
    AddWidgets(Right, right);
    LayoutAll();
    // Stored after layout so the next call compares against the mode now shown.
    m_nMode = mode;
}

bool CStreamPlayToolBar::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses are reported, before any click. The event still goes on to the base filter, so
    // the button works as usual.
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QToolButton*>(watched) &&
        static_cast<QWidget*>(watched)->parentWidget() != nullptr) {
        for (QToolButton* button : qAsConst(m_liveButtons))
            if (button == watched)
                Q_EMIT SignalToolButtonPressed();
        for (QToolButton* button : qAsConst(m_playbackButtons))
            if (button == watched)
                Q_EMIT SignalToolButtonPressed();
    }
    return CorvelGUIToolkit::CPlayWndToolBar::eventFilter(watched, event);
}

void CStreamPlayToolBar::ShowMenuBelow(QToolButton* button, QMenu* menu)
{
    if (!button || !menu)
        return;
    // Opens one pixel below the button's bottom-left corner in global coordinates: a 20-pixel
    // button gives a y offset of 21.
    CorvelGUIToolkit::CMenuScript::Exec(menu, button->mapToGlobal(QPoint(0, button->height() + 1)));
}

void CStreamPlayToolBar::OnShowPlaybackRelayMenu()
{
    // If the kind was not offered, the button or menu is null and ShowMenuBelow returns without
    // showing anything.
    ShowMenuBelow(m_liveButtons.value(kToolBarInstantPlayback), m_pInstantPlaybackMenu);
}

void CStreamPlayToolBar::OnShowStreamTypeMenu()
{
    ShowMenuBelow(m_liveButtons.value(kToolBarStreamType), m_pStreamTypeMenu);
}

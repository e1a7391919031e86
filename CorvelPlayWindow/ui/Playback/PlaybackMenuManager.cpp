/*
 * Builds the playback context menu from a list of wanted command types. Each action keeps its type
 * as pair data under Qt::UserRole, and a triggered action becomes a PlaybackMenuParam carrying
 * that type. Entries appear in a fixed order with separators between groups. The tag commands sit
 * in a submenu under Tag Control, and Precise Position holds a date picker whose date is sent with
 * the command. Lookups by type search submenus too. State setters rewrite the text and picture of
 * the zoom, record and sound entries. Typed actions start disabled except Preview, so the owner
 * enables them by type.
 */
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>

#include <CorvelPlayWindow/Common/MenuStyle.h>
#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/ui/Playback/PrecisePositionMenuWidget.h>

#include <CorvelGUIToolkit/Action.h>
#include <CorvelGUIToolkit/Cursor.h>
#include <CorvelGUIToolkit/MenuScript.h>


namespace CorvelPlayWindow {

namespace {

using CorvelGUIToolkit::CAction;

// The first group: the plug-in build offers only stop and reverse frame.
#if LW_PLAYWINDOW_PLUGIN
const int kFirstGroup[] = {MenuStop, MenuReverseFrame};
#else
// CreateActions adds these in this order, whatever order the caller's type list has.
const int kFirstGroup[] = {MenuReversePlay, MenuPlay,  MenuPause,        MenuStop,
                           MenuFast,        MenuSlow,  MenuSingleFrame,  MenuReverseFrame};
#endif

// Text (in the menu's translation context) and picture of each type; null
// text for the entries whose text follows a state.
struct TypeLook {
    const char* text;
    const char* icon;
};

// The console and plug-in builds word the reverse frame, tag and channel entries differently but
// use the same pictures.
TypeLook LookOf(int type)
{
    switch (type) {
    case MenuReversePlay:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Reverse Play"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/ReversePlaySmall.png"};
    case MenuPlay:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Sequence Play"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/PlayingMenu.png"};
    case MenuPause:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Pause"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/PauseMenu.png"};
    case MenuStop:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Stop"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/StopSmall.png"};
    case MenuFast:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Fast"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/PlayFast.png"};
    case MenuSlow:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Slow"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/PlaySlow.png"};
#if LW_PLAYWINDOW_PLUGIN
    case MenuReverseFrame:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Reverse Single Frame"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/Backward.png"};
    case MenuQuickAddTag:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Quick Add Tag"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/QuickAddTag.png"};
    case MenuCustomAddTag:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Custom Add Tag"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/CustomAddTag.png"};
    case MenuSwitchChannel:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Switch Channel"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/SwitchChannel.png"};
#else
    case MenuReverseFrame:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Reverse Frame"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/Backward.png"};
    case MenuQuickAddTag:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Add Default Tag"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/QuickAddTag.png"};
    case MenuCustomAddTag:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Add Customized Tag"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/CustomAddTag.png"};
    case MenuSwitchChannel:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Switch channel"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/SwitchChannel.png"};
#endif
    case MenuSingleFrame:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Single Frame play"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/ForwardPlay.png"};
    case MenuZoom:
        // Zoom, Record and Sound have no fixed text; CreateActions sets their text through the
        // state setters right after adding them.
        return {nullptr,
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/EZoom.png"};
    case MenuTagControl:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Tag Control"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/ShowTagToolBar.png"};
    case MenuEditTag:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Edit Tag"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/TagEdit.png"};
    case MenuPrecisePosition:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Precise Position"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/PrecisePosition.png"};
    case MenuSnapshot:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Snapshot"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/SnapshotSmall.png"};
    case MenuPrintSnapshot:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Print Snapshot"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/Print.png"};
    case MenuEmailSnapshot:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Email Snapshot"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/MailSend.png"};
    case MenuRecord:
        return {nullptr,
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/Record.png"};
    case MenuDownload:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Download"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/Download.png"};
    case MenuSound:
        return {nullptr,
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/VoiceOffMenu.png"};
    case MenuFishEyeExpansion:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "FishEye Expansion"),
                ":/Tessel/Icon/Images/Public/Icon/FishEyeExpansion.png"};
    case MenuPreview:
        return {QT_TRANSLATE_NOOP("CorvelPlayWindow::CPlaybackMenuManager", "Preview"),
                ":/Tessel/Toolbar/Images/Public/Control/Toolbar/Switch.png"};
    // Unknown types get empty text and no picture.
    default: return {nullptr, nullptr};
    }
}

QString IconPath(const TypeLook& look)
{
    // A null picture gives an empty path.
    return look.icon ? QString::fromLatin1(look.icon) : QString();
}

int TypeOf(const QAction* action)
{
    // Actions that are not CAction, or that carry no type data, give 0; 0 is treated as untyped
    // throughout this menu.
    const auto* typed = qobject_cast<const CAction*>(action);
    if (!typed)
        return 0;
    const QVariant value = typed->GetPairData(Qt::UserRole);
    return value.isValid() ? value.toInt() : 0;
}

} // namespace

CPlaybackMenuManager::CPlaybackMenuManager(QWidget* parent) : CBasePlayWndMenu(parent)
{
    // Registers the parameter under its qualified name so that queued and string-based connections
    // can carry it.
    qRegisterMetaType<PlaybackMenuParam>("CorvelPlayWindow::PlaybackMenuParam");
    setStyleSheet(PlayWindowMenuStyleSheet());
    connect(this, &QMenu::triggered, this, &CPlaybackMenuManager::OnActionTriggered);
}

CPlaybackMenuManager::~CPlaybackMenuManager() = default;

QAction* CPlaybackMenuManager::AddTyped(QMenu* menu, int type, const QString& text, const QString& icon)
{
    // The action is parented to this menu even when it is added to a submenu, so every typed
    // action is deleted with the top menu.
    auto* action = new CAction(text, this);
    SetActionIcon(action, icon);
    action->InsertPairData(Qt::UserRole, type);
    // Only Preview starts enabled; every other typed action waits for SetActionEnabled.
    action->setEnabled(type == MenuPreview);
    menu->addAction(action);
    return action;
}

void CPlaybackMenuManager::CreateActions(const QList<int>& types)
{
    // add returns null for types that are not in the list, so the state setters and submenus that
    // follow run only for requested entries.
    auto add = [&](int type) {
        if (!types.contains(type))
            return static_cast<QAction*>(nullptr);
        const TypeLook look = LookOf(type);
        // A null text (zoom, record, sound) gives an empty string here, which the matching state
        // setter fills in below.
        return AddTyped(this, type, look.text ? tr(look.text) : QString(), IconPath(look));
    };
    for (int type : kFirstGroup)
        add(type);
    // Example: with the types {MenuZoom} only, the menu gets a single action titled Open Zoom.
    if (add(MenuZoom))
        SetDigitalZoomState(false);
    AddSeparatorIfNeeded();
    if (QAction* tags = add(MenuTagControl)) {
        auto* tagMenu = new CorvelGUIToolkit::CMenu(this);
        // Once Tag Control is requested, all three tag entries are added to its submenu, whether
        // or not the type list names them.
        for (int type : {MenuQuickAddTag, MenuCustomAddTag, MenuEditTag})
            AddTyped(tagMenu, type, tr(LookOf(type).text), IconPath(LookOf(type)));
        tags->setMenu(tagMenu);
    }
    AddSeparatorIfNeeded();
    if (QAction* precise = add(MenuPrecisePosition)) {
        // The date picker becomes the submenu of Precise Position; each date change turns into a
        // MenuPrecisePosition command through OnPrecisePosition.
        auto* position = new CPrecisePositionMenuWidget(this);
        connect(position, &CPrecisePositionMenuWidget::SignalDateChanged, this,
                &CPlaybackMenuManager::OnPrecisePosition);
        precise->setMenu(position);
    }
    for (int type : {MenuSnapshot, MenuPrintSnapshot, MenuEmailSnapshot})
        add(type);
    // Record and Sound are set to their off state at once, so their text and picture are never
    // left empty.
    if (add(MenuRecord))
        SetRecordState(false);
    add(MenuDownload);
    if (add(MenuSound))
        SetSoundState(false);
    add(MenuSwitchChannel);
    AddSeparatorIfNeeded();
    add(MenuFishEyeExpansion);
    AddSeparatorIfNeeded();
    // Preview comes last and is the only entry enabled from the start.
    add(MenuPreview);
}

// Searches depth first: an action's own type is checked before its submenu, so the first match in
// menu order wins. Type 0 never matches, so asking for 0 gives null. A submenu that is the menu
// itself is skipped, which keeps the recursion from looping.
QAction* CPlaybackMenuManager::FindIn(const QMenu* menu, int type)
{
    for (QAction* action : menu->actions()) {
        if (TypeOf(action) == type && type != 0)
            return action;
        if (const QMenu* sub = action->menu()) {
            if (sub != menu) {
                if (QAction* found = FindIn(sub, type))
                    return found;
            }
        }
    }
    return nullptr;
}

QAction* CPlaybackMenuManager::FindAction(int type) const
{
    return FindIn(this, type);
}

void CPlaybackMenuManager::SetActionEnabled(int type, bool enabled)
{
    if (QAction* action = FindAction(type))
        action->setEnabled(enabled);
}

void CPlaybackMenuManager::SetActionVisible(int type, bool visible)
{
    if (QAction* action = FindAction(type))
        action->setVisible(visible);
}

bool CPlaybackMenuManager::IsActionEnabled(int type) const
{
    const QAction* action = FindAction(type);
    return action && action->isEnabled();
}

bool CPlaybackMenuManager::IsActionVisible(int type) const
{
    const QAction* action = FindAction(type);
    return action && action->isVisible();
}

// Only top-level actions are touched, so the entries inside the tag submenu keep their own
// visibility.
void CPlaybackMenuManager::SetTypedActionsVisible(bool visible)
{
    for (QAction* action : actions()) {
        if (TypeOf(action) != 0)
            action->setVisible(visible);
    }
}

void CPlaybackMenuManager::SetTextAndIcon(int type, const QString& text, const QString& icon)
{
    QAction* action = FindAction(type);
    if (!action)
        return;
    action->setText(text);
    // The tooltip follows the text. An empty icon path keeps the current picture, which is how the
    // zoom setter changes only the text.
    action->setToolTip(text);
    if (!icon.isEmpty())
        SetActionIcon(action, icon);
}

void CPlaybackMenuManager::SetDigitalZoomState(bool zoomOn)
{
    SetTextAndIcon(MenuZoom, zoomOn ? tr("Close Zoom") : tr("Open Zoom"), QString());
}

void CPlaybackMenuManager::SetRecordState(bool recording)
{
    SetTextAndIcon(MenuRecord, recording ? tr("Stop Recording") : tr("Start Recording"),
                   recording ? QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Recording.png")
                             : QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Record.png"));
}

void CPlaybackMenuManager::SetSoundState(bool soundOn)
{
    SetTextAndIcon(MenuSound, soundOn ? tr("Close Sound") : tr("Open Sound"),
                   soundOn ? QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/VoiceOnMenu.png")
                           : QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/VoiceOffMenu.png"));
}

// Keeps at most one extra action: the previous one is removed first, and passing null only removes
// it.
void CPlaybackMenuManager::SetExtraAction(QAction* action)
{
    if (m_pExtraAction)
        removeAction(m_pExtraAction);
    m_pExtraAction = action;
    if (!action)
        return;
    AddSeparatorIfNeeded();
    addAction(action);
}

void CPlaybackMenuManager::OnPopupMenu()
{
    // Opens the menu at the current cursor position.
    CorvelGUIToolkit::CMenuScript::Exec(this, CorvelGUIToolkit::GetCursorPos());
}

void CPlaybackMenuManager::OnActionTriggered(QAction* action)
{
    const int type = TypeOf(action);
    // Untyped actions send nothing.
    if (type == 0)
        return;
    PlaybackMenuParam param;
    param.type = type;
    emit SignalPlaybackMenuTriggered(param);
}

void CPlaybackMenuManager::OnPrecisePosition(const QDateTime& time)
{
    PlaybackMenuParam param;
    param.type = MenuPrecisePosition;
    // The chosen date travels in param.time; actions triggered through OnActionTriggered leave it
    // at its default.
    param.time = time;
    emit SignalPlaybackMenuTriggered(param);
}

} // namespace CorvelPlayWindow

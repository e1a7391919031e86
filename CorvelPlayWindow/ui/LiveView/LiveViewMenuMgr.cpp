/*
 * Builds and drives a live pane's context menu. BuildMenu takes the list of wanted action kinds
 * and creates a main menu once, in fixed groups with separators. It also creates submenus for
 * stream type, instant-playback durations and POS selection. All actions are parented to the owner
 * pane. The State setters change an action's text and icon between two forms, and for some kinds
 * store the on/off state as the action's data. Every connected action reports through
 * OnActionTriggered. That method maps the action back to its kind, plus a duration, POS index or
 * stream, and emits one signal.
 */
#include <CorvelPlayWindow/ui/LiveView/LiveViewMenuMgr.h>

#include <CorvelPlayWindow/Common/MenuStyle.h>
#include <CorvelPlayWindow/Common/PlayWindowBuild.h>

#include <CorvelGUIToolkit/Action.h>
#include <CorvelGUIToolkit/Menu.h>
#include <CorvelGUIToolkit/MenuScript.h>

#include <Plinth/Log.h>


using CorvelGUIToolkit::CAction;
using CorvelGUIToolkit::CMenu;

namespace {

const char* const kLogger = "LiveViewMenuMgr";

const QString kPosHideIcon = QStringLiteral(":/Tessel/PosLive/Images/POSLiveView/hidepostrasaction.png");
const QString kPosShowIcon = QStringLiteral(":/Tessel/PosLive/Images/POSLiveView/showpostrasaction.png");
const QString kLinkageEnableIcon = QStringLiteral(":/Tessel/Icon/Images/Public/Icon/FishEyeLinkageEnable.png");
const QString kLinkageDisableIcon = QStringLiteral(":/Tessel/Icon/Images/Public/Icon/FishEyeLinkageDisable.png");

// The instant-playback entries and how many seconds back each one starts.
struct Duration {
    const char* text;
    int seconds;
};
// Order matters: OnActionTriggered maps a triggered duration action back to its seconds by the
// same index. The texts are translated under the CLiveViewMenuMgr context when used.
const Duration kDurations[] = {
    {QT_TRANSLATE_NOOP("CLiveViewMenuMgr", "30s"), 30},   {QT_TRANSLATE_NOOP("CLiveViewMenuMgr", "1min"), 60},
    {QT_TRANSLATE_NOOP("CLiveViewMenuMgr", "3min"), 180}, {QT_TRANSLATE_NOOP("CLiveViewMenuMgr", "5min"), 300},
    {QT_TRANSLATE_NOOP("CLiveViewMenuMgr", "8min"), 480}, {QT_TRANSLATE_NOOP("CLiveViewMenuMgr", "10min"), 600},
};

// Gives the position of the action in the list, or -1 when it is not there.
int IndexOf(const QList<CAction*>& actions, const QAction* action)
{
    for (int i = 0; i < actions.size(); ++i) {
        if (actions.at(i) == action)
            return i;
    }
    return -1;
}

// The entries of the main menu in menu order, grouped by the separators after them.
struct Entry {
    int kind;
    const char* text;
    QString icon;
    bool enabled;
};

// Any other stream gives an empty path, which the icon setters skip.
QString StreamIcon(int stream)
{
    switch (stream) {
    case tessel::Stream::MainStream:
        return QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/mainstream.png");
    case tessel::Stream::SubStream:
        return QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/substream.png");
    case tessel::Stream::ThirdStream:
        return QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/thirdstream.png");
    default:
        return QString();
    }
}

} // namespace

CLiveViewMenuMgr::CLiveViewMenuMgr(QObject* pane) : QObject(pane), m_pOwnerPane(pane)
{
    qRegisterMetaType<CLiveViewMenuMgr::LiveViewActionType>("CLiveViewMenuMgr::LiveViewActionType");
}

CLiveViewMenuMgr::~CLiveViewMenuMgr()
{
    // Only menus made without a widget owner are listed here. QPointer yields null for a menu
    // already deleted, and deleting null does nothing.
    for (const QPointer<QMenu>& menu : m_ownedMenus)
        delete menu.data();
}

CAction* CLiveViewMenuMgr::NewAction(const QString& text, const QString& icon, bool enabled, bool connected)
{
    // Parented to the pane, so it lives as long as the pane. Actions that only open a submenu are
    // made without the triggered connection.
    auto* action = new CAction(text, m_pOwnerPane);
    CorvelPlayWindow::SetActionIcon(action, icon);
    action->setEnabled(enabled);
    if (connected)
        connect(action, &QAction::triggered, this, [this, action] { OnActionTriggered(action); });
    return action;
}

CMenu* CLiveViewMenuMgr::NewMenu()
{
    // With a widget owner, the menu becomes its child and Qt deletes it. Otherwise the destructor
    // deletes it through m_ownedMenus.
    auto* owner = qobject_cast<QWidget*>(m_pOwnerPane);
    auto* menu = new CMenu(owner);
    if (!owner)
        m_ownedMenus.append(menu);
    return menu;
}

void CLiveViewMenuMgr::BuildMenu(QList<int> kinds)
{
    // The flag is recomputed on every call, while the submenus below are created only once. The
    // getters and OnActionTriggered go by the flag.
    m_bHasInstantPlayback = kinds.contains(LiveInstantPlayback);
    // An empty list makes PopupMenu do nothing.
    if (kinds.isEmpty()) {
        m_bMenuEmpty = true;
        return;
    }
    if (m_bHasInstantPlayback && !m_pInstantPlaybackMenu) {
        m_pInstantPlaybackMenu = NewMenu();
        for (const Duration& duration : kDurations) {
            CAction* action = NewAction(tr(duration.text), QString(), true, true);
            m_pInstantPlaybackMenu->addAction(action);
            m_durationActions.append(action);
        }
    }
    m_bHasSwitchPOS = kinds.contains(LiveSwitchPOS);
    // The POS submenu starts with whatever POS actions exist at this point; SetPOSList later
    // replaces them.
    if (m_bHasSwitchPOS && !m_pPOSMenu) {
        m_pPOSMenu = NewMenu();
        for (CAction* action : qAsConst(m_posActions)) {
            action->setEnabled(true);
            m_pPOSMenu->addAction(action);
        }
    }
    // The main menu and its entries are built only on the first call with a non-empty list.
    if (m_pMainMenu)
        return;

    m_pMainMenu = NewMenu();
    m_pMainMenu->setStyleSheet(CorvelPlayWindow::PlayWindowMenuStyleSheet());
    // Each inner list is one separator-ended group. The last field says whether the entry starts
    // enabled.
    const QList<QList<Entry>> groups = {
        {{LivePreview, QT_TR_NOOP("Stop Preview"),
          QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/StopSmall.png"), false}},
        {{LiveSnapshot, QT_TR_NOOP("Snapshot"),
          QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/SnapshotSmall.png"), false},
         {LivePrintSnapshot, QT_TR_NOOP("Print Snapshot"),
          QStringLiteral(":/Tessel/ToolBar/Images/Public/Control/Toolbar/Record.png"), false},
         {LiveRecord, QT_TR_NOOP("Start Recording"),
          QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Record.png"), false},
         {LiveWindowPTZ, QT_TR_NOOP("Open Window PTZ Control"),
          QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/PTZ.png"), false},
         {LiveZoom, QT_TR_NOOP("Open Zoom"),
          QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/EZoom.png"), false},
         {LivePOSTransaction, QT_TR_NOOP("Hide POS Transaction"), kPosHideIcon, false},
         {LiveStreamType, QT_TR_NOOP("Stream Type"), StreamIcon(tessel::Stream::MainStream), true},
         {LiveInstantPlayback, QT_TR_NOOP("Playback"),
          QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Switch.png"), true},
         {LiveSwitchPOS, QT_TR_NOOP("Switch POS"),
          QStringLiteral(":/Tessel/PosLive/Images/POSLiveView/posswitch.png"), true}},
        {{LiveTalk, QT_TR_NOOP("Start Talking"),
          QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Speech.png"), false},
         {LiveIPTalk, QT_TR_NOOP("Start IP Talking"),
          QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/IPSpeech.png"), false},
         {LiveSound, QT_TR_NOOP("Open Sound"),
          QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/VoiceOffMenu.png"), false}},
        {{LiveCameraState, QT_TR_NOOP("Camera State"),
          QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/StreamState.png"), false},
         {LiveSyncTime, QT_TR_NOOP("Synchronize Time"),
          QStringLiteral(":/Tessel/Menu/Images/System/Menu/Synchronization.png"), false},
         {LiveFishEyeExpansion, QT_TR_NOOP("FishEye Expansion"),
          QStringLiteral(":/Tessel/Icon/Images/Public/Icon/FishEyeExpansion.png"), true},
         {LiveFishEyeLinkage, QT_TR_NOOP("Enable Linkage"), kLinkageEnableIcon, true},
         {LiveArmControl, QT_TR_NOOP("Arm Control"),
          QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Arming.png"), true}},
    };
    // Example: kinds {LiveSnapshot, LiveTalk} give Snapshot, a separator, Start Talking and a
    // separator. Groups with no wanted entry add nothing.
    for (const QList<Entry>& group : groups) {
        bool added = false;
        for (const Entry& entry : group) {
            if (!kinds.contains(entry.kind))
                continue;
            switch (entry.kind) {
            case LiveStreamType: {
                m_pStreamTypeMenu = NewMenu();
                m_pStreamTypeMenu->setStyleSheet(CorvelPlayWindow::PlayWindowMenuStyleSheet());
                const char* const texts[] = {QT_TR_NOOP("Main Stream"), QT_TR_NOOP("Sub-Stream"),
                                             QT_TR_NOOP("Third Stream")};
                for (int stream = 0; stream < 3; ++stream) {
                    m_streamActions[stream] = NewAction(tr(texts[stream]), StreamIcon(stream), true, true);
                    m_pStreamTypeMenu->addAction(m_streamActions[stream]);
                }
                // This parent entry is not connected; only its three stream actions report
                // triggers.
                m_pStreamTypeAction = NewAction(tr(entry.text), entry.icon, entry.enabled, false);
                m_pStreamTypeAction->setMenu(m_pStreamTypeMenu);
                m_pMainMenu->addAction(m_pStreamTypeAction);
                added = true;
                break;
            }
            case LiveInstantPlayback:
                // The duration submenu built above hangs under this entry.
                if (m_bHasInstantPlayback && m_pInstantPlaybackMenu) {
                    m_pInstantPlaybackAction = NewAction(tr(entry.text), entry.icon, entry.enabled, false);
                    m_pInstantPlaybackAction->setMenu(m_pInstantPlaybackMenu);
                    m_pMainMenu->addAction(m_pInstantPlaybackAction);
                    added = true;
                }
                break;
            case LiveSwitchPOS:
                if (m_bHasSwitchPOS && m_pPOSMenu) {
                    m_pSwitchPOSAction = NewAction(tr(entry.text), entry.icon, entry.enabled, false);
                    m_pSwitchPOSAction->setMenu(m_pPOSMenu);
                    m_pMainMenu->addAction(m_pSwitchPOSAction);
                    added = true;
                }
                break;
            default:
                // Plain kinds are stored by kind, which lets KindAction and OnActionTriggered find
                // them.
                m_kindActions[entry.kind] = NewAction(tr(entry.text), entry.icon, entry.enabled, true);
                m_pMainMenu->addAction(m_kindActions[entry.kind]);
                added = true;
                break;
            }
        }
        if (added)
            m_pMainMenu->addSeparator();
    }
    // An action given earlier through SetSharedAction is placed after the last separator.
    if (m_pSharedAction)
        m_pMainMenu->addAction(m_pSharedAction);
}

CAction* CLiveViewMenuMgr::KindAction(int kind) const
{
    // Kinds outside both ranges have no entry in m_kindActions and give null.
    if ((kind >= LivePreview && kind <= LivePOSTransaction) || (kind >= LiveTalk && kind <= LiveArmControl))
        return m_kindActions[kind];
    return nullptr;
}

QAction* CLiveViewMenuMgr::GetAction(LiveViewActionType kind) const
{
    switch (kind) {
    case LiveInstantPlayback:
        // While the last build left out instant playback, its entry counts as absent.
        return m_bHasInstantPlayback ? m_pInstantPlaybackAction : nullptr;
    case LiveSwitchPOS:
        return m_bHasSwitchPOS ? m_pSwitchPOSAction : nullptr;
    case LiveStreamType:
        return m_pStreamTypeAction;
    default:
        return KindAction(kind);
    }
}

QMenu* CLiveViewMenuMgr::GetInstantPlaybackMenu() const
{
    return m_bHasInstantPlayback ? m_pInstantPlaybackMenu : nullptr;
}

QMenu* CLiveViewMenuMgr::GetPOSMenu() const
{
    return m_pPOSMenu;
}

QMenu* CLiveViewMenuMgr::GetStreamTypeMenu() const
{
    return m_pStreamTypeMenu;
}

void CLiveViewMenuMgr::SetActionEnabled(LiveViewActionType kind, bool enabled)
{
    if (QAction* action = GetAction(kind))
        action->setEnabled(enabled);
}

void CLiveViewMenuMgr::SetActionVisible(LiveViewActionType kind, bool visible)
{
    if (QAction* action = GetAction(kind))
        action->setVisible(visible);
}

bool CLiveViewMenuMgr::IsActionChecked(LiveViewActionType kind) const
{
    // Only these three kinds store their state as data through SetToggle; any other kind fails the
    // check and returns false.
    if (!CORVELPLAYWND_ASSERT(kind == LiveWindowPTZ || kind == LiveZoom || kind == LiveFishEyeLinkage))
        return false;
    const QAction* action = KindAction(kind);
    return action && action->data().toBool();
}

void CLiveViewMenuMgr::SetToggle(int kind, bool on, const char* onText, const char* offText, const QString& onIcon,
                                 const QString& offIcon, bool withData)
{
    CAction* action = KindAction(kind);
    if (!action)
        return;
    // The texts are untranslated keys, so they are translated here. An empty icon leaves the
    // current one in place, which is the case for PTZ and zoom.
    action->setText(tr(on ? onText : offText));
    const QString& icon = on ? onIcon : offIcon;
    if (!icon.isEmpty())
        CorvelPlayWindow::SetActionIcon(action, icon);
    // The stored bool is what IsActionChecked reads.
    if (withData)
        action->setData(on);
}

void CLiveViewMenuMgr::SetPreviewState(bool previewing)
{
    SetToggle(LivePreview, previewing, QT_TR_NOOP("Stop Preview"), QT_TR_NOOP("Start Preview"),
              QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/StopSmall.png"),
              QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/PlaySmall.png"), false);
}

void CLiveViewMenuMgr::SetRecordState(bool recording)
{
    SetToggle(LiveRecord, recording, QT_TR_NOOP("Stop Recording"), QT_TR_NOOP("Start Recording"),
              QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Recording.png"),
              QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Record.png"), false);
}

void CLiveViewMenuMgr::SetPTZControlActionText(bool open)
{
    // No icons are passed, so only the text and the stored state change.
    SetToggle(LiveWindowPTZ, open, QT_TR_NOOP("Close Window PTZ Control"), QT_TR_NOOP("Open Window PTZ Control"),
              QString(), QString(), true);
}

void CLiveViewMenuMgr::SetZoomActionText(bool open)
{
    SetToggle(LiveZoom, open, QT_TR_NOOP("Close Zoom"), QT_TR_NOOP("Open Zoom"), QString(), QString(), true);
}

void CLiveViewMenuMgr::SetTalkState(bool talking)
{
    SetToggle(LiveTalk, talking, QT_TR_NOOP("Stop Talking"), QT_TR_NOOP("Start Talking"),
              QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Talking.png"),
              QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Speech.png"), false);
}

void CLiveViewMenuMgr::SetIPTalkState(bool talking)
{
    SetToggle(LiveIPTalk, talking, QT_TR_NOOP("Stop IP Talking"), QT_TR_NOOP("Start IP Talking"),
              QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/IPTalking.png"),
              QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/IPSpeech.png"), false);
}

void CLiveViewMenuMgr::SetSoundState(bool open)
{
    SetToggle(LiveSound, open, QT_TR_NOOP("Close Sound"), QT_TR_NOOP("Open Sound"),
              QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/VoiceOnMenu.png"),
              QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/VoiceOffMenu.png"), false);
}

void CLiveViewMenuMgr::SetFishEyeLinkageState(bool on)
{
    // The on state offers "Disable" with the disable icon; the off state offers the reverse.
    SetToggle(LiveFishEyeLinkage, on, QT_TR_NOOP("Disable Linkage"), QT_TR_NOOP("Enable Linkage"),
              kLinkageDisableIcon, kLinkageEnableIcon, true);
}

void CLiveViewMenuMgr::SetPOSTransactionState(bool shown)
{
    // Only text and icon change; nothing is stored as data for this kind.
    SetToggle(LivePOSTransaction, shown, QT_TR_NOOP("Hide POS Transaction"), QT_TR_NOOP("Show POS Transaction"),
              kPosHideIcon, kPosShowIcon, false);
}

void CLiveViewMenuMgr::SetPOSTransactionVisible(bool visible)
{
    SetActionVisible(LivePOSTransaction, visible);
}

void CLiveViewMenuMgr::SetLiveViewStreamType(uchar streamAbility, tessel::Stream::StreamType current)
{
    // Nothing happens before BuildMenu has created the stream entry.
    if (!m_pStreamTypeAction || !m_pStreamTypeMenu)
        return;
    const uchar bits[3] = {0x40, 0x80, 0x01};
    for (int stream = 0; stream < 3; ++stream) {
        // Each stream is enabled when its mask, at the same index, is set in the ability byte. An
        // ability of 0 enables only the main stream.
        const bool offered = streamAbility == 0 ? stream == 0 : (streamAbility & bits[stream]) != 0;
        m_streamActions[stream]->setEnabled(offered);
    }
    // An out-of-range current stream still gets the enabling above, but the icon is left
    // unchanged.
    if (current < tessel::Stream::MainStream || current > tessel::Stream::ThirdStream)
        return;
    // A current stream the ability does not offer is logged, and its icon is still shown.
    if ((streamAbility & bits[current]) == 0) {
        static const char* const kNames[3] = {"MainStream", "SubStream", "ThirdStream"};
        PLINTH_LOG_ERROR(kLogger, "[CLiveViewMenuMgr::SetLiveViewStreamType] %s Type not support but set.",
                         kNames[current]);
    }
    CorvelPlayWindow::SetActionIcon(m_pStreamTypeAction, StreamIcon(current));
}

void CLiveViewMenuMgr::SetStreamTypeIcon(tessel::Stream::StreamType type)
{
    if (!m_pStreamTypeAction || !m_pStreamTypeMenu)
        return;
    const QString icon = StreamIcon(type);
    // An unknown type leaves the icon as it was.
    if (!icon.isEmpty())
        CorvelPlayWindow::SetActionIcon(m_pStreamTypeAction, icon);
}

void CLiveViewMenuMgr::SetPOSList(QList<QString> names, int checkedIndex)
{
    if (!m_pPOSMenu)
        return;
    // The old POS actions are deleted and rebuilt from the names, each one checkable and
    // connected.
    qDeleteAll(m_posActions);
    m_posActions.clear();
    m_pPOSMenu->clear();
    for (const QString& name : names) {
        CAction* action = NewAction(name, QString(), true, true);
        action->setCheckable(true);
        m_pPOSMenu->addAction(action);
        m_posActions.append(action);
    }
    // An index outside the list leaves every entry unchecked.
    if (checkedIndex >= 0 && checkedIndex < m_posActions.size())
        m_posActions.at(checkedIndex)->setChecked(true);
    // The switch entry shows only with two or more POS names.
    if (m_pSwitchPOSAction)
        m_pSwitchPOSAction->setVisible(names.size() >= 2);
}

void CLiveViewMenuMgr::SetCheckedPOS(int index)
{
    // An index outside the list unchecks every entry.
    for (int i = 0; i < m_posActions.size(); ++i)
        m_posActions.at(i)->setChecked(i == index);
}

void CLiveViewMenuMgr::SetSharedAction(QAction* action)
{
    // The previous shared action is taken out before the new one is appended at the menu's end.
    // Before the menu exists, BuildMenu adds it instead.
    if (m_pMainMenu && m_pSharedAction)
        m_pMainMenu->removeAction(m_pSharedAction);
    m_pSharedAction = action;
    if (action && m_pMainMenu)
        m_pMainMenu->addAction(action);
}

void CLiveViewMenuMgr::PopupMenu(const QPoint& globalPos)
{
    // No popup before BuildMenu has run, or after it was given an empty list.
    if (!m_pMainMenu || m_bMenuEmpty)
        return;
    CorvelGUIToolkit::CMenuScript::Exec(m_pMainMenu, globalPos);
}

void CLiveViewMenuMgr::OnActionTriggered(QAction* action)
{
    if (!action)
        return;
    LiveViewActionType kind = LiveNone;
    int value = -1;
    int stream = tessel::Stream::MainStream;
    // Plain kinds are matched first, then durations, then POS entries, then stream actions. The
    // first match wins.
    for (int k = LivePreview; k <= LiveArmControl && kind == LiveNone; ++k) {
        if (KindAction(k) == action)
            kind = static_cast<LiveViewActionType>(k);
    }
    if (kind == LiveNone && m_bHasInstantPlayback) {
        const int i = IndexOf(m_durationActions, action);
        if (i >= 0) {
            kind = LiveInstantPlayback;
            // Example: the second duration entry reports 60.
            value = kDurations[i].seconds;
        }
    }
    if (kind == LiveNone && m_bHasSwitchPOS) {
        const int i = IndexOf(m_posActions, action);
        if (i >= 0) {
            kind = LiveSwitchPOS;
            // The value is the POS entry's position in the list.
            value = i;
        }
    }
    // The shared action belongs to another owner, so its triggers are not reported here.
    if (kind == LiveNone && action == m_pSharedAction)
        return;
    if (kind == LiveNone) {
        for (int s = 0; s < 3; ++s) {
            if (m_streamActions[s] == action) {
                kind = LiveStreamType;
                stream = s;
            }
        }
    }
    // An action matching nothing is still reported, as LiveNone with value -1 and the main stream.
    emit SignalLiveViewActionTriggered(kind, value, static_cast<tessel::Stream::StreamType>(stream));
}

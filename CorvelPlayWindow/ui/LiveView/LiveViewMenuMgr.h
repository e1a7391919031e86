#pragma once

#include <tessel/Types.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace CorvelGUIToolkit {
class CAction;
class CMenu;
} // namespace CorvelGUIToolkit

// The right-click menu of one live pane: built once from the kinds the pane
// offers, in a fixed order and grouping, and from then on the one place
// where the texts, icons and states of those entries change (tool buttons
// linked to the same actions follow). A picked entry becomes one signal
// (kind, value, stream type).
class CLiveViewMenuMgr : public QObject {
    Q_OBJECT

public:
    enum LiveViewActionType {
        LiveNone = 0,
        LivePreview = 1,
        LiveSnapshot = 2,
        LivePrintSnapshot = 3,
        LiveRecord = 4,
        LiveWindowPTZ = 5,
        LiveZoom = 6,
        LivePOSTransaction = 7,
        LiveInstantPlayback = 8,
        LiveSwitchPOS = 9,
        LiveTalk = 11,
        LiveIPTalk = 12,
        LiveSound = 13,
        LiveCameraState = 14,
        LiveSyncTime = 15,
        LiveFishEyeExpansion = 16,
        LiveFishEyeLinkage = 17,
        LiveArmControl = 18,
        LiveStreamType = 20,
    };
    Q_ENUM(LiveViewActionType)

    // pane: the live pane; parent of every menu and action made here.
    explicit CLiveViewMenuMgr(QObject* pane);
    ~CLiveViewMenuMgr() override;

    void BuildMenu(QList<int> kinds);

    // Kinds 1-7 and 11-18 their action; 8, 9 and 20 the entry that holds the
    // sub-menu (8 and 9 only when offered); null otherwise.
    QAction* GetAction(LiveViewActionType kind) const;
    QMenu* GetInstantPlaybackMenu() const;
    QMenu* GetStreamTypeMenu() const;
    CorvelGUIToolkit::CMenu* GetMainMenu() const { return m_pMainMenu; }
    QMenu* GetPOSMenu() const;

    void SetActionEnabled(LiveViewActionType kind, bool enabled);
    void SetActionVisible(LiveViewActionType kind, bool visible);
    // Kinds 5, 6 and 17 only: whether the toggle is on.
    bool IsActionChecked(LiveViewActionType kind) const;

    void SetPreviewState(bool previewing);
    void SetRecordState(bool recording);
    void SetPTZControlActionText(bool open);
    void SetZoomActionText(bool open);
    void SetTalkState(bool talking);
    void SetIPTalkState(bool talking);
    void SetSoundState(bool open);
    void SetFishEyeLinkageState(bool on);
    void SetPOSTransactionState(bool shown);
    void SetPOSTransactionVisible(bool visible);

    // Enables the stream entries the camera offers (bits 0x40 main, 0x80
    // sub, 0x01 third) and shows the current one on the parent entry.
    void SetLiveViewStreamType(uchar streamAbility, tessel::Stream::StreamType current);
    void SetStreamTypeIcon(tessel::Stream::StreamType type);

    void SetPOSList(QList<QString> names, int checkedIndex);
    void SetCheckedPOS(int index);

    // One action of the pane's, kept at the end of the menu.
    void SetSharedAction(QAction* action);

    void PopupMenu(const QPoint& globalPos);

signals:
    void SignalLiveViewActionTriggered(CLiveViewMenuMgr::LiveViewActionType kind, int value,
                                       tessel::Stream::StreamType streamType);

public slots:
    void OnActionTriggered(QAction* action);

private:
    CorvelGUIToolkit::CAction* NewAction(const QString& text, const QString& icon, bool enabled, bool connected);
    CorvelGUIToolkit::CMenu* NewMenu();
    CorvelGUIToolkit::CAction* KindAction(int kind) const;
    void SetToggle(int kind, bool on, const char* onText, const char* offText, const QString& onIcon,
                   const QString& offIcon, bool withData);

    QObject* m_pOwnerPane;
    bool m_bMenuEmpty = false;
    bool m_bHasInstantPlayback = false;
    bool m_bHasSwitchPOS = false;
    CorvelGUIToolkit::CMenu* m_pMainMenu = nullptr;
    // Kinds 1-7 at 1-7, kinds 11-18 at 11-18.
    CorvelGUIToolkit::CAction* m_kindActions[19] = {};
    CorvelGUIToolkit::CAction* m_pInstantPlaybackAction = nullptr;
    CorvelGUIToolkit::CMenu* m_pInstantPlaybackMenu = nullptr;
    QList<CorvelGUIToolkit::CAction*> m_durationActions;
    CorvelGUIToolkit::CAction* m_pSwitchPOSAction = nullptr;
    CorvelGUIToolkit::CMenu* m_pPOSMenu = nullptr;
    QList<CorvelGUIToolkit::CAction*> m_posActions;
    CorvelGUIToolkit::CAction* m_pStreamTypeAction = nullptr;
    CorvelGUIToolkit::CMenu* m_pStreamTypeMenu = nullptr;
    CorvelGUIToolkit::CAction* m_streamActions[3] = {};
    QPointer<QAction> m_pSharedAction;
    // Menus made without a pane widget to own them.
    QList<QPointer<QMenu>> m_ownedMenus;
};

#pragma once

#include <CorvelGUIToolkit/AuxiliaryData.h>
#include <CorvelGUIToolkit/Export.h>

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QVector>

namespace CorvelGUIToolkit {

// The tabs of a tab bar: icons, data and which buttons the bar shows. A tab
// dragged out of the bar keeps its place and data with its button hidden, so
// it can be shown again where it was. Drags are a few steps the view's mouse
// handling calls (StartDrag, DragLeave, then DropOutside or DropOnto), so
// they can be driven without a blocking drag loop. Indexes count every tab,
// shown or not. GUI thread.
class CORVELGUI_API CTabScene : public QObject {
    Q_OBJECT

public:
    explicit CTabScene(QObject* parent = nullptr);
    ~CTabScene() override;

    void SetTabStyle(int style);
    int GetTabStyle() const { return m_iStyle; }
    // 1: buttons stacked top to bottom.
    void SetLayoutDirect(int direct);
    int GetLayoutDirect() const { return m_iDirect; }
    // The bar of a detached window.
    void SetAuxTab(bool aux);
    bool IsAuxTab() const { return m_bAux; }
    void SetAcceptDrops(bool accept);
    bool AcceptsDrops() const { return m_bAcceptDrops; }

    // Appends a tab; returns its index.
    int AddTab(const QIcon& selected, const QIcon& normal, const QString& text);
    void InsertMapFrameIDButton(int index, const QString& frameId);
    void SetCloseBtnVisiable(int index, bool visible);
    bool IsCloseBtnVisible(int index) const;
    void SetTabData(int index, const QVariant& data);
    QVariant TabData(int index) const;
    QString TabText(int index) const;
    QIcon TabIcon(int index, bool selected) const;
    void RemoveTab(int index);
    void ClearNameOrSheet();

    // Tabs whose buttons are in the bar; every tab held, shown or not.
    int Count() const;
    int AllTabCount() const { return m_tabs.size(); }
    bool IsTabShown(int index) const;
    // Buttons still shown, not counting one being dragged away.
    int CurrentShowTabNum() const;
    // Indexes of the shown buttons, top to bottom.
    QVector<int> ShownIndexes() const;

    void SetCurrentIndex(int index);
    int CurrentIndex() const { return m_iCurrent; }
    int GetTabIndexByData(const QVariant& data) const;

    void SetDragEnable(bool enable);
    bool IsDragEnable() const { return m_bDragEnable; }
    QVariant GetDragOutTabData() const;
    void GetCurDragOutData(AuxiliaryData& data) const;
    void SetDragOutImage(const QPixmap& image);
    QPixmap GetDragOutImage() const { return m_dragImage; }

    void SlidingButtonDragOut(const QString& key);
    void SlidingButtonDragEnter(int index, const QString& key);
    void SlidingButtonMoved(int from, int to);
    // Shows a dragged-out tab again (or adds it back when it was removed);
    // returns its index.
    int InsertTabAfterAuxClose(AuxiliaryData& data);
    void SetSlidingWidgetData();

    // Drag steps. StartDrag: false when dragging is off or the tab is not shown.
    bool StartDrag(int index);
    bool IsDragging() const { return m_iDragIndex >= 0; }
    // The dragged tab has left the bar.
    void DragLeave();
    // Dropped where no bar is.
    void DropOutside();
    // Dropped on a bar (this one or another) at the button place pos.
    void DropOnto(CTabScene* target, int pos);
    void CancelDrag();

Q_SIGNALS:
    void SignalCurrentChanged(int index);
    void SignalTabMoved(int from, int to);
    void SignalTabDragAdded(int index);
    void SignalDragLeaveTabBar();
    void SignalDragOutTabBar();
    // Anything the view shows changed.
    void SignalChanged();

private:
    struct Tab {
        QIcon selected;
        QIcon normal;
        QString text;
        QString frameId;
        QVariant data;
        bool shown = true;
        bool closeVisible = true;
    };

    bool Valid(int index) const { return index >= 0 && index < m_tabs.size(); }
    int IndexOfKey(const QString& key) const;
    int AcceptDrop(const AuxiliaryData& record, int pos);
    AuxiliaryData Record(int index) const;
    void SelectShownIfHidden();

    QVector<Tab> m_tabs;
    int m_iStyle = 0;
    int m_iDirect = 0;
    bool m_bAux = false;
    bool m_bAcceptDrops = true;
    bool m_bDragEnable = true;
    int m_iCurrent = -1;
    int m_iDragIndex = -1;
    bool m_bLeft = false;
    AuxiliaryData m_lastDrag;
    QPixmap m_dragImage;
};

} // namespace CorvelGUIToolkit

#pragma once

#include <QIcon>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QStackedWidget;

namespace CorvelGUIToolkit {
class CFrame;
class CTabScene;
class CTabView;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

class CAuxiliaryDragFrame;
class CBaseTitleWidget;

// A vertical bar of module tabs beside a stack of their pages. The tab data
// is the page's key (its plain module name); a tab dragged out of the bar
// takes its page into a detached frame and comes back when the frame closes,
// when it is dropped into the bar again or after a user switch.
class CBaseTabWidget : public QWidget {
    Q_OBJECT

public:
    explicit CBaseTabWidget(QWidget* parent = nullptr);
    ~CBaseTabWidget() override;

    int AddTab(QWidget* page, const QIcon& selected, const QIcon& normal, const QString& key);
    void SetCurrentIndex(int index);
    void SetSlidingWidgetData();
    int PageCount() const;
    // Every tab the bar holds, dragged out or not.
    int GetTabCount() const;
    QWidget* WidgetAt(int index) const;
    QWidget* WidgetByKey(const QString& key) const;
    int IndexByKey(const QString& key) const;
    bool GetTabKey(int index, QString& key) const;
    void RemoveTabAt(int index);
    void UpdateDragEnable();
    void OnAuxFrameClosed(CAuxiliaryDragFrame* frame);

    static void ShowNormalSize(QWidget* widget, int width, int height);

    CorvelGUIToolkit::CTabScene* GetTabScene() const { return m_pTabScene; }
    CorvelGUIToolkit::CTabView* GetTabView() const { return m_pTabView; }
    QStackedWidget* GetStackedWidget() const { return m_pStackedWidget; }
    CBaseTitleWidget* GetTitleWidget() const { return m_pTitleWidget; }
    bool IsAuxiliary() const { return m_bAuxiliary; }

Q_SIGNALS:
    void SignalCurrentChanged(int index);

public Q_SLOTS:
    void OnTabChanged(int index);
    void OnTabMoved(int from, int to);
    void OnDragEnterTabBar(int index);
    void OnDragLeaveTabBar();
    void OnDragOutTabBar();
    void OnUpdateAfterSwitchUser();

protected:
    // The page of a key: the view store's element, else the page this bar
    // was given for it.
    QWidget* PageOfKey(const QString& key) const;
    void InsertPage(int index, QWidget* page);

    CorvelGUIToolkit::CFrame* m_pTabWidget = nullptr;
    QStackedWidget* m_pStackedWidget = nullptr;
    CorvelGUIToolkit::CTabScene* m_pTabScene = nullptr;
    CorvelGUIToolkit::CTabView* m_pTabView = nullptr;
    CBaseTitleWidget* m_pTitleWidget = nullptr;
    bool m_bAuxiliary = false;

private:
    // The stack shows the page of the highlighted tab: a page put back into
    // the stack does not become its current page by itself.
    void ShowCurrentPage();

    QMap<QString, QPointer<QWidget>> m_pages;
};

} // namespace ParkingLot

/*
 * Keeps a tab scene, the bar of buttons, in step with a stacked widget of pages, finding each
 * tab's page through the key stored as that tab's data. Pages come from the bar's own key-to-page
 * map, else from the view storage manager. The scene's drag signals drive detaching: leaving the
 * bar grabs a preview and unparents the page, dragging out takes it from the stack and asks the
 * main window manager for an auxiliary frame, and entering puts it back, each step also reported
 * to the client restore manager. When a frame closes, or after a user switch, the frame's record
 * puts its tab back into the bar.
 */
#include "ui/ParkingLot/TabWidget/BaseTabWidget.h"

#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/ParkingLot/TabWidget/AuxiliaryDragFrame.h"
#include "ui/ParkingLot/TabWidget/BaseTitleWidget.h"

#include <CorvelGUIToolkit/Frame.h>
#include <CorvelGUIToolkit/IndependentWindow.h>
#include <CorvelGUIToolkit/TabScene.h>
#include <CorvelGUIToolkit/TabView.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>

#include <QGridLayout>
#include <QStackedWidget>

#include <algorithm>

namespace ParkingLot {

CBaseTabWidget::CBaseTabWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BaseTabWidget"));
    resize(581, 462);
    setWindowTitle(QStringLiteral("Form"));
    m_pTabWidget = new CorvelGUIToolkit::CFrame(this);
    m_pTabWidget->setObjectName(QStringLiteral("m_pTabWidget"));
    m_pTabWidget->setFrameShape(QFrame::NoFrame);
    m_pTabWidget->setFrameShadow(QFrame::Plain);
    m_pTabWidget->setLineWidth(0);
    m_pStackedWidget = new QStackedWidget(this);
    m_pStackedWidget->setObjectName(QStringLiteral("m_pStackedWidget"));

    m_pTabScene = new CorvelGUIToolkit::CTabScene(this);
    m_pTabScene->SetTabStyle(0);
    m_pTabScene->SetLayoutDirect(1);
    // The tab column is fixed at 64 pixels, so the stack in grid column 1 takes all the remaining
    // width.
    m_pTabWidget->setFixedWidth(64);

    m_pTitleWidget = new CBaseTitleWidget(this);
    m_pTitleWidget->setObjectName(QStringLiteral("m_pTitleWidget"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The title spans both columns of row 0 and is hidden below, so a plain bar shows only tabs
    // and pages.
    grid->addWidget(m_pTitleWidget, 0, 0, 1, 2);
    grid->addWidget(m_pTabWidget, 1, 0);
    grid->addWidget(m_pStackedWidget, 1, 1);
    m_pTitleWidget->hide();

    // The view is a child of the bar frame and fills it through its own zero-margin grid.
    m_pTabView = new CorvelGUIToolkit::CTabView(m_pTabScene, m_pTabWidget);
    auto* barGrid = new QGridLayout(m_pTabWidget);
    barGrid->setContentsMargins(0, 0, 0, 0);
    barGrid->addWidget(m_pTabView);
    m_pTabScene->SetAuxTab(false);

    connect(m_pTabScene, &CorvelGUIToolkit::CTabScene::SignalCurrentChanged, this, &CBaseTabWidget::OnTabChanged);
    connect(m_pTabScene, &CorvelGUIToolkit::CTabScene::SignalTabMoved, this, &CBaseTabWidget::OnTabMoved);
    connect(m_pTabScene, &CorvelGUIToolkit::CTabScene::SignalTabDragAdded, this, &CBaseTabWidget::OnDragEnterTabBar);
    connect(m_pTabScene, &CorvelGUIToolkit::CTabScene::SignalDragLeaveTabBar, this,
            &CBaseTabWidget::OnDragLeaveTabBar);
    connect(m_pTabScene, &CorvelGUIToolkit::CTabScene::SignalDragOutTabBar, this, &CBaseTabWidget::OnDragOutTabBar);
    // Every instance connects, auxiliary frames included; they return at once in
    // OnUpdateAfterSwitchUser.
    connect(CMainWindowManager::Instance(), &CMainWindowManager::SignalUpdateAfterSwitchUser, this,
            &CBaseTabWidget::OnUpdateAfterSwitchUser);
}

CBaseTabWidget::~CBaseTabWidget() = default;

// The key is stored twice, as the scene's button mapping and as the tab data that IndexByKey and
// GetTabKey read back. A null page still gets a tab, and its page is then looked up in the view
// store. Stack positions follow tab positions only while every call passes a page.
int CBaseTabWidget::AddTab(QWidget* page, const QIcon& selected, const QIcon& normal, const QString& key)
{
    const int index = m_pTabScene->AddTab(selected, normal, key);
    m_pTabScene->InsertMapFrameIDButton(index, key);
    m_pTabScene->SetCloseBtnVisiable(index, false);
    if (page) {
        m_pStackedWidget->addWidget(page);
        m_pages.insert(key, page);
    }
    m_pTabScene->SetTabData(index, key);
    return index;
}

void CBaseTabWidget::SetCurrentIndex(int index)
{
    m_pTabScene->SetCurrentIndex(index);
}

void CBaseTabWidget::SetSlidingWidgetData()
{
    m_pTabScene->SetSlidingWidgetData();
}

int CBaseTabWidget::PageCount() const
{
    return m_pStackedWidget->count();
}

int CBaseTabWidget::GetTabCount() const
{
    return m_pTabScene->AllTabCount();
}

// Index is a stack position, not a tab index; out of range gives null.
QWidget* CBaseTabWidget::WidgetAt(int index) const
{
    if (index < 0 || index >= m_pStackedWidget->count())
        return nullptr;
    return m_pStackedWidget->widget(index);
}

// A key with no tab gives null, even when a page for it exists.
QWidget* CBaseTabWidget::WidgetByKey(const QString& key) const
{
    return IndexByKey(key) >= 0 ? PageOfKey(key) : nullptr;
}

// Linear scan over all tabs, dragged-out ones included; the first match wins and -1 means none.
int CBaseTabWidget::IndexByKey(const QString& key) const
{
    for (int i = 0; i < m_pTabScene->AllTabCount(); ++i) {
        if (m_pTabScene->TabData(i).toString() == key)
            return i;
    }
    return -1;
}

// On an invalid tab data variant, false is returned and key is left untouched.
bool CBaseTabWidget::GetTabKey(int index, QString& key) const
{
    const QVariant data = m_pTabScene->TabData(index);
    if (!data.isValid())
        return false;
    key = data.toString();
    return true;
}

QWidget* CBaseTabWidget::PageOfKey(const QString& key) const
{
    if (key.isEmpty())
        return nullptr;
    // The bar's own page is used first; the view store is asked only when no page was given for
    // the key or it has since been deleted, which QPointer turns into null.
    const QPointer<QWidget> own = m_pages.value(key);
    if (own)
        return own.data();
    return CViewStoregeManager::Instance()->GetElementWidget(key);
}

void CBaseTabWidget::InsertPage(int index, QWidget* page)
{
    if (!page || m_pStackedWidget->indexOf(page) >= 0)
        return;
    // Index is clamped to 0..count: with 3 pages, -1 becomes 0 and 10 becomes 3.
    m_pStackedWidget->insertWidget(std::max(0, std::min(index, m_pStackedWidget->count())), page);
}

void CBaseTabWidget::RemoveTabAt(int index)
{
    QString key;
    // The page is found by key when the tab has one, else by the same stack position.
    QWidget* page = GetTabKey(index, key) ? PageOfKey(key) : WidgetAt(index);
    m_pTabScene->RemoveTab(index);
    if (page && m_pStackedWidget->indexOf(page) >= 0) {
        m_pStackedWidget->removeWidget(page);
        // Out of the stack for good: its owner decides when it goes.
        page->hide();
        page->setParent(nullptr);
    }
    // When GetTabKey failed, key is still empty, so only an empty-key entry could go.
    m_pages.remove(key);
    m_pTabScene->ClearNameOrSheet();
}

void CBaseTabWidget::UpdateDragEnable()
{
    // Dragging is off exactly when the scene's Count is 1.
    m_pTabScene->SetDragEnable(m_pTabScene->Count() != 1);
}

void CBaseTabWidget::ShowNormalSize(QWidget* widget, int width, int height)
{
    // Nothing happens when the widget has no independent window or that window has no size
    // factory.
    QWidget* window = CorvelGUIToolkit::GetIndependentWindow(widget);
    if (!window)
        return;
    if (CorvelGUIToolkit::CWidgetSizeFactory* factory = CorvelGUIToolkit::CWidgetSizeFactory::FromWidget(window))
        factory->ShowNormal(width, height);
}

void CBaseTabWidget::OnTabChanged(int index)
{
    QString key;
    QWidget* page = GetTabKey(index, key) ? PageOfKey(key) : nullptr;
    // The keyed page wins; otherwise the stack falls back to the same index. The signal goes out
    // either way, even when no page was shown.
    if (page && m_pStackedWidget->indexOf(page) >= 0)
        m_pStackedWidget->setCurrentWidget(page);
    else if (index >= 0 && index < m_pStackedWidget->count())
        m_pStackedWidget->setCurrentIndex(index);
    emit SignalCurrentChanged(index);
}

void CBaseTabWidget::OnTabMoved(int from, int to)
{
    // The restore manager gets the indices from before the move.
    CClientRestoreManager::Instance()->MovePage(this, from, to);
    if (QWidget* page = WidgetAt(from)) {
        m_pStackedWidget->removeWidget(page);
        // After removal the stack is one shorter, so with 3 pages, moving 0 to 2 inserts at min(2,
        // 2) = 2, the end.
        m_pStackedWidget->insertWidget(std::min(to, m_pStackedWidget->count()), page);
    }
    m_pTabScene->SlidingButtonMoved(from, to);
    // Taking the current page out of the stack showed its neighbour.
    ShowCurrentPage();
}

void CBaseTabWidget::OnDragLeaveTabBar()
{
    const QString key = m_pTabScene->GetDragOutTabData().toString();
    QWidget* page = PageOfKey(key);
    if (!page)
        return;
    const QPixmap picture = page->grab();
    if (!picture.isNull())
        m_pTabScene->SetDragOutImage(picture.scaled(600, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (m_bAuxiliary) {
        // The frame's only tab leaves it: the frame closes and gives it back.
        close();
        return;
    }
    // Unparenting takes the page out of this widget tree while it is dragged.
    page->setParent(nullptr);
    CClientRestoreManager::Instance()->RemovePage(this, key, QString());
    UpdateDragEnable();
}

void CBaseTabWidget::OnDragOutTabBar()
{
    // A frame shows itself again unless its tab has already been given back.
    if (m_bAuxiliary) {
        auto* frame = static_cast<CAuxiliaryDragFrame*>(this);
        if (!frame->IsReturned())
            show();
        return;
    }
    const QString key = m_pTabScene->GetDragOutTabData().toString();
    if (QWidget* page = PageOfKey(key))
        m_pStackedWidget->removeWidget(page);
    m_pTabScene->SlidingButtonDragOut(key);
    // The bar shows one button less now.
    UpdateDragEnable();
    // The page has already left the stack; the new frame is created for this key.
    CMainWindowManager::Instance()->CreateAuxiliaryFrame(key, false);
}

void CBaseTabWidget::OnDragEnterTabBar(int index)
{
    QString key;
    // The restore manager hears only of tabs with a key. Without one, PageOfKey gets an empty key,
    // returns null, and InsertPage ignores it.
    if (GetTabKey(index, key))
        CClientRestoreManager::Instance()->AddPage(this, index, key, QString());
    InsertPage(index, PageOfKey(key));
    m_pTabScene->SlidingButtonDragEnter(index, key);
    UpdateDragEnable();
    ShowCurrentPage();
}

void CBaseTabWidget::ShowCurrentPage()
{
    QString key;
    QWidget* page = GetTabKey(m_pTabScene->CurrentIndex(), key) ? PageOfKey(key) : nullptr;
    if (page && m_pStackedWidget->indexOf(page) >= 0)
        m_pStackedWidget->setCurrentWidget(page);
}

void CBaseTabWidget::OnAuxFrameClosed(CAuxiliaryDragFrame* frame)
{
    // A returned frame is skipped, so a frame's tab is put back at most once.
    if (!frame || frame->IsReturned())
        return;
    CorvelGUIToolkit::AuxiliaryData record;
    frame->GetAuxData(record);
    // The frame's record decides where the tab comes back.
    const int index = m_pTabScene->InsertTabAfterAuxClose(record);
    QString key;
    if (GetTabKey(index, key)) {
        CClientRestoreManager::Instance()->AddPage(this, index, key, QString());
        InsertPage(index, PageOfKey(key));
    }
    m_pTabScene->SlidingButtonDragEnter(index, key);
    // Marked returned so that a later drag-out signal does not show the frame again.
    frame->SetReturned(true);
    UpdateDragEnable();
    ShowCurrentPage();
}

void CBaseTabWidget::OnUpdateAfterSwitchUser()
{
    // Only the main bar gathers the frames back; it deletes them.
    if (m_bAuxiliary)
        return;
    CMainWindowManager* manager = CMainWindowManager::Instance();
    QList<QWidget*> frames;
    manager->GetAuxiliaryFrames(frames);
    QVector<int> indexes;
    for (QWidget* widget : frames) {
        auto* frame = qobject_cast<CAuxiliaryDragFrame*>(widget);
        if (!frame)
            continue;
        CorvelGUIToolkit::AuxiliaryData record;
        frame->GetAuxData(record);
        frame->SetReturned(true);
        // Frames whose data matches no tab are skipped.
        const int index = m_pTabScene->GetTabIndexByData(record.varData);
        if (index != -1)
            indexes.append(index);
    }
    // Ascending order, so buttons come back in tab order.
    std::sort(indexes.begin(), indexes.end());
    for (int index : indexes) {
        const QString key = m_pTabScene->TabData(index).toString();
        m_pTabScene->SlidingButtonDragOut(key);
        // Drag-out then drag-enter resets each button without touching the stack or the restore
        // manager.
        m_pTabScene->SlidingButtonDragEnter(index, key);
        UpdateDragEnable();
    }
    // Every frame is already marked returned, so closing them reinserts nothing twice.
    manager->CloseAuxiliaryFrames();
}

} // namespace ParkingLot

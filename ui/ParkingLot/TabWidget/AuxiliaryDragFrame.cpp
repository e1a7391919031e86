/*
 * A detached top-level window holding one module page dragged out of the main tab widget. The
 * constructor takes the page for its key from the view store, copies the drag-out data from the
 * main tab widget, and titles the window with the module's translated name. Closing reports the
 * frame to the main tab widget. TakePage removes the page from the stack and clears its parent.
 */
#include "ui/ParkingLot/TabWidget/AuxiliaryDragFrame.h"

#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/ParkingLot/TabWidget/BaseTitleWidget.h"

#include <CorvelGUIToolkit/TabScene.h>
#include <CorvelGUIToolkit/TabView.h>
#include <CorvelGUIToolkit/WindowShape.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStackedWidget>

namespace ParkingLot {

// With no parent the frame is a window of its own. If the main tab widget is not a CBaseTabWidget,
// m_pMainTabWidget stays null, no drag data is copied and the close is not reported.
CAuxiliaryDragFrame::CAuxiliaryDragFrame(const QString& key, Qt::WindowFlags flags)
    : CBaseTabWidget(nullptr), CorvelGUIToolkit::CWidgetSizeFactory(this), m_key(key)
{
    setObjectName(QStringLiteral("CAuxiliaryDragFrame"));
    setWindowFlags(flags);
    m_pMainTabWidget = qobject_cast<CBaseTabWidget*>(CMainWindowManager::Instance()->GetTabWidget());
    m_bAuxiliary = true;
    m_pTabScene->SetAuxTab(true);
    m_pTabView->SetAcceptTabDrops(false);

    CViewStoregeManager* store = CViewStoregeManager::Instance();
    if (QWidget* page = store->GetElementWidget(key))
        AddTab(page, store->GetElementSelectedIcon(key), store->GetElementNormalIcon(key), key);
    if (m_pMainTabWidget)
        m_pMainTabWidget->GetTabScene()->GetCurDragOutData(m_auxData);

    m_pTitleWidget->show();
    m_pTitleWidget->setFixedHeight(30);
    const QString title = DisplayName(key);
    m_pTitleWidget->SetTitleText(title);
    setWindowTitle(title);
    connect(m_pTitleWidget, &CBaseTitleWidget::SignalCloseWidget, this, &CAuxiliaryDragFrame::OnCloseAuxiliaryWidget);
}

CAuxiliaryDragFrame::~CAuxiliaryDragFrame() = default;

QString CAuxiliaryDragFrame::DisplayName(const QString& key)
{
    // The key must match one of these English names exactly, otherwise the title is empty.
    // QT_TRANSLATE_NOOP only marks the strings, and translate looks them up in the same context.
    static const char* const kModules[] = {
        QT_TRANSLATE_NOOP("ParkingLot::CAuxiliaryDragFrame", "License Plate Recognition"),
        QT_TRANSLATE_NOOP("ParkingLot::CAuxiliaryDragFrame", "Vehicle Tracking"),
        QT_TRANSLATE_NOOP("ParkingLot::CAuxiliaryDragFrame", "Vehicle Search"),
        QT_TRANSLATE_NOOP("ParkingLot::CAuxiliaryDragFrame", "Alarm Center"),
        QT_TRANSLATE_NOOP("ParkingLot::CAuxiliaryDragFrame", "Health"),
        QT_TRANSLATE_NOOP("ParkingLot::CAuxiliaryDragFrame", "System"),
    };
    for (const char* module : kModules) {
        if (key == QLatin1String(module))
            return QCoreApplication::translate("ParkingLot::CAuxiliaryDragFrame", module);
    }
    return QString();
}

void CAuxiliaryDragFrame::GetAuxData(CorvelGUIToolkit::AuxiliaryData& data) const
{
    data = m_auxData;
}

QWidget* CAuxiliaryDragFrame::TakePage()
{
    QWidget* page = PageOfKey(m_key);
    // Returns null when the key has no page or the page has left the stack. Otherwise the
    // unparented page outlives this frame and belongs to the caller.
    if (!page || m_pStackedWidget->indexOf(page) < 0)
        return nullptr;
    m_pStackedWidget->removeWidget(page);
    page->hide();
    page->setParent(nullptr);
    return page;
}

void CAuxiliaryDragFrame::OnCloseAuxiliaryWidget()
{
    close();
}

void CAuxiliaryDragFrame::Close() {}

void CAuxiliaryDragFrame::closeEvent(QCloseEvent* event)
{
    CBaseTabWidget::closeEvent(event);
    if (m_pMainTabWidget)
        m_pMainTabWidget->OnAuxFrameClosed(this);
}

void CAuxiliaryDragFrame::resizeEvent(QResizeEvent* event)
{
    CBaseTabWidget::resizeEvent(event);
    // The mask is a fixed region, so it is rebuilt on every resize to follow the new size.
    setMask(CorvelGUIToolkit::RoundedTopRect(rect(), 2));
}

} // namespace ParkingLot

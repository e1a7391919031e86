/*
 * Implements a top-level frame that accepts drops and shows one registered view at a time in a
 * stacked widget. A custom show-view event carries the view and plugin names. Each view shown is
 * recorded with the restore manager, which forgets the frame when it is destroyed. ShowSize
 * resizes the independent window that holds the frame and passes the size on to the title.
 */
#include "ui/MainWindow/BaseDragFrame.h"

#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/MainWindow/CustomEvent.h"
#include "ui/MainWindow/Title/WindowTitle.h"
#include "ui/MainWindow/ViewStoregeManager.h"

#include <CorvelGUIToolkit/IndependentWindow.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>
#include <tessel/IAbstractWidget.h>

#include <QCloseEvent>
#include <QStackedWidget>

namespace ParkingLot {

CBaseDragFrame::CBaseDragFrame(QWidget* title, QWidget* parent, Qt::WindowFlags flags)
    : CorvelGUIToolkit::CFrame(parent, flags)
{
    setAcceptDrops(true);
    resize(1280, 800);
    setAttribute(Qt::WA_DeleteOnClose);
    // The size signal is forwarded only when the title really is a CWindowTitle.
    if (auto* windowTitle = qobject_cast<CWindowTitle*>(title))
        connect(this, &CBaseDragFrame::SignalShowSize, windowTitle, &CWindowTitle::SignalShowSize);
    m_pStackedWidget = new QStackedWidget(this);
    m_pStackedWidget->setObjectName(QStringLiteral("m_pStackedWidget"));
}

CBaseDragFrame::~CBaseDragFrame()
{
    CClientRestoreManager::Instance()->UnregisterFrame(this);
}

bool CBaseDragFrame::event(QEvent* event)
{
    // Other events go to the base class; a show-view event is always consumed, even when it is not
    // a CCustomEvent.
    if (event->type() != static_cast<QEvent::Type>(CCustomEvent::ShowViewEventType))
        return CorvelGUIToolkit::CFrame::event(event);
    if (auto* custom = dynamic_cast<CCustomEvent*>(event)) {
        ShowView(custom->GetPairData(CCustomEvent::ViewNameKey).toString(),
                 custom->GetPairData(CCustomEvent::PluginNameKey).toString());
    }
    return true;
}

void CBaseDragFrame::closeEvent(QCloseEvent* event)
{
    // CloseFrame runs before the base handler.
    CloseFrame();
    CorvelGUIToolkit::CFrame::closeEvent(event);
}

void CBaseDragFrame::ShowView(const QString& name, const QString& pluginName)
{
    tessel::IAbstractWidget* view = CViewStoregeManager::Instance()->GetView(name, pluginName);
    // An unknown view, or one with no widget, changes nothing and is not recorded.
    if (!view || !view->GetWidget())
        return;
    CClientRestoreManager::Instance()->AddPage(this, 0, name, pluginName);
    m_strCurrentViewName = name;
    // Only index 0 is replaced: the old widget is removed from the stack and hidden, not deleted.
    if (QWidget* old = m_pStackedWidget->widget(0)) {
        m_pStackedWidget->removeWidget(old);
        old->hide();
    }
    QWidget* widget = view->GetWidget();
    m_pStackedWidget->addWidget(widget);
    widget->show();
    // Called after the widget is shown.
    view->EnsureContent();
    m_pStackedWidget->update();
}

void CBaseDragFrame::ShowSize(int width, int height)
{
    QWidget* window = CorvelGUIToolkit::GetIndependentWindow(this);
    if (!window)
        return;
    if (auto* factory = CorvelGUIToolkit::CWidgetSizeFactory::FromWidget(window))
        factory->ShowNormal(width, height);
    // Emitted whenever a window is found, even if it has no size factory.
    emit SignalShowSize(width, height);
}

} // namespace ParkingLot

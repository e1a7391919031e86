/*
 * Builds the parking-lot module host: a frame whose tab widget holds the pages the current user's
 * rights allow, each made by a registered factory or a built-in default. On login, RemovePages
 * drops the old tabs and the pages the host made, then InitPages adds the permitted pages to the
 * tab widget, the view store and the restore manager, and the command worker starts. The factory
 * map and the worker hooks are process-wide statics shared by every host. The busy, stop and clear
 * methods find pages by key in the tab widget. An event filter on the public client controller
 * turns its show-alarm event into a switch to the alarm page.
 */
#include "ui/ParkingLot/ParkingLotWidget/ParkingLotWidget.h"

#include "controller/ParkingLot/PLSearch/BackupVehicleInfoObject.h"
#include "controller/Public/ParkingDataNotifyController.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/ShowParkingLotAlarmEvent.h"
#include "controller/Public/UpdateAfterSwitchUserEvent.h"
#include "controller/Public/UserEvent.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/MainWindow/LoginServices.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/ParkingLot/Alarm/AlarmModuleWidget.h"
#include "ui/ParkingLot/PLSearch/PLSearchWidget.h"
#include "ui/ParkingLot/Public/WorkWidget.h"
#include "ui/ParkingLot/ResourceMgr/StatusDetectionWidget.h"
#include "ui/ParkingLot/TabWidget/BaseTabWidget.h"

#include <CorvelGUIToolkit/Wait.h>
#include <tessel/IAbstractWidget.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMap>
#include <QPalette>
#include <QVBoxLayout>

namespace ParkingLot {

namespace {

constexpr int kRightVehicleTracking = 60003;
constexpr int kRightAlarmCenter = 60004;
constexpr int kRightVehicleSearch = 60005;
constexpr int kRightHealth = 60006;
constexpr int kRightLicensePlate = 60007;

// The plate view is fetched from the view store by this view name and plug-in name. OnTabChanged
// recognises the plate and alarm pages by the object names below.
const char kLicensePlateView[] = "LicensePlate";
const char kLicensePlatePlugin[] = "Platescope";
const char kLPRObjectName[] = "pLPRWidget";
const char kAlarmObjectName[] = "pAlarmWidget";

// Stands for a page the program installs (System, Vehicle Tracking) when
// none is installed: a work page with its name.
class CSystemPlaceholder : public CWorkWidget {
public:
    // The name is only marked for extraction here. The translate call below looks it up at run
    // time, so both must use the same context string.
    explicit CSystemPlaceholder(QWidget* parent,
                                const char* name = QT_TRANSLATE_NOOP("ParkingLot::CParkingLotWidget", "System")) : CWorkWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QCoreApplication::translate("ParkingLot::CParkingLotWidget", name), this);
        label->setObjectName(QStringLiteral("m_pModuleName"));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
};

// A function-local static, so the map exists on first use whatever the order of static
// initialisation, and one map serves every host.
QMap<QString, CParkingLotWidget::PageFactory>& Factories()
{
    static QMap<QString, CParkingLotWidget::PageFactory> factories;
    return factories;
}

// Used when no factory is registered for the key. Any key not listed, the System key among them,
// gets the plain System placeholder.
CParkingLotWidget::PageFactory DefaultFactory(const QString& key)
{
    if (key == CViewStoregeManager::GetVehicleTrackingName())
        return [](QWidget* parent) { return new CSystemPlaceholder(parent, QT_TRANSLATE_NOOP("ParkingLot::CParkingLotWidget", "Vehicle Tracking")); };
    if (key == CViewStoregeManager::GetVehicleSearchName())
        return [](QWidget* parent) { return new CPLSearchWidget(parent); };
    if (key == CViewStoregeManager::GetAlarmCenterName())
        return [](QWidget* parent) { return new CAlarmModuleWidget(parent); };
    if (key == CViewStoregeManager::GetHealthName())
        return [](QWidget* parent) { return new CStatusDetectionWidget(parent); };
    return [](QWidget* parent) { return new CSystemPlaceholder(parent); };
}

// A registered factory wins over the default: after SetPageFactory(GetSystemName(), f) the System
// page is f(parent), and after SetPageFactory with nullptr it is the placeholder again. A null
// page makes InitPages skip that row.
QWidget* MakePage(const QString& key, QWidget* parent)
{
    const CParkingLotWidget::PageFactory factory = Factories().value(key);
    return factory ? factory(parent) : DefaultFactory(key)(parent);
}

// Test hooks set by SetCommandWorker. An empty function means the CCarParkingTask singleton is
// used instead.
struct CommandWorker {
    std::function<void()> start;
    std::function<void()> stop;
};

CommandWorker& Worker()
{
    static CommandWorker worker;
    return worker;
}

void StartCommandWorker()
{
    if (Worker().start)
        Worker().start();
    else
        CCarParkingTask::Instance().Start();
}

void StopCommandWorker()
{
    if (Worker().stop)
        Worker().stop();
    else
        CCarParkingTask::Instance().Stop();
}

bool HasRight(int right, QWidget* host)
{
    return CPublicClientController::HasOtherOperRight(right, host, 0);
}

// An idle backup object counts as none, so callers only see a backup while it is backing up.
CBackupVehicleInfoObject* RunningBackup()
{
    CBackupVehicleInfoObject* backup = CBackupVehicleInfoObject::CurrentInstance();
    return backup && backup->IsBackingUp() ? backup : nullptr;
}

} // namespace

// Inserting replaces any earlier factory for the key. A null factory removes the entry, so
// MakePage falls back to DefaultFactory.
void CParkingLotWidget::SetPageFactory(const QString& key, PageFactory factory)
{
    if (factory)
        Factories().insert(key, std::move(factory));
    else
        Factories().remove(key);
}

void CParkingLotWidget::SetCommandWorker(std::function<void()> start, std::function<void()> stop)
{
    Worker().start = std::move(start);
    Worker().stop = std::move(stop);
}

CParkingLotWidget::CParkingLotWidget(QWidget* parent) : QFrame(parent)
{
    // The pages receive passages and space counts through this relay.
    CParkingDataNotifyController::Instance(this);
    SetupForm();
    // Kept in a QPointer so the destructor removes the filter only if the controller still exists.
    m_pFilteredController = CPublicClientController::Instance();
    if (m_pFilteredController)
        m_pFilteredController->installEventFilter(this);
    connect(m_pWidgetTab, &CBaseTabWidget::SignalCurrentChanged, this, &CParkingLotWidget::OnTabChanged);
}

CParkingLotWidget::~CParkingLotWidget()
{
    if (m_pFilteredController)
        m_pFilteredController->removeEventFilter(this);
    // Stops work and removes every tab, so the pages are out of the tab widget before RemovePages
    // deletes the ones the host made.
    StopForQuit();
    // The plug-in's page leaves the stack so that only the plug-in deletes it.
    RemovePages();
}

void CParkingLotWidget::SetupForm()
{
    setObjectName(QStringLiteral("CParkingLotWidget"));
    resize(1535, 835);
    setWindowTitle(QStringLiteral("Form"));
    QPalette look = palette();
    look.setColor(QPalette::Active, QPalette::WindowText, QColor(85, 85, 255));
    look.setColor(QPalette::Inactive, QPalette::WindowText, QColor(85, 85, 255));
    look.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    setPalette(look);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_pWidgetTab = new CBaseTabWidget(this);
    m_pWidgetTab->setObjectName(QStringLiteral("m_pWidgetTab"));
    m_pWidgetTab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout->addWidget(m_pWidgetTab);
}

QList<QWidget*> CParkingLotWidget::GetWorkWidgets() const
{
    QList<QWidget*> pages;
    for (const QPointer<QWidget>& page : m_listWorkWidget) {
        if (page)
            pages.append(page.data());
    }
    return pages;
}

QWidget* CParkingLotWidget::PageOfKey(const QString& key) const
{
    // Goes through the tab widget. Once ClearData has removed the tabs, no page is found and the
    // busy and stop methods treat every page as absent.
    return m_pWidgetTab->WidgetByKey(key);
}

void CParkingLotWidget::InitPages()
{
    CMainWindowManager::Instance()->SetTabWidget(m_pWidgetTab);
    CViewStoregeManager* store = CViewStoregeManager::Instance();
    CClientRestoreManager* restore = CClientRestoreManager::Instance();

    tessel::IAbstractWidget* plateView =
        store->GetView(QString::fromLatin1(kLicensePlateView), QString::fromLatin1(kLicensePlatePlugin));
    QWidget* platePage = plateView ? plateView->GetWidget() : nullptr;
    // The plate page needs both the plug-in's view and the right. It is not put in
    // m_listWorkWidget, so RemovePages leaves its deletion to the plug-in.
    if (platePage && HasRight(kRightLicensePlate, this)) {
        const QString key = CViewStoregeManager::GetLicensePlateName();
        platePage->setObjectName(QString::fromLatin1(kLPRObjectName));
        const int index = m_pWidgetTab->AddTab(platePage, GetSelectedIcon(LicensePlate), GetNormalIcon(LicensePlate), key);
        store->AddElement(key, platePage, GetSelectedIcon(LicensePlate), GetNormalIcon(LicensePlate));
        restore->AddPage(this, index, key, QString());
    }

    struct PageRow {
        QString key;
        const char* objectName;
        Page icon;
        bool permitted;
    };
    // Search needs its own right plus the plate or tracking right. With the search and plate
    // rights but no tracking right the tab appears; with the search right alone it does not.
    const bool search = HasRight(kRightVehicleSearch, this) &&
                        (HasRight(kRightLicensePlate, this) || HasRight(kRightVehicleTracking, this));
    // Rows in tab order, after the plate tab if present. The System page has no right check and is
    // always added.
    const PageRow rows[] = {
        {CViewStoregeManager::GetVehicleTrackingName(), "pPageVehicleMonitoringWidget", VehicleTracking,
         HasRight(kRightVehicleTracking, this)},
        {CViewStoregeManager::GetVehicleSearchName(), "pPagePLSearchWidget", VehicleSearch, search},
        {CViewStoregeManager::GetAlarmCenterName(), kAlarmObjectName, Alarm, HasRight(kRightAlarmCenter, this)},
        {CViewStoregeManager::GetHealthName(), "pStatusDetectonWidget", Health, HasRight(kRightHealth, this)},
        {CViewStoregeManager::GetSystemName(), "pSystemSetting", System, true},
    };
    for (const PageRow& row : rows) {
        if (!row.permitted)
            continue;
        QWidget* page = MakePage(row.key, this);
        if (!page)
            continue;
        page->setObjectName(QString::fromLatin1(row.objectName));
        const int index = m_pWidgetTab->AddTab(page, GetSelectedIcon(row.icon), GetNormalIcon(row.icon), row.key);
        store->AddElement(row.key, page, GetSelectedIcon(row.icon), GetNormalIcon(row.icon));
        restore->AddPage(this, index, row.key, QString());
        m_listWorkWidget.append(page);
    }

    m_pWidgetTab->SetCurrentIndex(0);
    for (int i = 0; i < m_pWidgetTab->PageCount(); ++i) {
        auto* work = qobject_cast<CWorkWidget*>(m_pWidgetTab->WidgetAt(i));
        if (!work)
            continue;
        // UniqueConnection keeps a page that stays across rebuilds from being connected twice when
        // InitPages runs again at the next login.
        connect(this, &CParkingLotWidget::SignalUpdateAfterSwitchUser, work, &CWorkWidget::OnUpdateAfterSwitchUser,
                Qt::UniqueConnection);
        connect(this, &CParkingLotWidget::SignalClearData, work, &CWorkWidget::OnClearData, Qt::UniqueConnection);
    }
    m_pWidgetTab->SetSlidingWidgetData();
}

void CParkingLotWidget::RemovePages()
{
    // Removes from the last tab down, so the indexes still to be removed stay valid.
    for (int index = m_pWidgetTab->GetTabCount() - 1; index >= 0; --index)
        m_pWidgetTab->RemoveTabAt(index);
    // The member is cleared before any delete, so nothing reached during a page's destruction
    // finds it listed. Pages already deleted read null, and deleting null does nothing.
    const QList<QPointer<QWidget>> pages = m_listWorkWidget;
    m_listWorkWidget.clear();
    for (const QPointer<QWidget>& page : pages)
        delete page.data();
}

void CParkingLotWidget::UpdateAfterLogin()
{
    // Old pages go first, so the new user's rights alone decide the tabs. The worker starts before
    // the pages and the controller hear of the switch.
    RemovePages();
    InitPages();
    StartCommandWorker();
    emit SignalUpdateAfterSwitchUser();
    CPublicClientController::PostEvent(new CUserEvent<CUpdateAfterSwitchUserEvent>(nullptr));
}

void CParkingLotWidget::OnTabChanged(int index)
{
    // Reselecting the current tab does nothing. m_iCurrentIndex changes only when the new tab's
    // page is found by key.
    if (index == m_iCurrentIndex)
        return;
    QString key;
    QWidget* page = m_pWidgetTab->GetTabKey(index, key) ? PageOfKey(key) : nullptr;
    if (!page)
        return;
    QString oldKey;
    QWidget* oldPage = m_pWidgetTab->GetTabKey(m_iCurrentIndex, oldKey) ? PageOfKey(oldKey) : nullptr;
    if (oldPage && oldPage->objectName() == QLatin1String(kAlarmObjectName)) {
        if (auto* alarm = qobject_cast<CAlarmModuleWidget*>(oldPage))
            alarm->ChangeToAlarmUI(false);
    }
    m_iCurrentIndex = index;
    if (page->objectName() == QLatin1String(kLPRObjectName)) {
        // Fails while a download runs already; nothing to do then.
        CMainWindowManager::Instance()->GetLoginServices().Run(&LoginServices::startCameraWorkStatus);
        return;
    }
    if (page->objectName() == QLatin1String(kAlarmObjectName)) {
        if (auto* alarm = qobject_cast<CAlarmModuleWidget*>(page))
            alarm->ChangeToAlarmUI(true);
        CorvelGUIToolkit::qSleep(50);
    }
}

bool CParkingLotWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Only the show-alarm user event from the filtered controller is handled here; every other
    // event goes to QFrame's filter unchanged.
    if (watched == m_pFilteredController && event->type() == CUserEvent<CShowParkingLotAlarmEvent>::EventType()) {
        const int index = m_pWidgetTab->IndexByKey(CViewStoregeManager::GetAlarmCenterName());
        if (auto* alarm = qobject_cast<CAlarmModuleWidget*>(PageOfKey(CViewStoregeManager::GetAlarmCenterName()))) {
            // The alarm page is reset to its first inner tab and its alarm layout before the host
            // switches to it.
            alarm->OnTabChanged(0);
            alarm->ChangeToAlarmUI(true);
        }
        m_pWidgetTab->SetCurrentIndex(index);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

bool CParkingLotWidget::IsWorking()
{
    // Busy as soon as a backup, a search playback or a tracking preview runs; the checks stop at
    // the first one found.
    if (RunningBackup())
        return true;
    if (auto* search = qobject_cast<CPLSearchWidget*>(PageOfKey(CViewStoregeManager::GetVehicleSearchName()))) {
        if (search->IsDetailBusy())
            return true;
    }
    if (auto* tracking =
            qobject_cast<CWorkWidget*>(PageOfKey(CViewStoregeManager::GetVehicleTrackingName()))) {
        if (tracking->IsVideoBusy())
            return true;
    }
    return false;
}

void CParkingLotWidget::StopWorking()
{
    if (CBackupVehicleInfoObject* backup = RunningBackup())
        backup->StopBackup();
    if (auto* search = qobject_cast<CPLSearchWidget*>(PageOfKey(CViewStoregeManager::GetVehicleSearchName()))) {
        if (search->IsDetailBusy())
            search->StopDetail();
    }
    if (auto* tracking =
            qobject_cast<CWorkWidget*>(PageOfKey(CViewStoregeManager::GetVehicleTrackingName()))) {
        if (tracking->IsVideoBusy())
            tracking->StopVideos();
    }
    if (auto* health = qobject_cast<CStatusDetectionWidget*>(PageOfKey(CViewStoregeManager::GetHealthName()))) {
        if (health->IsVideoBusy())
            health->StopVideos();
    }
    // The command worker stops only after the pages' own work has been stopped.
    StopCommandWorker();
}

void CParkingLotWidget::ClearData()
{
    // Stops work, clears the parking manager, then lets the pages clear themselves while they are
    // still tabs. The tabs go last, but the pages stay alive and tracked until RemovePages.
    StopWorking();
    CParkingMgr::Instance().Clear();
    emit SignalClearData();
    for (int index = m_pWidgetTab->GetTabCount() - 1; index >= 0; --index)
        m_pWidgetTab->RemoveTabAt(index);
}

QString CParkingLotWidget::GetWorkingText()
{
    QString text;
    if (RunningBackup())
        text += tr("Back up Plate Log.");
    if (auto* tracking =
            qobject_cast<CWorkWidget*>(PageOfKey(CViewStoregeManager::GetVehicleTrackingName()))) {
        if (tracking->IsVideoBusy())
            text += tr("Current is previewing.");
    }
    if (auto* search = qobject_cast<CPLSearchWidget*>(PageOfKey(CViewStoregeManager::GetVehicleSearchName()))) {
        if (search->IsDetailBusy())
            text += tr("Currently being playback.");
    }
    return text;
}

void CParkingLotWidget::StopForQuit()
{
    // StopWorking runs twice here: once directly and once inside ClearData, which then clears the
    // data and removes the tabs.
    StopWorking();
    ClearData();
}

} // namespace ParkingLot

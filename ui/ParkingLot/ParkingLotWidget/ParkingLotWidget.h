#pragma once

#include "ui/ParkingLot/Public/ParkingLotIcon.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QVBoxLayout;

namespace ParkingLot {

class CBaseTabWidget;

// The module host: the frame the main window shows as the view "Parking
// Lot". It builds the module pages the current user's rights allow, as tabs
// in their fixed order, tells them of user switches and clearing, answers
// whether work runs and stops it, and brings the alarm page to the front
// when the title bar asks.
class CParkingLotWidget : public QFrame, public CParkingLotIcon {
    Q_OBJECT

public:
    // Makes the page of a key with the host as parent.
    using PageFactory = std::function<QWidget*(QWidget* parent)>;

    explicit CParkingLotWidget(QWidget* parent = nullptr);
    ~CParkingLotWidget() override;

    // Replaces how the page of a key is made: the program registers pages
    // built above the host (the System page), tests their fakes; null
    // brings back the host's own page (a placeholder for the System page).
    static void SetPageFactory(const QString& key, PageFactory factory);
    // Replaces the park-event-server command worker's start and stop
    // (tests); null functions bring back the worker.
    static void SetCommandWorker(std::function<void()> start, std::function<void()> stop);

    void InitPages();
    void RemovePages();
    void UpdateAfterLogin();
    bool IsWorking();
    void StopWorking();
    void ClearData();
    QString GetWorkingText();
    void StopForQuit();

    CBaseTabWidget* GetTabWidget() const { return m_pWidgetTab; }
    // The pages the host made, in creation order.
    QList<QWidget*> GetWorkWidgets() const;

Q_SIGNALS:
    void SignalUpdateAfterSwitchUser();
    void SignalClearData();

public Q_SLOTS:
    void OnTabChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupForm();
    QWidget* PageOfKey(const QString& key) const;

    QVBoxLayout* verticalLayout = nullptr;
    CBaseTabWidget* m_pWidgetTab = nullptr;
    int m_iCurrentIndex = -1;
    QList<QPointer<QWidget>> m_listWorkWidget;
    QPointer<QObject> m_pFilteredController;
};

} // namespace ParkingLot

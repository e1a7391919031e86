#pragma once

#include "ui/ParkingLot/TabWidget/BaseTabWidget.h"

#include <CorvelGUIToolkit/AuxiliaryData.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>

#include <QPointer>

namespace ParkingLot {

// A module page dragged out of the main tab bar, in a frameless window of
// its own with a title bar. Closing it gives the tab back to the main bar.
class CAuxiliaryDragFrame : public CBaseTabWidget, public CorvelGUIToolkit::CWidgetSizeFactory {
    Q_OBJECT

public:
    CAuxiliaryDragFrame(const QString& key, Qt::WindowFlags flags);
    ~CAuxiliaryDragFrame() override;

    void GetAuxData(CorvelGUIToolkit::AuxiliaryData& data) const;
    bool IsReturned() const { return m_bReturned; }
    void SetReturned(bool returned) { m_bReturned = returned; }
    QString GetKey() const { return m_key; }
    // Takes the page out so that deleting the frame leaves it alive; null
    // when the frame holds none.
    QWidget* TakePage();

    // The display name of a module key; empty for other keys.
    static QString DisplayName(const QString& key);

public Q_SLOTS:
    virtual void OnCloseAuxiliaryWidget();
    virtual void Close();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<CBaseTabWidget> m_pMainTabWidget;
    CorvelGUIToolkit::AuxiliaryData m_auxData;
    bool m_bReturned = false;
    QString m_key;
};

} // namespace ParkingLot

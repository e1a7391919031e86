#pragma once

#include <Datawick/PhysicalModel.h>

#include <QFrame>
#include <QPointer>

#include <memory>
#include <vector>

class QStackedWidget;

namespace CorvelGUIToolkit {
class CAbstractItemView;
}

namespace Ui {
class CAbstractPyhsicalResourceWidgetClass;
}

namespace ParkingLot {

class CAbstractPhysicalResTabWidget;

// The "Server Health" view: the server-type list, built into a tree view of
// the Health page, and a stack of table pages, one per category. Choosing a
// type shows its page and moves the periodic work-status downloads from the
// previous type's kinds to the new type's (stream media servers 20004;
// central storage 20002, 20012, 20025; park event servers 20032). The pages
// share one state model of the site's servers.
class CAbstractPyhsicalResourceWidget : public QFrame {
    Q_OBJECT

public:
    explicit CAbstractPyhsicalResourceWidget(QWidget* parent);
    ~CAbstractPyhsicalResourceWidget() override;

    // After each log-in: the type list goes onto `view` (row 0 current), the
    // state model is built unless it is, and type 50 is taken as selected
    // without starting or stopping anything.
    void SetServerTypeView(CorvelGUIToolkit::CAbstractItemView* view, int cmsId);
    // Adds the page to the stack unless it is there.
    void AddPage(QWidget* page);
    // The first stacked page of that kind (2, 3 or 4); null for none.
    CAbstractPhysicalResTabWidget* FindPage(int kind) const;

    unsigned GetCurrentType() const { return m_iCurrentType; }
    int GetCmsId() const { return m_iCmsId; }
    Datawick::CPhysicalModel* GetStateModel() const { return m_pStateModel; }
    QStackedWidget* GetStackedWidget() const;

    // Work-status kinds of a type-list row's type; none for any other type.
    static std::vector<int> WorkStatusKinds(unsigned type);
    // Page kind of a type; 0 for none.
    static int PageKind(unsigned type);

protected slots:
    void OnDeviceTypeSelectionChanged();

protected:
    void BuildTypeList();
    void BuildStateModel();

    Datawick::CPhysicalModel* m_pStateModel = nullptr;
    Datawick::PhysicalModelParam m_stTypeListParam;
    std::unique_ptr<Ui::CAbstractPyhsicalResourceWidgetClass> m_pUi;
    unsigned m_iCurrentType = 0;
    // Not owned: the Health page's tree view; forgotten when it goes.
    QPointer<CorvelGUIToolkit::CAbstractItemView> m_pTypeView;
    int m_iCmsId = -1;
    bool m_bStateModelBuilt = false;
};

} // namespace ParkingLot

#pragma once

#include <Datawick/QID.h>

#include <QFrame>
#include <QModelIndex>

#include <memory>

namespace Datawick {
class CExpandTreeView;
class CLogicModel;
} // namespace Datawick

namespace Ui {
class CGroupResourceMgr;
}

namespace ParkingLot {

// The Camera Health view's group tree: the current central server's site and
// its areas. It reports the chosen group (queued, after the event that chose
// it) as (site id, -1, -1) for the site, (-1, area id, -1) for an area, with
// the row number for a row below a group, and (-1, -1, -1) for none.
class CGroupResourceMgr : public QFrame {
    Q_OBJECT

public:
    explicit CGroupResourceMgr(QWidget* parent = nullptr);
    ~CGroupResourceMgr() override;

    // After each log-in: a new tree of the site and its areas, first row chosen.
    void InitGroupTree();
    // Chooses the area's row, or the site's with area -1; nothing for site -1.
    void SelectGroup(int siteId, int areaId);
    void ClearModel();
    // Reports the current row now.
    void EmitCurrentSelection();

    Datawick::CExpandTreeView* GetTreeView() const;
    Datawick::CLogicModel* GetModel() const { return m_pModel; }

signals:
    void SignalGroupResourceItemClicked(Datawick::QID siteId, Datawick::QID areaId, int row);

public slots:
    void OnGroupTreeSelectionChanged();
    void OnRowsRemoved(const QModelIndex& parent, int first, int last);

private:
    std::unique_ptr<Ui::CGroupResourceMgr> m_pUi;
    Datawick::CLogicModel* m_pModel = nullptr;
};

} // namespace ParkingLot

#pragma once

#include "ui/ParkingLot/Public/MutiPageWidget/PagingWidgetBase.h"

#include <map>
#include <memory>

class QAbstractItemModel;

namespace Ui {
class HealthMutiPageWidgetUi;
}

namespace ParkingLot {

class CHealthFilterTreeViewEx;

// The paged table of the health tabs: a title row (title, "Abnormal Only",
// search edit), a CHealthFilterTreeViewEx and the paging bar. The tabs page
// their own proxy and report each result through OnUpdatePageInfo.
class CHealthMutiPageWidget : public CPagingWidgetBase {
    Q_OBJECT

public:
    explicit CHealthMutiPageWidget(QWidget* parent = nullptr);
    CHealthMutiPageWidget(const std::map<int, QString>& itemsPerPage, QWidget* parent = nullptr);
    ~CHealthMutiPageWidget() override;

    virtual QString GetTitleText() = 0;
    virtual void ResetFilter() = 0;

    // The source of the view's sorting proxy; null is ignored.
    void SetModel(QAbstractItemModel* model);
    // Rows per page of the view; 0 fits them to its height.
    void SetItemsPerPage(int count);
    CHealthFilterTreeViewEx* GetTreeView() const;

    Ui::HealthMutiPageWidgetUi* GetUi() const { return m_pUi.get(); }

protected:
    // The title row shows the tab's count with the totals.
    void OnTotalsShown() override;

private:
    void Init();
    int ViewItemsPerPage() const override;
    void SetViewItemsPerPage(int count) override;

    std::unique_ptr<Ui::HealthMutiPageWidgetUi> m_pUi;
};

} // namespace ParkingLot

#pragma once

#include "ui/ParkingLot/Public/MutiPageWidget/HealthMutiPageWidget.h"

#include <functional>
#include <vector>

class QAbstractItemModel;

namespace CorvelGUIToolkit {
class CCombination_Model;
class CMultiPageSecondarySortFilterModel;
} // namespace CorvelGUIToolkit

namespace Datawick {
class CPhysicalModel;
}

namespace ParkingLot {

// A paged health table of one resource type: a column model of the site's
// list models, behind a paging proxy (the page window, the "Abnormal Only"
// filter on the rows' exception flag and the literal search text, both
// within the page) and the view's sorting proxy. The title names the type
// with the rows shown. Each page move, rows-per-page change or Clear drops
// the filters.
class CAbstractPhysicalResTabWidget : public CHealthMutiPageWidget {
    Q_OBJECT

public:
    // Health resource types.
    enum ResourceType { EncodeDevice = 1, StreamMediaServer = 2, CentralStorageServer = 3, ParkEventServer = 4 };

    explicit CAbstractPhysicalResTabWidget(QWidget* parent);
    ~CAbstractPhysicalResTabWidget() override;

    // The type's title with the rows of the page that pass both filters.
    QString GetTitleText() override;
    // Clears both filters and the search box, unticks "Abnormal Only"; the
    // pager stays as it is.
    void ResetFilter() override;
    virtual int GetResourceType() = 0;
    // Arms the tab; the model is not owned.
    virtual void SetPhysicalModel(Datawick::CPhysicalModel* model) = 0;
    // Shows the resources of one site (-1: none); the same site again does nothing.
    virtual void ShowSite(int siteId) = 0;
    // Page 1, no rows, no filters, an empty title and a total of 0.
    virtual void Clear();

    // Attaches a column model (null: nothing); its row count now is the total.
    void SetSourceModel(QAbstractItemModel* model);

    CorvelGUIToolkit::CMultiPageSecondarySortFilterModel* GetPagingProxy() const { return m_pPagingProxy; }
    unsigned GetShownPage() const { return m_nCurrentPage; }
    int GetTotalRows() const { return m_nTotalRows; }

protected slots:
    void OnPageChanged();
    void OnSizePerPageChanged(int iIndex);
    void ResetPage(int iStartPage);
    void OnViewSizeChanged();
    void OnShowException(bool bShowException);
    void OnChangeFilterText(QString strFilter);

protected:
    // What ShowSite does once a site's lists are found: the column model
    // takes them in order, `watch` starts listening to the watched one (after
    // the column model, so that one has let go of it first when it goes), the
    // column model is attached, the columns get their widths (from column 0
    // on) and the pager starts over adaptive on page 1.
    void ShowLists(CorvelGUIToolkit::CCombination_Model& columns, const std::vector<QAbstractItemModel*>& lists,
                   const std::function<void()>& watch, const std::vector<int>& widths);

private:
    void ConnectFilters();

    CorvelGUIToolkit::CMultiPageSecondarySortFilterModel* m_pPagingProxy = nullptr;
    unsigned m_nCurrentPage = 1;
    int m_nItemsPerPage = 0;
    int m_nTotalRows = 0;
    QMetaObject::Connection m_abnormalConnection;
    QMetaObject::Connection m_searchConnection;
};

} // namespace ParkingLot

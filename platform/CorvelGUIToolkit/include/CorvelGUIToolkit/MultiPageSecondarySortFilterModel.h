#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QRegularExpression>
#include <QSortFilterProxyModel>

namespace CorvelGUIToolkit {

// The page window of the paged tables. Once a page is set it admits the
// source rows at positions (page - 1) * rows to page * rows - 1 that also
// pass the proxy's own text filter and the secondary filter, so both filters
// act within the page; the source's later rows move the window with them.
// The secondary filter matches a pattern against one role of the row (of a
// CCombination_Model source, the role of its row item, whatever the columns
// map; of any other source, the role of column 0); an empty pattern admits
// every row. GUI thread.
class CORVELGUI_API CMultiPageSecondarySortFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit CMultiPageSecondarySortFilterModel(QObject* parent = nullptr);
    ~CMultiPageSecondarySortFilterModel() override;

    // Pages count from 1: page 0 is page 1; fewer than one row per page is one.
    void SetMultiPageParam(unsigned page, int rowsPerPage);
    unsigned GetPage() const { return m_nPage; }
    int GetRowsPerPage() const { return m_nRowsPerPage; }
    bool IsPaged() const { return m_bPaged; }

    void SetSecondaryFilterRole(int role);
    int GetSecondaryFilterRole() const { return m_nSecondaryRole; }
    void SetSecondaryFilterRegExp(const QString& pattern);
    QString GetSecondaryFilterRegExp() const { return m_secondary.pattern(); }

    void setSourceModel(QAbstractItemModel* sourceModel) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool InPage(int sourceRow) const;
    bool AcceptsSecondary(int sourceRow, const QModelIndex& sourceParent) const;
    void OnSourceRowsChanged();

    bool m_bPaged = false;
    unsigned m_nPage = 1;
    int m_nRowsPerPage = 1;
    int m_nSecondaryRole = Qt::DisplayRole;
    QRegularExpression m_secondary;
    QMetaObject::Connection m_inserted;
    QMetaObject::Connection m_removed;
};

} // namespace CorvelGUIToolkit

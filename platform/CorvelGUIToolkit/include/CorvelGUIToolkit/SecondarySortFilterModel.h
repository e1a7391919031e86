#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QRegularExpression>
#include <QSortFilterProxyModel>

namespace CorvelGUIToolkit {

// A sorting proxy with a second filter beside its own text filter: a row
// shows when it passes both. The second filter matches a pattern against one
// role of the row (of a CCombination_Model source, the role of its row item,
// whatever the columns map; of any other source, the role of column 0); an
// empty pattern admits every row. GUI thread.
class CORVELGUI_API CSecondarySortFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit CSecondarySortFilterModel(QObject* parent = nullptr);
    ~CSecondarySortFilterModel() override;

    void SetSecondaryFilterRole(int role);
    int GetSecondaryFilterRole() const { return m_nSecondaryRole; }
    void SetSecondaryFilterRegExp(const QString& pattern);
    QString GetSecondaryFilterRegExp() const { return m_secondary.pattern(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool AcceptsSecondary(int sourceRow, const QModelIndex& sourceParent) const;

    int m_nSecondaryRole = Qt::DisplayRole;
    QRegularExpression m_secondary;
};

} // namespace CorvelGUIToolkit

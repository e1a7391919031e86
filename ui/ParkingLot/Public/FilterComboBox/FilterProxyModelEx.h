#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

#include <vector>

namespace ParkingLot {

// The sort-and-filter proxy of every table of the pages. Filter key column
// -1 runs the key-word test (kind 1) or the per-column condition lists
// (kind 0); any other key column runs the tag test on FilterTagRole.
class CFilterProxyModelEx : public QSortFilterProxyModel {
    Q_OBJECT

public:
    enum FilterKind { ConditionLists = 0, KeyWord = 1 };

    explicit CFilterProxyModelEx(QObject* parent = nullptr);
    ~CFilterProxyModelEx() override;

    void FilterByTag(const QString& tag);
    void FilterWithKeyWord(const QString& keyWord);
    void FilterWithKeyWords(const std::vector<QStringList>& lists);
    // Re-applies the last key-word or condition filter (leaving the tag test).
    void ReFilter();

    int GetFilterKind() const { return m_nFilterKind; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool AcceptsKeyWord(int sourceRow, const QModelIndex& sourceParent) const;
    bool AcceptsConditions(int sourceRow, const QModelIndex& sourceParent) const;

    int m_nFilterKind = ConditionLists;
    QString m_strKeyWord;
    QString m_strTag;
    std::vector<QStringList> m_conditions;
};

} // namespace ParkingLot

#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QList>
#include <QPair>
#include <QVariant>

namespace CorvelGUIToolkit {

// A small key/value container with variant keys, kept in insertion order.
// Inserting a key that is there replaces its value.
class CORVELGUI_API CMultiPairData {
public:
    CMultiPairData();
    virtual ~CMultiPairData();
    CMultiPairData(const CMultiPairData&);
    CMultiPairData& operator=(const CMultiPairData&);

    void InsertPairData(const QVariant& key, const QVariant& value);
    // An invalid variant when the key is absent.
    QVariant GetPairData(const QVariant& key) const;
    bool HasPairData(const QVariant& key) const;
    void RemovePairData(const QVariant& key);
    void ClearPairData();
    int PairCount() const;
    QList<QVariant> Keys() const;

private:
    QList<QPair<QVariant, QVariant>> m_pairs;
};

} // namespace CorvelGUIToolkit

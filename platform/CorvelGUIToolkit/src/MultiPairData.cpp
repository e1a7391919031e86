/*
 * Keeps key and value pairs in insertion order with unique keys, found by linear search with
 * QVariant equality. Inserting a key that is already present replaces its value in place.
 */
#include <CorvelGUIToolkit/MultiPairData.h>

namespace CorvelGUIToolkit {

CMultiPairData::CMultiPairData() = default;
CMultiPairData::~CMultiPairData() = default;
CMultiPairData::CMultiPairData(const CMultiPairData&) = default;
CMultiPairData& CMultiPairData::operator=(const CMultiPairData&) = default;

void CMultiPairData::InsertPairData(const QVariant& key, const QVariant& value)
{
    for (auto& pair : m_pairs) {
        if (pair.first == key) {
            pair.second = value;
            return;
        }
    }
    // New keys go at the end, so Keys() reports them in first-insertion order.
    m_pairs.append(qMakePair(key, value));
}

QVariant CMultiPairData::GetPairData(const QVariant& key) const
{
    for (const auto& pair : m_pairs) {
        if (pair.first == key)
            return pair.second;
    }
    // A missing key gives an invalid QVariant, the same as a stored invalid value; HasPairData
    // tells the two apart.
    return QVariant();
}

bool CMultiPairData::HasPairData(const QVariant& key) const
{
    for (const auto& pair : m_pairs) {
        if (pair.first == key)
            return true;
    }
    return false;
}

void CMultiPairData::RemovePairData(const QVariant& key)
{
    // Keys are unique, so stopping at the first match removes the only one.
    for (int i = 0; i < m_pairs.size(); ++i) {
        if (m_pairs.at(i).first == key) {
            m_pairs.removeAt(i);
            return;
        }
    }
}

void CMultiPairData::ClearPairData()
{
    m_pairs.clear();
}

int CMultiPairData::PairCount() const
{
    return m_pairs.size();
}

QList<QVariant> CMultiPairData::Keys() const
{
    QList<QVariant> keys;
    for (const auto& pair : m_pairs)
        keys.append(pair.first);
    return keys;
}

} // namespace CorvelGUIToolkit

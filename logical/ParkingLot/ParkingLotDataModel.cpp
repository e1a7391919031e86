/*
 * Builds a Qt item model of the site's car parks and their entrance pairs. LoadData first copies
 * the manager's car parks into m_treeData, turning names into QStrings and keeping only the pairs
 * that resolve. The constructor then makes items from that copy. Each item carries its kind in
 * kItemKindRole, and car parks and pairs carry their id as a QString in Qt::UserRole, which
 * FindInChildren compares. GetSelected and GetEntrancesOfParkingLot read m_treeData rather than
 * the items, so the constructor's flags do not change their answers.
 */
#include "logical/ParkingLot/ParkingLotDataModel.h"

#include "logical/ParkingLot/ParkingMgr.h"

#include <CorvelGUIToolkit/TextConvert.h>

#include <QStandardItem>

namespace ParkingLot {

using CorvelGUIToolkit::ConvertToUnicode;

CParkingLotDataModel::CParkingLotDataModel(bool bRoot, bool bParkingLot, bool bEntrance, const QString& strRootText,
                                           QObject* parent)
    : CStandardItemModel(parent), m_strRootText(strRootText)
{
    // The data must be loaded before any row is made, since the root text and every row come from
    // m_treeData.
    LoadData();

    QStandardItem* pRoot = nullptr;
    if (bRoot) {
        // When the manager reports no car parks, LoadData sets no root text, so this row shows
        // ParkingLotTreeData's default instead of strRootText.
        pRoot = new QStandardItem(m_treeData.strRootText);
        pRoot->setData(RootItem, kItemKindRole);
        appendRow(pRoot);
    }
    if (!bParkingLot)
        return;
    for (const ParkingLotItem& parkingLot : m_treeData.vecParkingLot) {
        auto* pParkingLot = new QStandardItem(GetParkingLotIcon(), parkingLot.strName);
        pParkingLot->setData(ConvertToUnicode(parkingLot.strId), Qt::UserRole);
        pParkingLot->setData(ParkingLotKind, kItemKindRole);
        if (bEntrance) {
            for (const EntranceItem& entrance : parkingLot.vecEntrance) {
                auto* pEntrance = new QStandardItem(GetEntranceIcon(), ConvertToUnicode(entrance.strName));
                pEntrance->setData(ConvertToUnicode(entrance.strId), Qt::UserRole);
                pEntrance->setData(EntranceKind, kItemKindRole);
                pParkingLot->appendRow(pEntrance);
            }
        }
        // Without a root row the car parks become top-level items, and FindIndex then matches them
        // by display name rather than by id.
        if (pRoot)
            pRoot->appendRow(pParkingLot);
        else
            appendRow(pParkingLot);
    }
}

CParkingLotDataModel::~CParkingLotDataModel() = default;

void CParkingLotDataModel::LoadData()
{
    CParkingMgr::ItemVector parkings;
    if (!CParkingMgr::Instance().GetAll(parkings))
        return; // no car parks: no root text either
    if (!m_strRootText.isEmpty())
        m_treeData.strRootText = m_strRootText;
    for (const CParkingMgr::ItemPtr& pParking : parkings) {
        // Null entries from the manager are skipped rather than made into empty rows.
        if (!pParking)
            continue;
        ParkingLotItem item;
        item.strName = ConvertToUnicode(pParking->GetParkingLotInfo()->strName);
        item.strId = pParking->GetParkingLotId();
        std::vector<std::string> vecGatewayIds;
        pParking->GetAllPairEntraceIds(vecGatewayIds);
        for (const std::string& strGatewayId : vecGatewayIds) {
            std::shared_ptr<CPairEntrace> pPair;
            // A gateway id that finds no pair, or finds a null one, is dropped without a row.
            if (pParking->FindPairEntrace(pPair, strGatewayId) && pPair)
                item.vecEntrance.push_back(EntranceItem{pPair->GetName(), pPair->GetId()});
        }
        m_treeData.vecParkingLot.push_back(std::move(item));
    }
}

bool CParkingLotDataModel::GetSelected(ParkingLotTreeData& data) const
{
    data = m_treeData;
    // Example: no root text and no car parks give false, while a root text alone gives true.
    return !(data.strRootText.isEmpty() && data.vecParkingLot.empty());
}

void CParkingLotDataModel::GetEntrancesOfParkingLot(const QString& strParkingLotId,
                                                    std::vector<EntranceItem>& vecEntrance) const
{
    vecEntrance.clear();
    if (strParkingLotId.isEmpty())
        return;
    // The walk does not stop at the first match, so two car parks sharing an id return their
    // entrances concatenated in load order.
    for (const ParkingLotItem& parkingLot : m_treeData.vecParkingLot) {
        if (ConvertToUnicode(parkingLot.strId) == strParkingLotId)
            vecEntrance.insert(vecEntrance.end(), parkingLot.vecEntrance.begin(), parkingLot.vecEntrance.end());
    }
}

QModelIndex CParkingLotDataModel::FindIndex(const QString& strText) const
{
    if (strText.isEmpty())
        return QModelIndex();
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            const QModelIndex current = index(row, column);
            if (!current.isValid())
                continue;
            // A display-text match wins before the children are searched, so a root row whose text
            // equals a car-park id is returned in place of that car park.
            if (current.data(Qt::DisplayRole).toString() == strText)
                return current;
            const QModelIndex found = FindInChildren(current, strText);
            if (found.isValid())
                return found;
        }
    }
    return QModelIndex();
}

QModelIndex CParkingLotDataModel::FindInChildren(const QModelIndex& parent, const QString& strText) const
{
    for (int row = 0; row < rowCount(parent); ++row) {
        for (int column = 0; column < columnCount(parent); ++column) {
            const QModelIndex child = index(row, column, parent);
            // Example: for a car-park id under a root row, the root's display text does not match,
            // so the search comes here with the root and returns the child whose UserRole id
            // equals the text. Under a top-level car park the first child is an entrance, so the
            // search of that car park ends at once.
            switch (child.data(kItemKindRole).toInt()) {
            case RootItem: {
                const QModelIndex found = FindInChildren(child, strText);
                if (found.isValid())
                    return found;
                break;
            }
            case ParkingLotKind:
                if (child.data(Qt::UserRole).toString() == strText)
                    return child;
                break;
            default:
                return QModelIndex(); // an entrance pair ends the search of this item
            }
        }
    }
    return QModelIndex();
}

} // namespace ParkingLot

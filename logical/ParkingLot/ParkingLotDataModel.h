#pragma once

#include "logical/ParkingLot/PLInfoIcon.h"
#include "logical/ParkingLot/ParkingLotTreeData.h"

#include <CorvelGUIToolkit/ModelKeyMapping.h>
#include <CorvelGUIToolkit/StandardItemModel.h>
#include <Datawick/ItemDataRoles.h>

#include <QModelIndex>
#include <QString>

#include <vector>

class QStandardItem;

namespace ParkingLot {

// The site's car parks and their entrance pairs as a tree or list, built once
// from the car-park manager; a screen that needs a fresh view builds a new one.
class CParkingLotDataModel : public CorvelGUIToolkit::CStandardItemModel,
                             public CorvelGUIToolkit::CModelKeyMapping,
                             public CPLInfoIcon {
    Q_OBJECT

public:
    // Item data role of the item kind: the node-type role of every resource
    // tree (Datawick::RoleNodeType), which the search forms read.
    static constexpr int kItemKindRole = Datawick::RoleNodeType;
    enum ItemKind { RootItem = 20, ParkingLotKind = 21, EntranceKind = 22 };

    // bRoot: a root row; bParkingLot: car-park rows; bEntrance: their pairs
    // (only with car-park rows).
    CParkingLotDataModel(bool bRoot, bool bParkingLot, bool bEntrance, const QString& strRootText,
                         QObject* parent = nullptr);
    ~CParkingLotDataModel() override;

    // False when there is neither a root text nor a car park.
    bool GetSelected(ParkingLotTreeData& data) const;
    void GetEntrancesOfParkingLot(const QString& strParkingLotId, std::vector<EntranceItem>& vecEntrance) const;
    // The root by its text, a car park under the root by its id, a top-level
    // car park by its name; entrance pairs are never found.
    QModelIndex FindIndex(const QString& strText) const;

private:
    void LoadData();
    QModelIndex FindInChildren(const QModelIndex& parent, const QString& strText) const;

    ParkingLotTreeData m_treeData;
    QString m_strRootText;
};

} // namespace ParkingLot

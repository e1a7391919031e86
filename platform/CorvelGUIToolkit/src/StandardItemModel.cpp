#include <CorvelGUIToolkit/StandardItemModel.h>

#include <CorvelGUIToolkit/ItemRoles.h>

namespace CorvelGUIToolkit {

CStandardItemModel::CStandardItemModel(QObject* parent) : QStandardItemModel(parent) {}

CStandardItemModel::CStandardItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

CStandardItemModel::~CStandardItemModel() = default;

QVariant CStandardItemModel::data(const QModelIndex& index, int role) const
{
    return QStandardItemModel::data(index, role == CompletionRole ? int(Qt::DisplayRole) : role);
}

} // namespace CorvelGUIToolkit

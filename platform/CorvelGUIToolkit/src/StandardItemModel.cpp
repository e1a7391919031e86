/*
 * Standard item model that adds OnRemoveAllRows, which removes every top-level row in one call and
 * makes no call on an empty model.
 */
#include <CorvelGUIToolkit/StandardItemModel.h>

namespace CorvelGUIToolkit {

CStandardItemModel::CStandardItemModel(QObject* parent) : QStandardItemModel(parent) {}

CStandardItemModel::CStandardItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

CStandardItemModel::~CStandardItemModel() = default;

void CStandardItemModel::OnRemoveAllRows()
{
    if (rowCount() > 0)
        removeRows(0, rowCount());
}

} // namespace CorvelGUIToolkit

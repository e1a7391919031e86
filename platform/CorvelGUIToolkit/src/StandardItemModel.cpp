#include <CorvelGUIToolkit/StandardItemModel.h>

namespace CorvelGUIToolkit {

CStandardItemModel::CStandardItemModel(QObject* parent) : QStandardItemModel(parent) {}

CStandardItemModel::~CStandardItemModel() = default;

} // namespace CorvelGUIToolkit

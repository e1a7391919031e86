/*
 * An editable combo box that never inserts typed text, and emits SignalIndexChanged whenever the
 * edited text equals an entry exactly, case included; any other text emits nothing.
 */
#include "ui/UserManage/ImproveComboBox.h"

namespace ParkingLot {

CImproveComboBox::CImproveComboBox(QWidget* parent) : CorvelGUIToolkit::CComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::editTextChanged, this, &CImproveComboBox::OnEditTextChanged);
}

CImproveComboBox::~CImproveComboBox() = default;

void CImproveComboBox::OnEditTextChanged(const QString& text)
{
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        emit SignalIndexChanged(index);
}

} // namespace ParkingLot

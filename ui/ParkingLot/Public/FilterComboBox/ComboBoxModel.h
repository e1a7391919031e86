#pragma once

#include <CorvelGUIToolkit/StandardItemModel.h>

#include <vector>

namespace ParkingLot {

// The check-box list of a CComboBoxEx, one column, with an "All" check box in
// its header. A row "Text*MainType" is tagged "All|MainType".
class CComboBoxModel : public CorvelGUIToolkit::CStandardItemModel {
    Q_OBJECT

public:
    explicit CComboBoxModel(QObject* parent = nullptr);
    ~CComboBoxModel() override;

    void SetItems(const std::vector<QString>& items);
};

} // namespace ParkingLot

#pragma once

#include <CorvelGUIToolkit/ComboBox.h>

namespace ParkingLot {

// An editable combo box that reports an entry as soon as the typed text
// equals it exactly (case-sensitive), as if it had been picked.
class CImproveComboBox : public CorvelGUIToolkit::CComboBox {
    Q_OBJECT

public:
    explicit CImproveComboBox(QWidget* parent = nullptr);
    ~CImproveComboBox() override;

Q_SIGNALS:
    void SignalIndexChanged(int index);

private Q_SLOTS:
    void OnEditTextChanged(const QString& text);
};

} // namespace ParkingLot

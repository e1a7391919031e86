#pragma once

#include <QWidget>

class QLabel;
class QGridLayout;

namespace CorvelGUIToolkit {
class CLineEdit;
}

namespace ParkingLot {

class CImproveComboBox;
class CLoggedSPMModel;
struct SPMAddressStruct;

// The log-in dialog's server panel: address (with the remembered servers in
// its list) and port.
class CSPMInfoWidget : public QWidget {
    Q_OBJECT

public:
    explicit CSPMInfoWidget(QWidget* parent = nullptr);
    ~CSPMInfoWidget() override;

    // Checks the address (not empty, well formed, resolvable) and the port,
    // with a tool tip at the field in question; false on the first failure.
    bool CheckInput();
    // True when neither address nor port is empty.
    bool GetSPMInfo(SPMAddressStruct& info) const;

    CImproveComboBox* AddressBox() const { return m_pComboAddress; }
    CorvelGUIToolkit::CLineEdit* PortEdit() const { return m_pPortEdit; }
    CorvelGUIToolkit::CLineEdit* NameEdit() const { return m_pNameEdit; }

private Q_SLOTS:
    void OnSPMChanged(int index);

private:
    void SetupForm();
    void ShowTip(QWidget* field, const QString& text);

    QLabel* m_pTitle = nullptr;
    QLabel* m_pNameLabel = nullptr;
    QLabel* m_pAddressLabel = nullptr;
    QLabel* m_pPortLabel = nullptr;
    CorvelGUIToolkit::CLineEdit* m_pNameEdit = nullptr;
    CImproveComboBox* m_pComboAddress = nullptr;
    CorvelGUIToolkit::CLineEdit* m_pPortEdit = nullptr;
    CLoggedSPMModel* m_pModel = nullptr;
};

} // namespace ParkingLot

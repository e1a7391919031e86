#pragma once

#include <CorvelGUIToolkit/BaseDialog.h>

class QLabel;

namespace ParkingLot {

// The About dialog: the program's name and the client version.
class CAboutDialog : public CorvelGUIToolkit::CBaseDialog {
    Q_OBJECT

public:
    explicit CAboutDialog(QWidget* parent = nullptr);
    ~CAboutDialog() override;

    // The client version as the dialog shows it, e.g. "v0.1.0".
    QString GetVersionText() const;

private:
    QLabel* m_pNameLabel = nullptr;
    QLabel* m_pLabelVersion = nullptr;
};

} // namespace ParkingLot

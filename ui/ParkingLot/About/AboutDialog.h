#pragma once

#include <CorvelGUIToolkit/BaseDialog.h>

#include <memory>

namespace Ui {
class AboutDialogClass;
}

namespace ParkingLot {

// The About dialog: name, logo, client and central-server versions and the
// home page. A double click on the logo switches the device SDK's file log.
class CAboutDialog : public CorvelGUIToolkit::CBaseDialog {
    Q_OBJECT

public:
    // The home page: link text, target and tool tip.
    static const char* const kHomePage;

    explicit CAboutDialog(QWidget* parent = nullptr);
    ~CAboutDialog() override;

    // The client version as the dialog shows it, "v1.00.00.02.95124",
    // without building a dialog (start-up logs it before any window).
    static QString ClientVersionText();
    QString GetVersionText() const;
    QString GetServerVersionText() const;
    QWidget* GetHomePageLabel() const;
    QWidget* GetLogoLabel() const;

public Q_SLOTS:
    void OnDoubleClickedAboutLogo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::AboutDialogClass> m_pUi;
    bool m_bSdkLogOn = false;
};

} // namespace ParkingLot

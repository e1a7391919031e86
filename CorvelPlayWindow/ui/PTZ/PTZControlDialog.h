#pragma once

#include <CorvelGUIToolkit/BaseDialog.h>

namespace CorvelPlayWindow {

class CPTZControlWnd;

// The component's own stand-alone host of a PTZ panel.
class CPTZControlDialog : public CorvelGUIToolkit::CBaseDialog {
    Q_OBJECT

public:
    explicit CPTZControlDialog(QWidget* parent = nullptr);
    ~CPTZControlDialog() override;

    CPTZControlWnd* Panel() const { return m_pPanel; }

public slots:
    void OnClickedCloseBtn();

private:
    CPTZControlWnd* m_pPanel = nullptr;
};

} // namespace CorvelPlayWindow

#pragma once

#include <CorvelGUIToolkit/ComboBox.h>

namespace CorvelGUIToolkit {

// A choice box for long lists of long names: on request every item, also
// those added later, carries its text as its tool tip, and the closed box
// its current text.
class CORVELGUI_API CFilterComboBox : public CComboBox {
    Q_OBJECT

public:
    explicit CFilterComboBox(QWidget* parent = nullptr);
    ~CFilterComboBox() override;

    void ShowItemToolTip(bool show = true);
    bool IsItemToolTipShown() const { return m_bItemToolTip; }

private:
    void UpdateToolTips(int first, int last);

    bool m_bItemToolTip = false;
};

} // namespace CorvelGUIToolkit

#pragma once

#include <CorvelGUIToolkit/ComboBox.h>

namespace CorvelGUIToolkit {

// A combo box whose drop-down may be a container of the caller's own (a
// filter view container), placed under the box at a chosen size.
class CORVELGUI_API CLocationComboBox : public CComboBox {
    Q_OBJECT

public:
    // `hideCurrentText` is kept for callers that pass the toolkit flag; the
    // stand-in shows the current text either way.
    explicit CLocationComboBox(QWidget* parent = nullptr, bool hideCurrentText = false);
    ~CLocationComboBox() override;

    // Width -1: as wide as the combo box. Height in pixels.
    void SetDropDownSize(int width, int height);
    QSize GetDropDownSize() const;
    // The popup shown in place of the standard list; not owned.
    void SetViewContainer(QWidget* container);
    QWidget* GetViewContainer() const { return m_pContainer; }

    void showPopup() override;
    void hidePopup() override;

private:
    QWidget* m_pContainer = nullptr;
    int m_nDropWidth = -1;
    int m_nDropHeight = 150;
};

} // namespace CorvelGUIToolkit

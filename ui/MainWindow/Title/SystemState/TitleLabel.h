#pragma once

#include <CorvelGUIToolkit/Label.h>

namespace ParkingLot {

// A title-bar label that shows a popup of its own centred just below itself
// while the pointer is over it.
class CTitleLabel : public CorvelGUIToolkit::CLabel {
    Q_OBJECT

public:
    explicit CTitleLabel(QWidget* parent = nullptr);
    ~CTitleLabel() override;

    // The popup (a child of the label, not owned here); null is ignored.
    void SetHoverWidget(QWidget* hover);
    QWidget* GetHoverWidget() const { return m_pHoverWidget; }
    void ShowHoverWidget();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* m_pHoverWidget = nullptr;
};

} // namespace ParkingLot

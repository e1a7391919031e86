#pragma once

#include <CorvelGUIToolkit/Label.h>

namespace ParkingLot {

// A picture label with a one-pixel frame that lights up under the mouse or
// while selected.
class CPicLabel : public CorvelGUIToolkit::CLabel {
    Q_OBJECT

public:
    explicit CPicLabel(QWidget* parent = nullptr);
    ~CPicLabel() override;

    // Takes effect at the next repaint.
    void SetSelected(bool selected) { m_bSelected = selected; }
    bool IsSelected() const { return m_bSelected; }
    bool IsHovered() const { return m_bHovered; }

public slots:
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_bSelected = false;
    bool m_bHovered = false;
};

} // namespace ParkingLot

#pragma once

#include <CorvelGUIToolkit/FilterLineEdit.h>

namespace ParkingLot {

// A one-key entry for a lane shortcut: a key press shows the key's name from
// the keyboard table; nothing can be typed. A press of the mouse shows which
// keys are taken.
class CLineEditShortcut : public CorvelGUIToolkit::CFilterLineEdit {
    Q_OBJECT

public:
    explicit CLineEditShortcut(QWidget* parent = nullptr);
    ~CLineEditShortcut() override;

    // The key type (KeyboardStruct) of a Qt key; -1 for a key the entry
    // ignores. Modifiers do not matter.
    static int KeyTypeOf(int qtKey);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ParkingLot

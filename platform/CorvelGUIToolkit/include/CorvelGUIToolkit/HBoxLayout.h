#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QHBoxLayout>

namespace CorvelGUIToolkit {

// A horizontal box with the toolkit's spelling of its set-up calls.
class CORVELGUI_API CHBoxLayout : public QHBoxLayout {
    Q_OBJECT

public:
    explicit CHBoxLayout(QWidget* parent = nullptr);
    ~CHBoxLayout() override;

    void SetLayoutContentsMargins(int left, int top, int right, int bottom);
    void SetLayoutSpacing(int spacing);
    // Adds a ready item with a stretch factor; the layout owns it.
    void AddItem(QLayoutItem* item, int stretch = 0);
};

} // namespace CorvelGUIToolkit

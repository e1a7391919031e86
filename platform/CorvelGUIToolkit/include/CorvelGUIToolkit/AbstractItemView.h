#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QTreeView>

namespace CorvelGUIToolkit {

// Base of the toolkit's item views; its resize handling runs before that of
// any derived view.
class CORVELGUI_API CAbstractItemView : public QTreeView {
    Q_OBJECT

public:
    explicit CAbstractItemView(QWidget* parent = nullptr);
    ~CAbstractItemView() override;

    // The column takes the width of its widest text (a hidden header too).
    void SetColumnResizeToContents(int column);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace CorvelGUIToolkit

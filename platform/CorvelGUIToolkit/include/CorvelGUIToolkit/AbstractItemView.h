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

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace CorvelGUIToolkit

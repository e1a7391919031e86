#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QList>
#include <QTreeView>

namespace CorvelGUIToolkit {

// Base of the toolkit's item views; its resize handling runs before that of
// any derived view.
class CORVELGUI_API CAbstractItemView : public QTreeView {
    Q_OBJECT

public:
    explicit CAbstractItemView(QWidget* parent = nullptr);
    ~CAbstractItemView() override;

    // The column takes the width of its widest text (a hidden header too),
    // also for the models set later.
    void SetColumnResizeToContents(int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyResizeToContents();

    QList<int> m_resizeToContents;
};

} // namespace CorvelGUIToolkit

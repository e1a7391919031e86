#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QFrame>

class QAbstractItemView;

namespace CorvelGUIToolkit {

// A popup frame that shows one item view; hiding it sends the usual
// QEvent::Hide, which owners watch to learn that the popup closed.
class CORVELGUI_API CFilterViewContainer : public QFrame {
    Q_OBJECT

public:
    CFilterViewContainer(QAbstractItemView* view, bool withFilterEdit = false, QWidget* parent = nullptr);
    ~CFilterViewContainer() override;

    QAbstractItemView* GetView() const { return m_pView; }

private:
    QAbstractItemView* m_pView = nullptr;
};

} // namespace CorvelGUIToolkit

#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QWidgetItem>

namespace CorvelGUIToolkit {

// A layout item around one widget, with an alignment.
class CORVELGUI_API CWidgetItem : public QWidgetItem {
public:
    explicit CWidgetItem(QWidget* widget, Qt::Alignment alignment = Qt::Alignment());
    ~CWidgetItem() override;
};

} // namespace CorvelGUIToolkit

#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QTabWidget>

namespace CorvelGUIToolkit {

// The toolkit's tab widget (the skin styles it by class); a widget in a
// corner of its tab bar shows beside the tabs.
class CORVELGUI_API CTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit CTabWidget(QWidget* parent = nullptr);
    ~CTabWidget() override;

    // The tab widget takes the widget over; null removes the corner's widget.
    void SetCornerWidget(QWidget* widget, Qt::Corner corner = Qt::TopRightCorner);
};

} // namespace CorvelGUIToolkit

/*
 * The toolkit's combo box: a QComboBox that adds only its own constructor and destructor.
 */
#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QComboBox>

namespace CorvelGUIToolkit {

class CORVELGUI_API CComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CComboBox(QWidget* parent = nullptr);
    ~CComboBox() override;
};

} // namespace CorvelGUIToolkit

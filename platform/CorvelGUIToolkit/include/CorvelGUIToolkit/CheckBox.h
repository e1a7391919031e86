/*
 * The toolkit's check box: a QCheckBox that adds only its own constructor and destructor.
 */
#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QCheckBox>

namespace CorvelGUIToolkit {

class CORVELGUI_API CCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CCheckBox(QWidget* parent = nullptr);
    ~CCheckBox() override;
};

} // namespace CorvelGUIToolkit

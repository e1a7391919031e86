/*
 * The toolkit's exported QIntValidator subclass, which declares only a constructor and a
 * destructor of its own.
 */
#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QIntValidator>

namespace CorvelGUIToolkit {

class CORVELGUI_API CIntValidator : public QIntValidator {
    Q_OBJECT

public:
    CIntValidator(int bottom, int top, QObject* parent = nullptr);
    ~CIntValidator() override;
};

} // namespace CorvelGUIToolkit

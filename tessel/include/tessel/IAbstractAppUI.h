#pragma once

#include <tessel/Export.h>

#include <QString>

#include <string>

class QPixmap;

namespace tessel {

class IAbstractWidget;

// The user-interface object of an application plug-in; it owns the plug-in's
// module pages.
class TESSEL_API IAbstractAppUI {
public:
    virtual ~IAbstractAppUI();
    virtual IAbstractWidget* GetMainWidget() = 0;
    virtual IAbstractWidget* FindWidget(const std::string& key) = 0;
    virtual QString GetText() = 0;
    virtual QPixmap GetIcon() = 0;
    virtual void ReservedAction5() = 0;
    virtual void ReservedAction6() = 0;
};

} // namespace tessel

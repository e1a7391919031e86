#pragma once

#include <tessel/IAbstractAppUI.h>

#include <QObject>
#include <QPointer>

namespace tessel {
class ICmsManager;
class IUserManager;
} // namespace tessel

namespace Platescope {

class CLPRWidget;

// The plug-in's user-interface object: builds the view container and owns
// the module page, which the host re-parents into its main window.
class CPlatescopeUI : public QObject, public tessel::IAbstractAppUI {
    Q_OBJECT

public:
    CPlatescopeUI(tessel::ICmsManager* cmsManager, tessel::IUserManager* userManager, QObject* parent);
    // Takes the view container down, then the page.
    ~CPlatescopeUI() override;

    // The page, or null once it is gone.
    tessel::IAbstractWidget* GetMainWidget() override;
    // Pages are not made by key: null.
    tessel::IAbstractWidget* FindWidget(const std::string& key) override;
    QString GetText() override;
    QPixmap GetIcon() override;
    void ReservedAction5() override {}
    void ReservedAction6() override {}

private:
    QPointer<CLPRWidget> m_pLPRWidget;
};

} // namespace Platescope

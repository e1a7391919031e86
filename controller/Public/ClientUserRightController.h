#pragma once

#include <QObject>
#include <QString>

#include <string>

class QWidget;

namespace tessel {
class IUserManager;
}

namespace ParkingLot {

// Answers whether the logged-in operator holds a right and, when asked to
// (way 1), tells a refused operator why with a notice at the bottom right.
// Every check fails closed: no user manager, no right. GUI thread.
class CClientUserRightController : public QObject {
    Q_OBJECT

public:
    // Only this way shows a refusal.
    static constexpr int kShowRefusal = 1;

    explicit CClientUserRightController(QObject* parent = nullptr);
    ~CClientUserRightController() override;

    // Not owned; null until the client-wide controller's Init.
    void SetUserManager(tessel::IUserManager* pUserManager);
    tessel::IUserManager* GetUserManager() const { return m_pUserManager; }

    bool CheckCameraRight(int permission, int cameraId, const std::string& cameraName, QWidget* parent, int way);
    bool CheckOtherRight(int permission, QWidget* workWidget, int way);
    bool CheckResourceRight(int permission, const std::string& resourceCode, QWidget* caller, int way);
    bool HasOtherRight(int permission, QWidget* caller, int way);
    bool CheckCloseRight(int permission, QWidget* mainWindow, int way);

    bool CheckChannelRight(int permission, int resourceId, int channel, const std::string& name, QWidget* parent,
                           int way);
    bool CheckNamedRight(int permission, int resourceId, const std::string& name, QWidget* parent, int way);
    bool CheckIdRight(int permission, int resourceId, QWidget* parent, int way);

    // Whether the permission belongs to the resource kind (0 to 7).
    static bool IsPermissionOfKind(int kind, int permission);
    // The translated refusal text; empty for a permission without one.
    static QString GetNoPrivilegeText(int permission);

private:
    // Asks for the right on a resource and channel; on refusal, when somebody
    // is logged in, shows "<name> <refusal text>" (name may be empty).
    bool CheckRightShowingName(int permission, int resourceId, int channel, const QString* name, QWidget* parent,
                               int way);
    bool HasCurrentUser() const;
    static void ShowRefusal(const QString& text, QWidget* parent, int way);

    tessel::IUserManager* m_pUserManager = nullptr;
};

} // namespace ParkingLot

/*
 * Answers right checks by asking the injected user manager and, on refusal, optionally showing a
 * translated notice looked up in a static table keyed by permission code. The public checks differ
 * only in which resource, channel and name they pass. Most funnel into CheckRightShowingName,
 * which asks first and looks for a logged-in user only after a refusal. CheckResourceRight,
 * HasOtherRight and CheckCloseRight go to the manager directly. A second static table maps
 * resource kinds to inclusive permission ranges for IsPermissionOfKind.
 */
#include "controller/Public/ClientUserRightController.h"

#include "controller/Public/InformationMgr.h"
#include "logical/User/UserInfoStruct.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/IUserManager.h>

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace ParkingLot {

namespace {

// -1 asks about no particular resource or channel. The named camera and channel checks therefore
// refuse an id of -1 outright rather than widen the question.
constexpr int kAnyResource = -1;
constexpr int kAnyChannel = -1;

// The texts are translation keys, spelling included.
struct RefusalRow {
    // Matched exactly by GetNoPrivilegeText, and a code missing from the table gets no text. For
    // duplicate codes, the first row wins.
    int permission;
    const char* text;
};

// QT_TRANSLATE_NOOP only marks the texts for extraction. They are translated at lookup, in the
// "QObject" context.
const RefusalRow kRefusals[] = {
    {10001, QT_TRANSLATE_NOOP("QObject", "No preview privilege.")},
    {10002, QT_TRANSLATE_NOOP("QObject", "No record privilege.")},
    {10003, QT_TRANSLATE_NOOP("QObject", "No PTZ control privilege.")},
    {10004, QT_TRANSLATE_NOOP("QObject", "No remote playback privilege.")},
    {10005, QT_TRANSLATE_NOOP("QObject", "No remote download privilege.")},
    {10006, QT_TRANSLATE_NOOP("QObject", "No voice talk privilege.")},
    {10010, QT_TRANSLATE_NOOP("QObject", "No snapshot privilege.")},
    {10011, QT_TRANSLATE_NOOP("QObject", "No camera configure privilege.")},
    {20002, QT_TRANSLATE_NOOP("QObject", "No Barrier Operation Privilege.")},
    {20008, QT_TRANSLATE_NOOP("QObject", "No alarm output privilege.")},
    {30009, QT_TRANSLATE_NOOP("QObject", "No recive alarm privilege.")},
    {40001, QT_TRANSLATE_NOOP("QObject", "No remote config privilege.")},
    {40002, QT_TRANSLATE_NOOP("QObject", "No audio broadcast privilege.")},
    {50002, QT_TRANSLATE_NOOP("QObject", "No user management privilege.")},
    {50003, QT_TRANSLATE_NOOP("QObject", "No event config privilege.")},
    {50006, QT_TRANSLATE_NOOP("QObject", "No Emap config privilege.")},
    {60001, QT_TRANSLATE_NOOP("QObject", "No param setting privilege.")},
    {60002, QT_TRANSLATE_NOOP("QObject", "No close software privilege.")},
    {61001, QT_TRANSLATE_NOOP("QObject", "No Add Report privilege.")},
    {61002, QT_TRANSLATE_NOOP("QObject", "No Modify Report privilege.")},
    {61003, QT_TRANSLATE_NOOP("QObject", "No Delete Report privilege.")},
    {61004, QT_TRANSLATE_NOOP("QObject", "No Export Report privilege.")},
    {61005, QT_TRANSLATE_NOOP("QObject", "No Print Report privilege.")},
    {61006, QT_TRANSLATE_NOOP("QObject", "No Email Send Report privilege.")},
    {62001, QT_TRANSLATE_NOOP("QObject", "No POS event search privilege.")},
    {62002, QT_TRANSLATE_NOOP("QObject", "No POS seach by receipt no. privilege.")},
    {62003, QT_TRANSLATE_NOOP("QObject", "No POS advanced search privilege.")},
    {62004, QT_TRANSLATE_NOOP("QObject", "No POS event record search privilege.")},
    {64001, QT_TRANSLATE_NOOP("QObject", "The current user does not have permission to playback history track.")},
    {64002, QT_TRANSLATE_NOOP("QObject", "The current user does not have permission to real time track.")},
    {70001, QT_TRANSLATE_NOOP("QObject", "No POS preview privilege.")},
    {70002, QT_TRANSLATE_NOOP("QObject", "No POS playback privilege.")},
    {70003, QT_TRANSLATE_NOOP("QObject", "No POS playback export privilege.")},
    {80007, QT_TRANSLATE_NOOP("QObject", "No Alarm Log Export Privilege.")},
    {80008, QT_TRANSLATE_NOOP("QObject", "No System Log Export Privilege.")},
    {80009, QT_TRANSLATE_NOOP("QObject", "No Vehicle Log Export Privilege.")},
};

struct PermissionRange {
    // Both bounds are inclusive, so {20008, 20008} holds one permission.
    int first;
    int last;
};

struct PermissionKind {
    int kind;
    // Aggregate initialisation zero-fills the slots a row leaves out, and IsPermissionOfKind skips
    // any range whose first is 0. A row can list at most nine ranges.
    PermissionRange ranges[9];
};

// Which permissions belong to each resource kind; empty ranges end a row.
const PermissionKind kKinds[] = {
    {0, {{10001, 10006}, {10010, 10011}, {70001, 70003}}},                      // camera
    {1, {{40001, 40002}}},                                                      // remote configuration, broadcast
    {2, {{20008, 20008}}},                                                      // alarm output
    {3, {{30009, 30009}}},                                                      // receiving alarms
    {4, {{70001, 70003}}},                                                      // POS
    {5, {{80007, 80009}}},                                                      // log exports
    {6, {{20001, 20003}, {60001, 60001}, {60003, 60007}}},                      // car parks, module pages
    {7, {{50001, 50004}, {50006, 50006}, {50008, 50008}, {60001, 60002}, {61001, 61006}, {62001, 62004},
         {64001, 64002}}},                                                      // client-wide
};

} // namespace

CClientUserRightController::CClientUserRightController(QObject* parent) : QObject(parent) {}

CClientUserRightController::~CClientUserRightController() = default;

void CClientUserRightController::SetUserManager(tessel::IUserManager* pUserManager)
{
    m_pUserManager = pUserManager;
}

bool CClientUserRightController::CheckCameraRight(int permission, int cameraId, const std::string& cameraName,
                                                  QWidget* parent, int way)
{
    // Refused silently: no manager query and no notice, whatever way asks for.
    if (cameraId == kAnyResource)
        return false;
    const QString name = CorvelGUIToolkit::ConvertToUnicode(cameraName);
    // A non-null name makes a refusal notice read as the camera name followed by the refusal text.
    return CheckRightShowingName(permission, cameraId, kAnyChannel, &name, parent, way);
}

bool CClientUserRightController::CheckOtherRight(int permission, QWidget* workWidget, int way)
{
    // No name is passed, so the notice carries only the refusal text.
    return CheckRightShowingName(permission, kAnyResource, kAnyChannel, nullptr, workWidget, way);
}

bool CClientUserRightController::CheckResourceRight(int permission, const std::string& resourceCode,
                                                    QWidget* /*caller*/, int /*way*/)
{
    // The caller and way are ignored, so this check never shows a notice, and an empty code is
    // refused without asking.
    if (resourceCode.empty() || !m_pUserManager)
        return false;
    return m_pUserManager->HasResourceRight(permission, resourceCode);
}

bool CClientUserRightController::HasOtherRight(int permission, QWidget* /*caller*/, int /*way*/)
{
    // It never shows a notice. Unlike the other checks, it also refuses when nobody is logged in,
    // before asking the manager.
    if (!m_pUserManager || !HasCurrentUser())
        return false;
    return m_pUserManager->HasRight(permission, kAnyResource, kAnyChannel);
}

bool CClientUserRightController::CheckCloseRight(int permission, QWidget* mainWindow, int way)
{
    // It checks for a user before asking rather than after, and its refusal notice has no name
    // prefix.
    if (!m_pUserManager || !HasCurrentUser())
        return false;
    if (m_pUserManager->HasRight(permission, kAnyResource, kAnyChannel))
        return true;
    ShowRefusal(GetNoPrivilegeText(permission), mainWindow, way);
    return false;
}

bool CClientUserRightController::CheckChannelRight(int permission, int resourceId, int channel,
                                                   const std::string& name, QWidget* parent, int way)
{
    // Same guard as CheckCameraRight: a channel check on resource -1 is refused without a notice.
    if (resourceId == kAnyResource)
        return false;
    const QString text = CorvelGUIToolkit::ConvertToUnicode(name);
    return CheckRightShowingName(permission, resourceId, channel, &text, parent, way);
}

bool CClientUserRightController::CheckNamedRight(int permission, int resourceId, const std::string& name,
                                                 QWidget* parent, int way)
{
    // There is no guard against -1 here, so resourceId -1 asks for the right on any resource.
    const QString text = CorvelGUIToolkit::ConvertToUnicode(name);
    return CheckRightShowingName(permission, resourceId, kAnyChannel, &text, parent, way);
}

bool CClientUserRightController::CheckIdRight(int permission, int resourceId, QWidget* parent, int way)
{
    return CheckRightShowingName(permission, resourceId, kAnyChannel, nullptr, parent, way);
}

bool CClientUserRightController::IsPermissionOfKind(int kind, int permission)
{
    // Example: kind 0 with 70002 finds row 0 and matches {70001, 70003}, giving true. Kind 4 also
    // gives true. Kind 0 with 10007 falls between 10006 and 10010, giving false. Kind 8 has no
    // row, giving false.
    const auto entry =
        std::find_if(std::begin(kKinds), std::end(kKinds), [kind](const PermissionKind& k) { return k.kind == kind; });
    if (entry == std::end(kKinds))
        return false;
    return std::any_of(std::begin(entry->ranges), std::end(entry->ranges), [permission](const PermissionRange& r) {
        return r.first != 0 && permission >= r.first && permission <= r.last;
    });
}

QString CClientUserRightController::GetNoPrivilegeText(int permission)
{
    const auto row = std::find_if(std::begin(kRefusals), std::end(kRefusals),
                                  [permission](const RefusalRow& r) { return r.permission == permission; });
    // Example: 10003 gives the translation of "No PTZ control privilege.", and 10007 gives an
    // empty QString.
    return row == std::end(kRefusals) ? QString() : QCoreApplication::translate("QObject", row->text);
}

bool CClientUserRightController::CheckRightShowingName(int permission, int resourceId, int channel,
                                                       const QString* name, QWidget* parent, int way)
{
    // Fail closed: without a manager there is no query and no notice.
    if (!m_pUserManager)
        return false;
    if (m_pUserManager->HasRight(permission, resourceId, channel))
        return true;
    // Nobody logged in: refused without a word.
    if (HasCurrentUser()) {
        const QString refusal = GetNoPrivilegeText(permission);
        // Example: name "Gate 1" with 10001 shows "Gate 1 No preview privilege.". A permission
        // without a text still shows "Gate 1 " with its trailing space.
        ShowRefusal(name ? *name + QLatin1Char(' ') + refusal : refusal, parent, way);
    }
    return false;
}

bool CClientUserRightController::HasCurrentUser() const
{
    // The user details are filled and then discarded; only whether GetCurrentUser succeeded
    // matters.
    UserInfoStruct user;
    return m_pUserManager && m_pUserManager->GetCurrentUser(user);
}

void CClientUserRightController::ShowRefusal(const QString& text, QWidget* parent, int way)
{
    // Any other way shows nothing, and the check's result is the same either way.
    if (way == kShowRefusal)
        CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(text, parent);
}

} // namespace ParkingLot

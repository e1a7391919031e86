/*
 * Supplies the console services the library calls when no host provides them: permission and time
 * checks refuse, log writers do nothing, device and camera lookups return null and the space
 * checks pass. Popups and dialogs are forwarded to the toolkit windows, and events go out through
 * CPublicClientController's SignalAddEvent. Install puts a host's provider in a process-wide
 * atomic pointer. Current returns that provider, or a default instance made once when none is
 * installed. Installing null falls back to the default.
 */
#include <Datawick/ClientServiceProvider.h>

#include <Datawick/LogicModels.h>

#include <CorvelGUIToolkit/InformationDlg.h>
#include <CorvelGUIToolkit/SnapshotInfoWnd.h>
#include <CorvelGUIToolkit/WarningDlg.h>
#include <tessel/Types.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <atomic>

namespace Datawick {

namespace {

std::atomic<CClientServiceProvider*> g_installed{nullptr};

} // namespace

CClientServiceProvider::CClientServiceProvider() = default;

CClientServiceProvider::~CClientServiceProvider() = default;

bool CClientServiceProvider::CheckCameraOperRight(int, unsigned, const std::string&, QWidget*, int)
{
    // Nobody has been granted anything without a host.
    return false;
}

QString CClientServiceProvider::GetErrorInfoByCode(int module, int code)
{
    // Yields the translated prefix followed by the module and the code, so module 3 with code 17
    // appends " 3[17]".
    return QCoreApplication::translate("QObject", "Error code is") +
           QStringLiteral(" %1[%2]").arg(QString::number(module), QString::number(code));
}

void CClientServiceProvider::WriteLiveViewLog(int, const tessel::CameraStruct&) {}

void CClientServiceProvider::WriteSnapshotLog(int, const tessel::CameraStruct&, const std::string&) {}

void CClientServiceProvider::WriteVideoLog(int, std::int64_t, const tessel::CameraStruct&, const std::string&,
                                           const std::string&, std::int64_t, std::int64_t)
{
}

void CClientServiceProvider::WritePlaybackLog(int, const tessel::CameraStruct&) {}

void CClientServiceProvider::WritePlayBackTagOperateLog(int, const tessel::CameraStruct&) {}

bool CClientServiceProvider::IsShowPlayWindowToolbar()
{
    return true;
}

int CClientServiceProvider::GetPlayWindowScaleType()
{
    return 0; // fill the pane
}

tessel::ICamera* CClientServiceProvider::GetICameraByCmsIDAndCameraID(unsigned, unsigned)
{
    return nullptr;
}

tessel::IBaseDevice* CClientServiceProvider::GetIDeviceByID(unsigned, int)
{
    return nullptr;
}

unsigned CClientServiceProvider::GetCurrentCmsID()
{
    // The -1 wraps to the largest unsigned value.
    return static_cast<unsigned>(-1);
}

bool CClientServiceProvider::FindPictureFileByPath(tessel::PictureFileStruct& picture, const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    // An empty path, a directory or a path naming nothing leaves picture untouched and returns
    // false.
    if (path.empty() || !file.isFile())
        return false;
    picture.filePath = path;
    // The file's last-modified time, in whole seconds since the Unix epoch, becomes the picture
    // time.
    picture.time = file.lastModified().toSecsSinceEpoch();
    return true;
}

void CClientServiceProvider::ShowCameraStatus(unsigned) {}

bool CClientServiceProvider::CheckCameraTime(tessel::ICamera*, QWidget*)
{
    return false;
}

void CClientServiceProvider::ShowSingleObjArmCtrlWindow(int, unsigned, QWidget*) {}

void CClientServiceProvider::ShowLastErrorInfo(const QString& errorText, const QString& resourceName,
                                               const QString& operationText, QWidget* parent)
{
    // Adds a space after each non-empty prefix, so resource "Cam1", operation "Play" and error
    // "timeout" give "Cam1 Play timeout".
    QString text;
    if (!resourceName.isEmpty())
        text += resourceName + QLatin1Char(' ');
    if (!operationText.isEmpty())
        text += operationText + QLatin1Char(' ');
    ShowInfoAtRightBottomANDAddEvent(text + errorText, parent);
}

void CClientServiceProvider::ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep)
{
    CorvelGUIToolkit::CInformationDlg::ShowInformationAtScreenRightBottom(text, parent, keep);
}

void CClientServiceProvider::ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent)
{
    // Empty text neither adds an event nor opens a popup. The event is recorded first, and the
    // popup is not kept open.
    if (text.isEmpty())
        return;
    ShowEventInformation(text);
    ShowInformationAtScreenRightBottom(text, parent, false);
}

void CClientServiceProvider::ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent)
{
    CorvelGUIToolkit::CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(path, parent);
}

void CClientServiceProvider::ShowEventInformation(const QString& text)
{
    if (text.isEmpty())
        return;
    // Without a controller instance the event is dropped.
    if (CPublicClientController* controller = CPublicClientController::Instance())
        Q_EMIT controller->SignalAddEvent(text);
}

void CClientServiceProvider::ShowMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    CorvelGUIToolkit::CWarningDlg::ShowMessageInfo(title, text, parent);
}

bool CClientServiceProvider::IsRecordSpaceEnough()
{
    return true;
}

bool CClientServiceProvider::IsSnapshotSpaceEnough()
{
    return true;
}

void CClientServiceProvider::Install(CClientServiceProvider* provider)
{
    // The release store pairs with the acquire loads in Current and IsInstalled, so other threads
    // see a provider that was fully built before Install. Install never deletes the pointer, so it
    // must stay valid while installed.
    g_installed.store(provider, std::memory_order_release);
}

CClientServiceProvider& CClientServiceProvider::Current()
{
    // A function-local static is constructed once, on the first call, and the object it points to
    // is never deleted.
    static CClientServiceProvider* hostless = new CClientServiceProvider; // used up to exit
    CClientServiceProvider* installed = g_installed.load(std::memory_order_acquire);
    return installed ? *installed : *hostless;
}

bool CClientServiceProvider::IsInstalled()
{
    return g_installed.load(std::memory_order_acquire) != nullptr;
}

} // namespace Datawick

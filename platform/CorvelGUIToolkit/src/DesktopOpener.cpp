/*
 * Opens URLs through a replaceable opener kept in a function-local static, or through
 * QDesktopServices when none is set. SetOpener returns the previous opener so that it can be
 * restored.
 */
#include <CorvelGUIToolkit/DesktopOpener.h>

#include <QDesktopServices>

#include <utility>

namespace CorvelGUIToolkit {

namespace {

CDesktopOpener::Opener& TheOpener()
{
    static CDesktopOpener::Opener opener;
    return opener;
}

} // namespace

bool CDesktopOpener::OpenUrl(const QUrl& url)
{
    const Opener& opener = TheOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

bool CDesktopOpener::OpenFile(const QString& path)
{
    // A local path becomes a file URL and takes the same route.
    return OpenUrl(QUrl::fromLocalFile(path));
}

CDesktopOpener::Opener CDesktopOpener::SetOpener(Opener opener)
{
    return std::exchange(TheOpener(), std::move(opener));
}

} // namespace CorvelGUIToolkit

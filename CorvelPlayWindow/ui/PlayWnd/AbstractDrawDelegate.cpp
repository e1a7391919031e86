/*
 * Each delegate's construction calls Mediafen::RegisterSharpMetaTypes; destruction adds nothing
 * more.
 */
#include <CorvelPlayWindow/ui/PlayWnd/AbstractDrawDelegate.h>

namespace CorvelPlayWindow {

CAbstractDrawDelegate::CAbstractDrawDelegate(QObject* parent) : QObject(parent)
{
    Mediafen::RegisterSharpMetaTypes();
}

CAbstractDrawDelegate::~CAbstractDrawDelegate() = default;

} // namespace CorvelPlayWindow

/*
 * Tells whether the caller runs on the thread owning the QCoreApplication, counting no application
 * as off that thread, and returns what PLINTH_ASSERT gives for that condition.
 */
#include <CorvelGUIToolkit/GuiThread.h>

#include <Plinth/Assert.h>

#include <QCoreApplication>
#include <QThread>

namespace CorvelGUIToolkit {

bool CheckGUIThread()
{
    const bool onGuiThread =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    return PLINTH_ASSERT(onGuiThread);
}

} // namespace CorvelGUIToolkit

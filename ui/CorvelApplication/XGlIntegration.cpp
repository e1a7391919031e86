#include "ui/CorvelApplication/XGlIntegration.h"

#include <QOpenGLContext>
#include <QtGlobal>

namespace ParkingLot {

namespace {

const char kVariable[] = "QT_XCB_GL_INTEGRATION";
bool g_set = false;

} // namespace

void LeaveOutXGl()
{
    if (qEnvironmentVariableIsSet(kVariable))
        return;
    g_set = qputenv(kVariable, "none");
}

void SettleXGl()
{
    if (!g_set)
        return;
    // X picks its GL integration the first time it is asked about OpenGL
    // (otherwise at the first window shown); this asks and loads nothing.
    (void)QOpenGLContext::supportsThreadedOpenGL();
    qunsetenv(kVariable);
    g_set = false;
}

} // namespace ParkingLot

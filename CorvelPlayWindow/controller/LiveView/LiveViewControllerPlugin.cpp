/*
 * Defines the camera source interface's virtual destructor out of line, with nothing to release.
 */
#include <CorvelPlayWindow/controller/LiveView/LiveViewControllerPlugin.h>

CLiveViewControllerPlugin::~CLiveViewControllerPlugin() = default;

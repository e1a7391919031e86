#pragma once

#include <CorvelGUIToolkit/Export.h>
#include <CorvelGUIToolkit/ParentWindow.h>

#include <QString>

namespace CorvelGUIToolkit {

// The toolkit's check of a server address as typed: a dotted IPv4 address
// (four numbers 0 to 255) or a host name (labels of letters, digits and
// inner hyphens, up to 63 characters each and 253 in all). Text of digits
// and dots only must be a valid IPv4 address. Whether it resolves is not
// checked here.
CORVELGUI_API bool ParseIp4(const QString& address);

// A dotted IPv4 address with every number written in three digits
// ("10.1.2.3" -> "010.001.002.003"), so that text order is numeric order;
// any other text comes back unchanged.
CORVELGUI_API QString IPToFullString(const QString& address);

} // namespace CorvelGUIToolkit

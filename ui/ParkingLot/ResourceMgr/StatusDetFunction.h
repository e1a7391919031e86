#pragma once

#include <QString>

// The connection texts the health rows of servers, devices and cameras share,
// translated in the context "StatusDetFunction" at every call.
namespace StatusDetFunction {

QString tr(const char* sourceText);
// "Connected".
QString GetConnectedText();
// The text of an exception number the central server reports with a
// resource's online state (1 to 9); empty for any other number.
QString GetExceptionDescription(int exceptionNo);

} // namespace StatusDetFunction

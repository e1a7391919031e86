#pragma once

#include <QIcon>
#include <QString>
#include <QVariant>

namespace CorvelGUIToolkit {

// A tab as it leaves its bar: enough to show it again where it was.
struct AuxiliaryData {
    QString strText;
    QString strFrameId;
    QVariant varData;   // the tab data
    int iIndex = -1;    // its place in the bar it left
    QIcon iconSelected;
    QIcon iconNormal;
};

} // namespace CorvelGUIToolkit

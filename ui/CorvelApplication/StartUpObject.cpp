#include "ui/CorvelApplication/StartUpObject.h"

#include "ui/UserManage/QuillonLoginWidget.h"

#include <Plinth/Log.h>

#include <QDialog>

namespace ParkingLot {

namespace {
const char kStartUpObjectLogger[] = "CorvelApplication";
} // namespace

CStartUpObject::CStartUpObject(QObject* parent) : QObject(parent) {}

CStartUpObject::~CStartUpObject() = default;

bool CStartUpObject::ShowLogin()
{
    CQuillonLoginWidget dialog;
    if (dialog.AutoLogin()) {
        PLINTH_LOG_INFO(kStartUpObjectLogger, "Automatic login succeeded.");
        return true;
    }
    // Watched by the start-up benchmark: the moment the operator can type.
    PLINTH_LOG_INFO(kStartUpObjectLogger, "Show login dialog.");
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ParkingLot

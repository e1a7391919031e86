#pragma once

#include "ui/UserManage/UiLoginWidget.h"

#include <QObject>

namespace ParkingLot {

// The log-in mode of a log-in form: 2 shows the user-name panel, 0 and 1 the
// domain panel, with the mode tabs' looks.
class CLoginModeControllor : public QObject {
    Q_OBJECT

public:
    CLoginModeControllor(const CUiLoginWidget& form, QObject* parent);
    ~CLoginModeControllor() override;

    void SetLoginMode(const int& mode);
    int GetLoginMode() const { return m_nLoginMode; }

private:
    CUiLoginWidget m_form;
    int m_nLoginMode = 2;
};

} // namespace ParkingLot

/*
 * Holds pointers to the log-in form's widgets: setupUi creates them under the form passed in and
 * fills the members, and retranslateUi resets their texts.
 */
#pragma once

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace CorvelGUIToolkit {
class CCheckBox;
class CCommandButton;
class CLabel;
class CPushButton;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

class CADLoginWidget;
class CBasicLoginWidget;
class CSPMInfoWidget;

// The log-in form: the widgets the log-in and switch-user dialogs share, by
// the object names the skin's "Login.qss" addresses. Texts in the context
// "CUiLoginWidget".
class CUiLoginWidget {
public:
    // Must run before any member is used, since every member is null until then; the widgets
    // belong to the form's widget tree, not to this object.
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    // Installed as form's layout by setupUi, so form owns it.
    QGridLayout* gridLayout = nullptr;
    QWidget* m_pWdgtLoginLeft = nullptr;
    QWidget* m_pWidgetCmsInfo = nullptr;
    // The server panel, fixed at 269 pixels wide by setupUi.
    CSPMInfoWidget* pServerWidget = nullptr;
    QFrame* frame = nullptr;
    QFrame* frame_2 = nullptr;
    CorvelGUIToolkit::CPushButton* m_pBtnMinSize = nullptr;
    CorvelGUIToolkit::CPushButton* m_pBtnDialogClose = nullptr;
    QLabel* label = nullptr;
    CBasicLoginWidget* pBasicLoginWidget = nullptr;
    CADLoginWidget* pADLoginWidget = nullptr;
    QFrame* pVerifyWidget = nullptr;
    QFrame* m_pWidgetVerifyCode = nullptr;
    QLineEdit* pLineEditVerifyCode = nullptr;
    QLabel* pLabelVerifyCodePixmap = nullptr;
    QWidget* pFunctionWidget = nullptr;
    CorvelGUIToolkit::CCheckBox* m_pChkRembPwd = nullptr;
    CorvelGUIToolkit::CCheckBox* m_pChkAutoLogin = nullptr;
    CorvelGUIToolkit::CCommandButton* m_pBtnLogin = nullptr;
    CorvelGUIToolkit::CLabel* pShowServerBtn = nullptr;
    CorvelGUIToolkit::CLabel* pLabelShowQRCode = nullptr;
    QFrame* line = nullptr;
    QWidget* pBackFrame = nullptr;
    CorvelGUIToolkit::CLabel* pBasicBtn = nullptr;
    QLabel* label_2 = nullptr;
    CorvelGUIToolkit::CLabel* pADBtn = nullptr;
};

} // namespace ParkingLot

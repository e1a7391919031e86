/*
 * Builds the shared log-in form inside a caller's widget. setupUi creates every child with an
 * object name and lays out a stretchable left column holding the server panel beside a fixed 310
 * by 430 white frame. Most of the frame's contents are placed at absolute coordinates. The widgets
 * are parented to form or its descendants, so Qt deletes them with form; the members only point at
 * them. retranslateUi dereferences those members, so setupUi must run first, and it calls
 * retranslateUi itself at its end.
 */
#include "ui/UserManage/UiLoginWidget.h"

#include "ui/UserManage/ADLoginWidget.h"
#include "ui/UserManage/BasicLoginWidget.h"
#include "ui/UserManage/SPMInfoWidget.h"

#include <CorvelGUIToolkit/CheckBox.h>
#include <CorvelGUIToolkit/CommandButton.h>
#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/PushButton.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace ParkingLot {

namespace {

// Looks the text up in the "CUiLoginWidget" translation context, so a translation catalogue must
// file these strings under that context.
QString T(const char* text)
{
    return QCoreApplication::translate("CUiLoginWidget", text);
}

// Creates a W parented to parent and gives it the object name; style sheet selectors such as
// "#frame" match these names, so renaming one here detaches its styling.
template <class W>
W* Make(QWidget* parent, const char* name)
{
    W* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Shared by both check boxes so their texts look alike.
const char* const kCheckLook = "color:#666666;font-size:13px;";

} // namespace

void CUiLoginWidget::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("CUiLoginWidget"));
    form->resize(830, 430);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // Zero spacing and margins let the left column meet the frame's left border directly.
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    m_pWdgtLoginLeft = Make<QWidget>(form, "m_pWdgtLoginLeft");
    auto* leftLayout = new QHBoxLayout(m_pWdgtLoginLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    // The expanding spacer takes the spare width, so the 269-pixel server column stays pressed
    // against the frame on its right.
    leftLayout->addItem(new QSpacerItem(154, 418, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pWidgetCmsInfo = Make<QWidget>(m_pWdgtLoginLeft, "m_pWidgetCmsInfo");
    m_pWidgetCmsInfo->setMinimumWidth(269);
    auto* cmsLayout = new QVBoxLayout(m_pWidgetCmsInfo);
    cmsLayout->setContentsMargins(0, 0, 0, 0);
    pServerWidget = new CSPMInfoWidget(m_pWidgetCmsInfo);
    pServerWidget->setObjectName(QStringLiteral("pServerWidget"));
    pServerWidget->setFixedWidth(269);
    pServerWidget->setMaximumHeight(430);
    // Tab focus puts the server panel in the tab chain, where it is the last link set at the end
    // of this method.
    pServerWidget->setFocusPolicy(Qt::TabFocus);
    pServerWidget->setStyleSheet(QStringLiteral("#pServerWidget{border-top:1px solid #cccccc;border-bottom:1px solid #cccccc;}"));
    cmsLayout->addWidget(pServerWidget);
    leftLayout->addWidget(m_pWidgetCmsInfo);
    gridLayout->addWidget(m_pWdgtLoginLeft, 0, 0);

    // The frame has no layout and its children are placed with setGeometry, so moving one means
    // checking it against its neighbours' coordinates.
    frame = Make<QFrame>(form, "frame");
    frame->setFixedSize(310, 430);
    frame->setStyleSheet(QStringLiteral("#frame{background-color:#ffffff;border-left:1px solid #cccccc;}"));
    gridLayout->addWidget(frame, 0, 1);

    frame_2 = Make<QFrame>(frame, "frame_2");
    frame_2->setGeometry(1, 1, 310, 40);
    auto* titleRow = new QHBoxLayout(frame_2);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnMinSize = Make<CorvelGUIToolkit::CPushButton>(frame_2, "m_pBtnMinSize");
    m_pBtnMinSize->setFixedSize(24, 24);
    m_pBtnMinSize->setFocusPolicy(Qt::TabFocus);
    m_pBtnDialogClose = Make<CorvelGUIToolkit::CPushButton>(frame_2, "m_pBtnDialogClose");
    m_pBtnDialogClose->setFixedSize(24, 24);
    titleRow->addWidget(m_pBtnMinSize);
    titleRow->addWidget(m_pBtnDialogClose);
    titleRow->addItem(new QSpacerItem(11, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    label = Make<QLabel>(frame, "label");
    label->setGeometry(36, 35, 100, 16);
    label->setStyleSheet(QStringLiteral("color:#333333;font-size:18px;font-weight:bold;"));

    // The basic and domain log-in widgets get neither geometry nor visibility in this method.
    pBasicLoginWidget = new CBasicLoginWidget(frame);
    pBasicLoginWidget->setObjectName(QStringLiteral("pBasicLoginWidget"));
    pADLoginWidget = new CADLoginWidget(frame);
    pADLoginWidget->setObjectName(QStringLiteral("pADLoginWidget"));

    pVerifyWidget = Make<QFrame>(frame, "pVerifyWidget");
    pVerifyWidget->setGeometry(35, 197, 240, 31);
    // Children inherit this font family unless they set their own, so it reaches the verify-code
    // field and label.
    QFont verifyFont = pVerifyWidget->font();
    verifyFont.setFamily(QStringLiteral("Algerian"));
    pVerifyWidget->setFont(verifyFont);
    auto* verifyRow = new QHBoxLayout(pVerifyWidget);
    verifyRow->setContentsMargins(0, 0, 0, 0);
    verifyRow->setSpacing(10);
    m_pWidgetVerifyCode = Make<QFrame>(pVerifyWidget, "m_pWidgetVerifyCode");
    m_pWidgetVerifyCode->setFixedSize(115, 30);
    m_pWidgetVerifyCode->setFrameShape(QFrame::StyledPanel);
    auto* codeLayout = new QVBoxLayout(m_pWidgetVerifyCode);
    // The 2-pixel margins around the 24-pixel edit fill 28 of the box's 30 pixels; the row is 115
    // + 10 spacing + 105 = 230 of its 240 pixels wide.
    codeLayout->setContentsMargins(2, 2, 2, 2);
    pLineEditVerifyCode = Make<QLineEdit>(m_pWidgetVerifyCode, "pLineEditVerifyCode");
    pLineEditVerifyCode->setFixedHeight(24);
    codeLayout->addWidget(pLineEditVerifyCode);
    pLabelVerifyCodePixmap = Make<QLabel>(pVerifyWidget, "pLabelVerifyCodePixmap");
    pLabelVerifyCodePixmap->setFixedSize(105, 30);
    pLabelVerifyCodePixmap->setStyleSheet(
        QStringLiteral("border:1px solid #cccccc;background-color:rgb(250,250,250);"));
    verifyRow->addWidget(m_pWidgetVerifyCode);
    verifyRow->addWidget(pLabelVerifyCodePixmap);

    pFunctionWidget = Make<QWidget>(frame, "pFunctionWidget");
    // Its children are stacked by hand within this 154-pixel height: check boxes at 0 and 24, the
    // 36-high log-in button from 55 to 91, then the link labels at 102 and 130, the last ending
    // exactly at 154.
    pFunctionWidget->setGeometry(36, 229, 232, 154);
    m_pChkRembPwd = Make<CorvelGUIToolkit::CCheckBox>(pFunctionWidget, "m_pChkRembPwd");
    m_pChkRembPwd->setGeometry(0, 0, 232, 24);
    m_pChkRembPwd->setStyleSheet(QString::fromLatin1(kCheckLook));
    m_pChkAutoLogin = Make<CorvelGUIToolkit::CCheckBox>(pFunctionWidget, "m_pChkAutoLogin");
    m_pChkAutoLogin->setGeometry(0, 24, 232, 24);
    m_pChkAutoLogin->setStyleSheet(QString::fromLatin1(kCheckLook));
    m_pBtnLogin = Make<CorvelGUIToolkit::CCommandButton>(pFunctionWidget, "m_pBtnLogin");
    m_pBtnLogin->setGeometry(0, 55, 232, 36);
    m_pBtnLogin->setStyleSheet(QStringLiteral("color:#ffffff;font-size:18px;font-weight:bold;"));
    pShowServerBtn = Make<CorvelGUIToolkit::CLabel>(pFunctionWidget, "pShowServerBtn");
    pShowServerBtn->setGeometry(0, 102, 125, 24);
    pShowServerBtn->setStyleSheet(QStringLiteral("color:rgb(50, 92, 229);font:13px;"));
    pLabelShowQRCode = Make<CorvelGUIToolkit::CLabel>(pFunctionWidget, "pLabelShowQRCode");
    pLabelShowQRCode->setGeometry(0, 130, 125, 24);

    line = Make<QFrame>(frame, "line");
    // The separator at y 392 sits below the function block, which ends at 229 + 154 = 383.
    line->setGeometry(0, 392, 310, 1);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:#cccccc;"));

    pBackFrame = Make<QWidget>(frame, "pBackFrame");
    pBackFrame->setGeometry(1, 392, 307, 37);
    auto* tabs = new QHBoxLayout(pBackFrame);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    pBasicBtn = Make<CorvelGUIToolkit::CLabel>(pBackFrame, "pBasicBtn");
    // At their minimums the two tabs and the divider give 153 + 1 + 153 = 307, exactly the back
    // frame's width.
    pBasicBtn->setMinimumSize(153, 37);
    pBasicBtn->setMaximumSize(154, 37);
    pBasicBtn->setAlignment(Qt::AlignCenter);
    label_2 = Make<QLabel>(pBackFrame, "label_2");
    label_2->setFixedSize(1, 27);
    label_2->setStyleSheet(QStringLiteral("background-color:#cccccc;"));
    pADBtn = Make<CorvelGUIToolkit::CLabel>(pBackFrame, "pADBtn");
    pADBtn->setMinimumSize(153, 37);
    pADBtn->setMaximumSize(154, 37);
    pADBtn->setAlignment(Qt::AlignCenter);
    tabs->addWidget(pBasicBtn);
    tabs->addWidget(label_2);
    tabs->addWidget(pADBtn);

    QWidget::setTabOrder(m_pChkRembPwd, m_pChkAutoLogin);
    QWidget::setTabOrder(m_pChkAutoLogin, m_pBtnLogin);
    QWidget::setTabOrder(m_pBtnLogin, m_pBtnMinSize);
    QWidget::setTabOrder(m_pBtnMinSize, m_pBtnDialogClose);
    QWidget::setTabOrder(m_pBtnDialogClose, pServerWidget);
    // Texts are set last because retranslateUi uses the members created above.
    retranslateUi(form);
}

// Only sets texts, so it can be rerun; the title buttons, the server link label and the verify
// edit get no text here.
void CUiLoginWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(T("Form"));
    label->setText(T("Welcome"));
    pLabelVerifyCodePixmap->setText(T("verify code"));
    m_pChkRembPwd->setText(T("Remember Password"));
    m_pChkAutoLogin->setText(T("Automatic Login"));
    m_pBtnLogin->setText(T("Login"));
    pLabelShowQRCode->setText(T("Show QR Code"));
    pBasicBtn->setText(T("Basic Login"));
    pADBtn->setText(T("Domain Login"));
}

} // namespace ParkingLot

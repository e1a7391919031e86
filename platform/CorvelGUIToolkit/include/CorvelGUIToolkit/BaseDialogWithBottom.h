#pragma once

#include <CorvelGUIToolkit/BaseDialog.h>

#include <QAbstractButton>

class QPushButton;

namespace CorvelGUIToolkit {

// CBaseDialog with a bottom row of a confirm button (accepts) and a cancel
// button (rejects).
class CORVELGUI_API CBaseDialogWithBottom : public CBaseDialog {
    Q_OBJECT

public:
    explicit CBaseDialogWithBottom(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CBaseDialogWithBottom() override;

    QPushButton* GetConfirmBtn() const { return m_pConfirmBtn; }
    QPushButton* GetCancelBtn() const { return m_pCancelBtn; }
    QWidget* GetBottomWidget() const { return m_pBottom; }
    void SetConfirmBtnText(const QString& text);
    void SetCancelBtnText(const QString& text);
    void SetConfirmBtnVisible(bool visible);
    void SetCancelBtnVisible(bool visible);

    // Hands a button's clicks to the receiver's slot in place of the
    // dialog's default handling (accept, reject).
    template <class Receiver, class Slot>
    QMetaObject::Connection ReConnect(QAbstractButton* button, Receiver* receiver, Slot slot)
    {
        DropDefaultHandling(button);
        return QObject::connect(button, &QAbstractButton::clicked, receiver, slot);
    }
    void DropDefaultHandling(QAbstractButton* button);

protected:
    ModalRecord Describe() const override;

private:
    QWidget* m_pBottom = nullptr;
    QPushButton* m_pConfirmBtn = nullptr;
    QPushButton* m_pCancelBtn = nullptr;
};

} // namespace CorvelGUIToolkit

#pragma once

#include <CorvelGUIToolkit/Export.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace CorvelGUIToolkit {

struct ModalRecord;

// The toolkit's frameless dialog: a title bar (title and close button) that
// drags the dialog, and a set-up area that hosts the dialog's form. Modal
// runs go through CModalScript. The close button rejects.
class CORVELGUI_API CBaseDialog : public QDialog, public CWidgetSizeFactory {
    Q_OBJECT

public:
    explicit CBaseDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CBaseDialog() override;

    void SetTitle(const QString& title);
    QString GetTitle() const;
    void SetCloseBtnVisible(bool visible);
    QPushButton* GetCloseBtn() const { return m_pCloseBtn; }
    QWidget* GetTitleWidget() const { return m_pTitleWidget; }
    // The area a form is built on.
    QWidget* GetSetUpUiWidget() const { return m_pSetUpUiWidget; }
    // Puts a ready widget into the set-up area (in place of a built form).
    void SetContentWnd(QWidget* content);
    // Hides the toolkit's title bar, for forms that bring their own.
    void HideTitle();

    int exec() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // What a modal run shows, for the modal script's transcript.
    virtual ModalRecord Describe() const;
    QVBoxLayout* MainLayout() const { return m_pMainLayout; }

private:
    QWidget* m_pTitleWidget = nullptr;
    QLabel* m_pTitleLabel = nullptr;
    QPushButton* m_pCloseBtn = nullptr;
    QWidget* m_pSetUpUiWidget = nullptr;
    QVBoxLayout* m_pMainLayout = nullptr;
    QPoint m_dragOffset;
    bool m_bDragging = false;
};

} // namespace CorvelGUIToolkit

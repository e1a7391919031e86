#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QDialog>
#include <QString>

class QLabel;
class QMovie;
class QPushButton;

namespace CorvelGUIToolkit {

struct ModalRecord;

// A modal "please wait" box: a (possibly animated) picture above a text,
// closed by the work it waits for through OnStopChaseByAccept,
// OnStopChaseByReject or OnImmediatelyStopChase. Unless closable, the
// operator cannot close it (no close button, Escape and the window's close
// ignored); a closable one the operator closes cancels the wait: it emits
// SignalCancel and ends rejected. Modal runs go through CModalScript.
class CORVELGUI_API CChaseDialog : public QDialog {
    Q_OBJECT

public:
    CChaseDialog(QWidget* parent, const QString& picturePath, const QString& text, bool closable = false);
    ~CChaseDialog() override;

    QString GetText() const;
    QString GetPicturePath() const { return m_strPicturePath; }
    bool IsClosable() const { return m_bClosable; }
    // The operator's button of a closable wait.
    QPushButton* GetCancelBtn() const { return m_pCloseBtn; }

    // Answers at once, without showing, when the wait ended before.
    int exec() override;
    // The wait's own loop, as exec runs it without a script (a handler that
    // needs the real loop answers this).
    int RunLoop();

    // A wait open to the quit: the operator's input elsewhere is kept away
    // as a modal box keeps it, but the widgets marked by LetThrough (the
    // main window's close button) and the marked windows' close still reach
    // them, so the operator can quit during the wait. Before exec.
    void SetOpenToQuit(bool open);
    // Marks a widget as usable while a wait open to the quit shows.
    static void LetThrough(QWidget* widget);

public Q_SLOTS:
    void OnStopChaseByAccept();
    void OnStopChaseByReject();
    // The work ended: the box closes at once (accepted).
    void OnImmediatelyStopChase();

Q_SIGNALS:
    // The operator closed a closable wait before the work ended.
    void SignalCancel();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ModalRecord Describe() const;
    void Stop(int result);

    QString m_strPicturePath;
    bool m_bClosable;
    QLabel* m_pPicture = nullptr;
    QMovie* m_pMovie = nullptr;
    QLabel* m_pText = nullptr;
    QPushButton* m_pCloseBtn = nullptr;
    bool m_bInModalRun = false;
    bool m_bOpenToQuit = false;
    int m_nStopResult = -1; // the result the wait ended with; -1 while it runs
};

} // namespace CorvelGUIToolkit

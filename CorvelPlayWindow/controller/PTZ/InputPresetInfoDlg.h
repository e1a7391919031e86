#pragma once

#include <CorvelGUIToolkit/BaseDialogWithBottom.h>

#include <QPoint>
#include <QString>

#include <memory>

namespace Ui {
class CInputPresetInfoClass;
}

// The small dialog in which the operator types a preset's name, or picks a
// preset number. Confirming reports the entry; the owner checks it and
// closes the dialog.
class CInputPresetInfoDlg : public CorvelGUIToolkit::CBaseDialogWithBottom {
    Q_OBJECT

public:
    CInputPresetInfoDlg(QWidget* parent, bool choosePreset);
    ~CInputPresetInfoDlg() override;

    void SetName(const QString& name);
    QString GetName() const;

public slots:
    void ClickedOKBtn();

signals:
    void ClickedOKSig(QString strPresetName, int iPresert, QPoint Editpoint);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::CInputPresetInfoClass> m_ui;
};

/*
 * Loads the client settings and the entrance and exit shortcut keys from the system manager into
 * the form and writes them back on Save. OnInitialization fills the form at construction, after a
 * user switch and after a reset to defaults. OnSave first checks the shortcut entries. It then
 * stores the folders through SaveFolders, the other settings, and the key table through
 * StoreShortcut, and reports the combined result in one toast. While the operator edits, the two
 * entry slots keep the entrance and exit entries from showing the same key.
 */
#include "ui/ParkingLot/SystemSetting/SystemSetting.h"

#include "ui_SystemConfig.h"

#include "controller/Public/InformationMgr.h"
#include "controller/Public/SystemStatusMonitor.h"
#include "logical/System/KeyboardConfig.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/UserManage/UiSPMLoginManager.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <CorvelGUIToolkit/WarningDlg.h>

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>

namespace ParkingLot {

namespace {

constexpr int kEntranceOperation = 29; // Pass at an entrance lane
constexpr int kExitOperation = 30;     // Pass at an exit lane

// The settings object and the key table are fetched from the system manager on each use, not held
// by the widget.
tessel::CSystemConfig* Settings()
{
    return CSystemManager::Instance().GetSystemConfig();
}

tessel::CKeyboardConfig* Keyboard()
{
    return CSystemManager::Instance().GetKeyboardConfig();
}

// Text moves between the configuration's std::string and Qt strings through the toolkit's
// conversion, in both directions.
QString ToUnicode(const std::string& text)
{
    return CorvelGUIToolkit::ConvertToUnicode(text);
}

std::string FromUnicode(const QString& text)
{
    return CorvelGUIToolkit::ConvertFromUnicode(text);
}

} // namespace

CSystemSetting::CSystemSetting(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_pUi(new Ui::CSystemConfig), m_pButtonGroup(new QButtonGroup(this))
{
    m_pUi->setupUi(this);
    // The highlight switch only carries the stored value through Save.
    m_pUi->m_plablehighlight->hide();
    m_pUi->m_plablehighOff->hide();
    m_pUi->m_plablehighOff->SetPixmapAndText(CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/switch_on.png")),
                                             tr("On"),
                                             CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/switch_off.png")),
                                             tr("Off"), false);
    m_pUi->m_plablehighOff->SetTextColor(QColor(QStringLiteral("#ffffff")), QColor(QStringLiteral("#ffffff")));

    // Exclusive, so exactly one sound source is chosen. Ids 0 and 1 are what OnShowLocalVoice
    // tests.
    m_pButtonGroup->setExclusive(true);
    m_pButtonGroup->addButton(m_pUi->m_pDefaultRadioBtn, 0);
    m_pButtonGroup->addButton(m_pUi->m_pLocalRadioBtn, 1);

    connect(m_pButtonGroup, &QButtonGroup::idClicked, this, &CSystemSetting::OnShowLocalVoice);
    connect(m_pUi->m_pSaveBtn, &QPushButton::clicked, this, &CSystemSetting::OnSave);
    connect(m_pUi->m_pDSaveBtn, &QPushButton::clicked, this, &CSystemSetting::OnDefault);
    connect(m_pUi->m_pLocalVoiceBtn, &QPushButton::clicked, this, &CSystemSetting::OnGetLocalVoicepath);
    // These are connected to clicked, not toggled, so only clicks enable or disable the entries.
    // OnInitialization sets the enabled state itself.
    connect(m_pUi->m_pCheckBoxInHotcut, &QCheckBox::clicked, this, &CSystemSetting::OnIsInHotcutUsing);
    connect(m_pUi->m_pCheckBoxOutHotcut, &QCheckBox::clicked, this, &CSystemSetting::OnIsOutHotcutUsing);
    // SignalFilterChanged carries the new and the previous text, and the duplicate guard needs the
    // previous text to undo a change.
    connect(m_pUi->m_pInlineEdit, &CLineEditShortcut::SignalFilterChanged, this,
            &CSystemSetting::OnInHotcutTextChanged);
    connect(m_pUi->m_pOutlineEdit, &CLineEditShortcut::SignalFilterChanged, this,
            &CSystemSetting::OnOutHotcutTextChanged);
    connect(CUiSPMLoginManager::Instance(), &CUiSPMLoginManager::SignalUpdateAfterSwitchUser, this,
            &CSystemSetting::OnInitialization);

    // Runs after the connections so the radio click it makes reaches OnShowLocalVoice and sets the
    // sound file widgets' visibility.
    OnInitialization();
}

CSystemSetting::~CSystemSetting()
{
    delete m_pUi;
}

void CSystemSetting::OnUpdateAfterSwitchUser()
{
    OnInitialization();
}

void CSystemSetting::ResetPathCombo(bool video)
{
    // Leaves the combo with one item, the stored folder, so it also undoes an unsaved choice.
    // Directory mode makes its browser pick folders.
    CorvelGUIToolkit::CPathComboBox* combo = video ? m_pUi->m_pCmbVideoSavePath : m_pUi->m_pCmbPicSavePath;
    const std::string folder = video ? Settings()->GetVideoSavedPath() : Settings()->GetPictureSavedPath();
    combo->clear();
    combo->addItem(ToUnicode(folder), QVariant());
    combo->SetFileMode(QFileDialog::Directory);
}

void CSystemSetting::OnInitialization()
{
    tessel::CSystemConfig* settings = Settings();
    m_pUi->m_pCheckBoxAutoLogin->setChecked(settings->GetEnableAutoLogin());
    ResetPathCombo(true);
    ResetPathCombo(false);
    m_pUi->m_pLocalVoiceLE->setText(ToUnicode(settings->GetParkingLotAlarmSoundFile()));
    // Uses click() rather than setChecked so the button group emits idClicked and the sound file
    // widgets follow the stored choice.
    if (settings->GetUsingAudioEngine())
        m_pUi->m_pDefaultRadioBtn->click();
    else
        m_pUi->m_pLocalRadioBtn->click();
    // The stored screen division is used directly as the combo index.
    m_pUi->m_pShowSelect->setCurrentIndex(settings->GetScreenDivision());
    m_pUi->m_plablehighOff->SetInitOnorOff(true);
    m_pUi->m_plablehighOff->SetInitOnorOff(settings->GetEnableHighlight());

    const bool enter = settings->GetEnableEnterKey();
    const bool exit = settings->GetEnableExitKey();
    m_pUi->m_pCheckBoxInHotcut->setChecked(enter);
    m_pUi->m_pCheckBoxOutHotcut->setChecked(exit);
    m_pUi->m_pInlineEdit->setEnabled(enter);
    m_pUi->m_pOutlineEdit->setEnabled(exit);

    // The stored keys go on screen as they are: the duplicate guard judges
    // only the operator's changes (stored keys swapped against the screen
    // would otherwise both bounce back).
    m_bLoading = true;
    m_pUi->m_pInlineEdit->setText(ToUnicode(Keyboard()->GetKeyName(kEntranceOperation)));
    m_pUi->m_pOutlineEdit->setText(ToUnicode(Keyboard()->GetKeyName(kExitOperation)));
    // The flag is cleared before returning, so every later change by the operator is checked.
    m_bLoading = false;
}

void CSystemSetting::OnShowLocalVoice(int id)
{
    // Id 0, the audio engine, hides the sound file entry and its button. Id 1, a local file, shows
    // them.
    m_pUi->m_pLocalVoiceLE->setVisible(id != 0);
    m_pUi->m_pLocalVoiceBtn->setVisible(id != 0);
}

void CSystemSetting::OnIsInHotcutUsing(bool checked)
{
    m_pUi->m_pInlineEdit->setEnabled(checked);
}

void CSystemSetting::OnIsOutHotcutUsing(bool checked)
{
    m_pUi->m_pOutlineEdit->setEnabled(checked);
}

void CSystemSetting::OnInHotcutTextChanged(const QString& newText, const QString& oldText)
{
    // An entry never takes the key the other one shows; two empty entries
    // share no key.
    if (!m_bLoading && !newText.isEmpty() && newText == m_pUi->m_pOutlineEdit->text())
        m_pUi->m_pInlineEdit->setText(oldText);
}

void CSystemSetting::OnOutHotcutTextChanged(const QString& newText, const QString& oldText)
{
    if (!m_bLoading && !newText.isEmpty() && newText == m_pUi->m_pInlineEdit->text())
        m_pUi->m_pOutlineEdit->setText(oldText);
}

void CSystemSetting::OnGetLocalVoicepath()
{
    QFileDialog dialog(this, QStringLiteral("Please Select the Voice File"), CorvelGUIToolkit::GetTargetPath(),
                       QStringLiteral("Voice File(*.wav)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    CorvelGUIToolkit::ModalRecord shown;
    shown.dialogClass = QStringLiteral("QFileDialog");
    shown.windowTitle = dialog.windowTitle();
    // Exec gets the dialog's record, QDialog::Rejected as a default result, and a callback that
    // runs the dialog's modal loop. Any result other than Accepted, or no selected file, leaves
    // the entry unchanged.
    const int result = CorvelGUIToolkit::CModalScript::Exec(&dialog, shown, QDialog::Rejected,
                                                            [&dialog] { return dialog.QDialog::exec(); });
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // A file of exactly 10485760 bytes (10 × 1024 × 1024) is taken. One byte more shows the toast,
    // leaves the entry as it was and gives it focus.
    if (QFileInfo(path).size() <= kMaxVoiceFileBytes) {
        m_pUi->m_pLocalVoiceLE->setText(path);
        return;
    }
    Toast(tr("The voice file can't over than %1!").arg(QStringLiteral("10M")));
    m_pUi->m_pLocalVoiceLE->setFocus();
}

// A folder equal to the stored one is not written. A changed folder on a drive with enough space
// is stored at once, while refused folders are collected into one question. Each setter stands
// before && so it runs even when stored is already false.
bool CSystemSetting::SaveFolders()
{
    tessel::CSystemConfig* settings = Settings();
    const std::string storedVideo = settings->GetVideoSavedPath();
    const std::string storedPicture = settings->GetPictureSavedPath();
    const std::string video = FromUnicode(m_pUi->m_pCmbVideoSavePath->currentText());
    const std::string picture = FromUnicode(m_pUi->m_pCmbPicSavePath->currentText());

    bool stored = true;
    QString question;
    bool videoRefused = false;
    bool pictureRefused = false;
    if (video != storedVideo) {
        if (CSystemStatusMonitor::IsVideoDirSpaceEnough(video)) {
            stored = settings->SetVideoSavedPath(video) && stored;
        } else {
            videoRefused = true;
            question = tr("Video files directory space is not enough.") + QLatin1Char(' ');
        }
    }
    if (picture != storedPicture) {
        if (CSystemStatusMonitor::IsPictureDirSpaceEnough(picture)) {
            stored = settings->SetPictureSavedPath(picture) && stored;
        } else {
            pictureRefused = true;
            question += tr("Picture files directory space is not enough.") + QLatin1Char(' ');
        }
    }
    if (!videoRefused && !pictureRefused)
        return stored;

    question += tr("Do you still want to save the path(s)?");
    // A return of 1 is taken as yes and stores the refused folders anyway. A no puts the refused
    // combos back to the stored folder; an accepted folder stays stored, and declining does not
    // count as a failure.
    if (CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(tr("Information"), question, this) == 1) {
        if (videoRefused)
            stored = settings->SetVideoSavedPath(video) && stored;
        if (pictureRefused)
            stored = settings->SetPictureSavedPath(picture) && stored;
    } else {
        if (videoRefused)
            ResetPathCombo(true);
        if (pictureRefused)
            ResetPathCombo(false);
    }
    return stored;
}

// Looks up the key type named in the entry and the key type now bound to the operation; equal
// types write nothing. Otherwise the old key is bound to operation 0 and the new one to the
// operation, and -1 on either side skips that write. For example, with the entrance on type 24 and
// the entry naming type 25, the calls are SetKeyOperation(24, 0) and then SetKeyOperation(25, 29).
bool CSystemSetting::StoreShortcut(const QString& keyName, int operation)
{
    tessel::CKeyboardConfig* keyboard = Keyboard();
    const int newKey = keyboard->FindKeyType(FromUnicode(keyName));
    const int oldKey = keyboard->GetKeyType(operation);
    if (newKey == oldKey)
        return false;
    bool changed = false;
    if (oldKey != -1)
        changed = keyboard->SetKeyOperation(oldKey, 0);
    if (newKey != -1)
        changed = keyboard->SetKeyOperation(newKey, operation) || changed;
    return changed;
}

void CSystemSetting::OnSave()
{
    const struct {
        QCheckBox* check;
        CLineEditShortcut* edit;
    } entries[] = {{m_pUi->m_pCheckBoxInHotcut, m_pUi->m_pInlineEdit},
                   {m_pUi->m_pCheckBoxOutHotcut, m_pUi->m_pOutlineEdit}};
    for (const auto& entry : entries) {
        // An enabled entry left empty stops the save before anything is written and gets a
        // tooltip.
        if (entry.check->isChecked() && entry.edit->text().isEmpty()) {
            entry.edit->setFocus();
            CorvelGUIToolkit::CToolTip::ShowText(entry.edit->mapToGlobal(QPoint(0, 0)), tr("cannot be empty."));
            return;
        }
    }
    // Equal texts are checked only when both shortcuts are enabled. Both entries are non-empty by
    // this point.
    if (m_pUi->m_pCheckBoxInHotcut->isChecked() && m_pUi->m_pCheckBoxOutHotcut->isChecked() &&
        m_pUi->m_pInlineEdit->text() == m_pUi->m_pOutlineEdit->text()) {
        Toast(tr("The shortcuts can't be same!"));
        m_pUi->m_pCheckBoxOutHotcut->setFocus();
        return;
    }

    // Everything below is written even when a folder setter failed. ok only collects the failures
    // for the final toast.
    bool ok = SaveFolders();

    tessel::CSystemConfig* settings = Settings();
    settings->SetEnableAutoLogin(m_pUi->m_pCheckBoxAutoLogin->isChecked());
    settings->SetUsingAudioEngine(m_pUi->m_pDefaultRadioBtn->isChecked());
    // The flag is read back after it is set, so the sound file is stored only when the local file
    // is chosen.
    if (!settings->GetUsingAudioEngine())
        ok = settings->SetParkingLotAlarmSoundFile(FromUnicode(m_pUi->m_pLocalVoiceLE->text())) && ok;
    settings->SetEnableEnterKey(m_pUi->m_pCheckBoxInHotcut->isChecked());
    settings->SetEnableExitKey(m_pUi->m_pCheckBoxOutHotcut->isChecked());
    settings->SetScreenDivision(m_pUi->m_pShowSelect->currentIndex());
    settings->SetEnableHighlight(m_pUi->m_plablehighOff->GetOnorOff());
    // Save stands before && so it runs whatever ok already holds. The same order keeps every later
    // write running.
    ok = settings->Save() && ok;

    // A released key is stored too, so it stays released after a restart.
    bool keysChanged = StoreShortcut(m_pUi->m_pInlineEdit->text(), kEntranceOperation);
    keysChanged = StoreShortcut(m_pUi->m_pOutlineEdit->text(), kExitOperation) || keysChanged;
    // The key table is saved only when one of the two bindings changed.
    if (keysChanged)
        ok = Keyboard()->Save() && ok;

    Toast(ok ? tr("Save successful.") : tr("Save failed."));
}

void CSystemSetting::OnDefault()
{
    // Any answer other than 1 cancels without a change.
    if (CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(
            tr("Information"), tr("Do you want to recover default system settings?"), this) != 1)
        return;
    bool ok = Settings()->ResetToDefaults();
    // The keyboard reset runs even if the settings reset failed. The form is then reloaded from
    // the reset values.
    ok = Keyboard()->ResetToDefaults() && ok;
    OnInitialization();
    Toast(ok ? tr("Save successful.") : tr("Save failed."));
}

void CSystemSetting::Toast(const QString& text)
{
    // The tab's notices show at the screen's bottom right, tied to this widget.
    CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(text, this, false);
}

} // namespace ParkingLot

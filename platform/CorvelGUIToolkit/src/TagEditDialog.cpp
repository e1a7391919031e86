/*
 * A dialog for adding or editing a tag, showing its time as fixed text and its name in a
 * length-bounded field. The confirm button is enabled only while the trimmed name is non-empty.
 * Confirming emits SignalSaveInput with the time and the trimmed name, then accepts. GetFileSize
 * formats a byte count in a named unit, or in the largest unit that keeps the value at or above 1.
 */
#include <CorvelGUIToolkit/TagEditDialog.h>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace CorvelGUIToolkit {
namespace {

// Tag names are stored by the recorder with a bounded length.
constexpr int kTagNameMaxLength = 64;

} // namespace

// Without a flag the dialog opens in add mode.
CTagEditDialog::CTagEditDialog(QWidget* parent) : CTagEditDialog(false, parent) {}

CTagEditDialog::CTagEditDialog(bool editing, QWidget* parent) : CBaseDialogWithBottom(parent)
{
    setObjectName(QStringLiteral("CTagEditDialog"));
    SetTitle(editing ? tr("Edit Tag") : tr("Add Tag"));
    auto* form = new QFormLayout(GetSetUpUiWidget());
    form->setContentsMargins(20, 16, 20, 8);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    m_pTimeLabel = new QLabel(GetSetUpUiWidget());
    m_pTimeLabel->setObjectName(QStringLiteral("m_pTimeLabel"));
    // Plain text, so a time string is never read as rich text.
    m_pTimeLabel->setTextFormat(Qt::PlainText);
    m_pNameEdit = new QLineEdit(GetSetUpUiWidget());
    m_pNameEdit->setObjectName(QStringLiteral("m_pNameEdit"));
    m_pNameEdit->setMaxLength(kTagNameMaxLength);
    m_pNameEdit->setMinimumWidth(220);
    form->addRow(tr("Time"), m_pTimeLabel);
    form->addRow(tr("Tag Name"), m_pNameEdit);
    ReConnect(GetConfirmBtn(), this, &CTagEditDialog::OnConfirm);
    connect(m_pNameEdit, &QLineEdit::textChanged, this, &CTagEditDialog::OnTextChanged);
    // Run once by hand so the confirm button starts disabled; a later SetInputText fires
    // textChanged and updates it.
    OnTextChanged(QString());
}

CTagEditDialog::~CTagEditDialog() = default;

void CTagEditDialog::SetTagTime(const QString& time)
{
    m_pTimeLabel->setText(time);
}

QString CTagEditDialog::GetTagTime() const
{
    return m_pTimeLabel->text();
}

void CTagEditDialog::SetInputText(const QString& text)
{
    m_pNameEdit->setText(text);
}

QString CTagEditDialog::GetInputText() const
{
    return m_pNameEdit->text();
}

void CTagEditDialog::OnConfirm()
{
    // The name is trimmed again here, and the trimmed form is what is emitted.
    const QString name = m_pNameEdit->text().trimmed();
    if (name.isEmpty())
        return;
    emit SignalSaveInput(m_pTimeLabel->text(), name);
    accept();
}

void CTagEditDialog::OnTextChanged(const QString& text)
{
    GetConfirmBtn()->setEnabled(!text.trimmed().isEmpty());
}

// Example: 1536 with an unknown unit and precision 1 climbs to KB and gives "1.5 KB"; with "MB"
// and precision 2 it gives "0.00 MB".
QString GetFileSize(quint64 size, const QString& unit, int precision)
{
    static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    constexpr int kUnitCount = 5;
    int index = -1;
    for (int i = 0; i < kUnitCount; ++i) {
        if (unit.compare(QLatin1String(kUnits[i]), Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0) {
        index = 0;
        double value = static_cast<double>(size);
        // Stops at TB, so 1024 TB and more stay in TB.
        while (value >= 1024.0 && index < kUnitCount - 1) {
            value /= 1024.0;
            ++index;
        }
    }
    double value = static_cast<double>(size);
    for (int i = 0; i < index; ++i)
        value /= 1024.0;
    // Bytes are printed as the whole integer, and the precision is ignored.
    if (index == 0)
        return QStringLiteral("%1 B").arg(size);
    // A negative precision counts as 0.
    return QStringLiteral("%1 %2").arg(value, 0, 'f', std::max(0, precision)).arg(QLatin1String(kUnits[index]));
}

} // namespace CorvelGUIToolkit

/*
 * Builds the server panel of the log-in dialogs: an editable address box backed by a model of
 * remembered servers, a port field and a hidden name field. Choosing a row in the box fills the
 * three fields from that row's roles. CheckInput then vets what the operator typed, showing a tool
 * tip at the first bad field, and GetSPMInfo copies the trimmed texts into a SPMAddressStruct.
 * With no remembered server, the list holds one entry for the local address.
 */
#include "ui/UserManage/SPMInfoWidget.h"

#include "logical/SPM/SPMInfoStruct.h"
#include "logical/SPM/SPMManager.h"
#include "ui/UserManage/ImproveComboBox.h"
#include "ui/UserManage/LocalManager.h"
#include "ui/UserManage/LoggedSPMModel.h"
#include "ui/UserManage/LoginRoles.h"
#include "ui/UserManage/SPMAddressStruct.h"

#include <CorvelGUIToolkit/IntValidator.h>
#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/LineEdit.h>
#include <CorvelGUIToolkit/NetAddress.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <Plinth/ADDomain.h>

#include <QCompleter>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace ParkingLot {

namespace {

// The context matches the object name set in SetupForm, so strings come from that form's
// translations.
QString SPMInfoText(const char* text)
{
    return QCoreApplication::translate("SPMInfoWidgetUI", text);
}

constexpr std::uint16_t kDefaultPort = 80;

} // namespace

CSPMInfoWidget::CSPMInfoWidget(QWidget* parent) : QWidget(parent)
{
    SetupForm();
    // The name field is hidden but still receives the chosen row's name, and GetSPMInfo still
    // reads it.
    m_pNameEdit->hide();
    m_pNameLabel->hide();
    m_pAddressLabel->hide();
    // The port keeps its caption: a remembered port hides the placeholder.
    m_pNameEdit->setPlaceholderText(tr("Server Name"));
    if (m_pComboAddress->lineEdit())
        m_pComboAddress->lineEdit()->setPlaceholderText(tr("Server Address"));
    m_pPortEdit->setPlaceholderText(tr("Server Port"));
    m_pNameEdit->setValidator(new CorvelGUIToolkit::CRegExpValidator(CorvelGUIToolkit::CRegExpValidator::NameKind, this));
    m_pComboAddress->setValidator(
        new CorvelGUIToolkit::CRegExpValidator(CorvelGUIToolkit::CRegExpValidator::AddressKind, this));
    // Typed ports are limited to whole numbers from 1 to 65535.
    m_pPortEdit->setValidator(new CorvelGUIToolkit::CIntValidator(1, 65535, this));
    auto* completer = new QCompleter(this);
    // The completer matches the "address:port" string that the model sets under CompletionRole for
    // each row.
    completer->setCompletionRole(CorvelGUIToolkit::CompletionRole);
    m_pComboAddress->setCompleter(completer);

    std::vector<SPMInfoStruct> servers;
    CSPMManager::Instance().GetLoggedSPMInfos(servers);
    // With nothing remembered, one entry for the local IP on port 80 is offered; its id is -1 cast
    // to unsigned, the largest unsigned value.
    if (servers.empty()) {
        SPMInfoStruct local;
        local.id = static_cast<unsigned>(-1);
        local.name = "All";
        local.address = CorvelGUIToolkit::ConvertFromUnicode(CLocalManager::Instance()->GetLocalIP());
        local.port = kDefaultPort;
        servers.push_back(local);
    }
    m_pModel = new CLoggedSPMModel(this);
    m_pModel->SetLoggedSPMs(servers);
    // The same model feeds both the drop-down and the completer.
    m_pComboAddress->setModel(m_pModel);
    completer->setModel(m_pModel);
    // The fields are filled from row 0 before the signal is connected, so this first fill does not
    // come through the signal.
    OnSPMChanged(0);
    connect(m_pComboAddress, &CImproveComboBox::SignalIndexChanged, this, &CSPMInfoWidget::OnSPMChanged);
}

CSPMInfoWidget::~CSPMInfoWidget() = default;

void CSPMInfoWidget::SetupForm()
{
    setObjectName(QStringLiteral("SPMInfoWidgetUI"));
    resize(282, 393);
    setWindowTitle(SPMInfoText("Form"));
    // The grid places the title in row 0, name in row 1, address in row 2 and port in row 3, with
    // an expanding spacer in row 4 that pushes the rest up.
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(20);
    // Margins are 20 px on the left and 40 px on top, with none on the right or bottom.
    grid->setContentsMargins(20, 40, 0, 0);

    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("label"));
    QFont bold = m_pTitle->font();
    bold.setPointSize(11);
    bold.setBold(true);
    m_pTitle->setFont(bold);
    m_pTitle->setText(SPMInfoText("Server Address"));
    grid->addWidget(m_pTitle, 0, 0);

    auto* nameLayout = new QVBoxLayout;
    nameLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    nameLayout->setSpacing(8);
    m_pNameLabel = new QLabel(SPMInfoText("Name:"), this);
    m_pNameLabel->setObjectName(QStringLiteral("label_2"));
    m_pNameLabel->setFixedSize(60, 30);
    m_pNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_pNameEdit = new CorvelGUIToolkit::CLineEdit(this);
    m_pNameEdit->setObjectName(QStringLiteral("pNameEdit"));
    m_pNameEdit->setMinimumSize(200, 30);
    nameLayout->addWidget(m_pNameLabel);
    nameLayout->addWidget(m_pNameEdit);
    grid->addLayout(nameLayout, 1, 0);

    auto* addressLayout = new QVBoxLayout;
    addressLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pAddressLabel = new QLabel(SPMInfoText("Address:"), this);
    m_pAddressLabel->setObjectName(QStringLiteral("label_3"));
    m_pAddressLabel->setFixedSize(60, 30);
    m_pComboAddress = new CImproveComboBox(this);
    m_pComboAddress->setObjectName(QStringLiteral("pComboAddress"));
    m_pComboAddress->setFixedSize(180, 24);
    m_pComboAddress->setEditable(true);
    // With NoInsert, pressing Enter on a typed address does not add a row to the remembered-server
    // model.
    m_pComboAddress->setInsertPolicy(QComboBox::NoInsert);
    addressLayout->addWidget(m_pAddressLabel);
    addressLayout->addWidget(m_pComboAddress);
    grid->addLayout(addressLayout, 2, 0);

    auto* portLayout = new QVBoxLayout;
    portLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    portLayout->setSpacing(8);
    m_pPortLabel = new QLabel(SPMInfoText("Port:"), this);
    m_pPortLabel->setObjectName(QStringLiteral("label_4"));
    m_pPortLabel->setFixedSize(60, 30);
    m_pPortEdit = new CorvelGUIToolkit::CLineEdit(this);
    m_pPortEdit->setObjectName(QStringLiteral("pPortEdit"));
    m_pPortEdit->setMinimumSize(200, 24);
    portLayout->addWidget(m_pPortLabel);
    portLayout->addWidget(m_pPortEdit);
    grid->addLayout(portLayout, 3, 0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);

    // Tab moves from name to address to port; since the name field is hidden, Qt skips it and
    // focus goes from address to port.
    setTabOrder(m_pNameEdit, m_pComboAddress);
    setTabOrder(m_pComboAddress, m_pPortEdit);
}

void CSPMInfoWidget::OnSPMChanged(int index)
{
    // An index with no row gives an invalid model index whose roles read as empty, so the fields
    // clear and the port falls back to 80.
    const QModelIndex item = m_pModel->index(index, 0);
    const QString name = item.data(RoleSPMName).toString().trimmed();
    const QString address = item.data(RoleSPMAddress).toString().trimmed();
    int port = item.data(RoleSPMPort).toInt();
    // A row without a port reads as 0, so a remembered "srv1" with no port shows 80.
    if (port == 0)
        port = kDefaultPort;
    m_pNameEdit->setText(name);
    m_pComboAddress->setEditText(address);
    m_pPortEdit->setText(QString::number(port));
}

void CSPMInfoWidget::ShowTip(QWidget* field, const QString& text)
{
    // Focus is set first so the operator lands on the field the tip points at; the tip appears at
    // the field's top-left corner in screen coordinates.
    field->setFocus();
    CorvelGUIToolkit::CToolTip::ShowText(field->mapToGlobal(QPoint(0, 0)), text, field);
}

bool CSPMInfoWidget::CheckInput()
{
    // The checks run in order and stop at the first failure, so only one tip shows at a time.
    const QString address = m_pComboAddress->currentText().trimmed();
    if (address.isEmpty()) {
        ShowTip(m_pComboAddress, tr("Server Address") + QLatin1Char(' ') + tr("cannot be empty."));
        return false;
    }
    std::string resolved;
    // The address passes only when ParseIp4 accepts it and the domain resolution call succeeds;
    // the resolved text is not used further.
    if (!CorvelGUIToolkit::ParseIp4(address)
        || !Plinth::ADDomain::DomainNnameResolution(resolved, CorvelGUIToolkit::ConvertFromUnicode(address))) {
        ShowTip(m_pComboAddress, tr("Invalid IP address or domain name."));
        return false;
    }
    if (m_pPortEdit->text().trimmed().isEmpty()) {
        ShowTip(m_pPortEdit, tr("Server Port") + QLatin1Char(' ') + tr("cannot be empty."));
        return false;
    }
    return true;
}

bool CSPMInfoWidget::GetSPMInfo(SPMAddressStruct& info) const
{
    const QString name = m_pNameEdit->text().trimmed();
    const QString address = m_pComboAddress->currentText().trimmed();
    const QString port = m_pPortEdit->text().trimmed();
    info.strName = CorvelGUIToolkit::ConvertFromUnicode(name);
    info.strAddress = CorvelGUIToolkit::ConvertFromUnicode(address);
    // toUInt gives 0 for text that is not a number, and the cast keeps only the low 16 bits.
    info.nPort = static_cast<std::uint16_t>(port.toUInt());
    // info is filled before this result is known, so it holds the trimmed texts even when false
    // comes back.
    return !address.isEmpty() && !port.isEmpty();
}

} // namespace ParkingLot

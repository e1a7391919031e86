/*
 * Runs the condition panel of the log search page. It fills the log-kind, type and user boxes,
 * sets the default time span, checks the span, and turns the choices into a
 * ParkingLotLogSearchParamStruct for the page. Choosing a kind rebuilds the type box from
 * LogDataConverter (codes up to 121) plus the panel's own list of higher codes, then announces the
 * kind. The log-kind connection is kept in m_logTypeConnection so OnLogTypeChanged can drop it
 * while it selects the entry itself. Resizing gives all five inputs one computed width.
 */
#include "ui/ParkingLot/LogSearch/LogSearchConditionWidget.h"

#include "ui_LogSearchConditionWidget.h"

#include "controller/Public/InformationMgr.h"
#include "logical/User/UserManager.h"
#include "logical/log/ParkingLotLogSearchParamStruct.h"
#include "ui/ParkingLot/LogSearch/LogDataConverter.h"
#include "ui/ParkingLot/LogSearch/LogSearchRules.h"

#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>
#include <QSignalBlocker>


namespace ParkingLot {

namespace {

// The operation codes up to this come from the converter's table.
constexpr int kLastLowOperationCode = 121;

// Same shape as the converter's private struct. Its texts are translated by tr() under this
// class's context, which is why QT_TRANSLATE_NOOP names that context.
struct CodeText {
    int code;
    const char* text;
};

// The higher operation codes, offered with the panel's own texts.
constexpr CodeText kHighOperationTypes[] = {
    {300, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Save Record Plan")},
    {301, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Remove Record Plan")},
    {302, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Save Picture Schedule")},
    {401, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Modify Ftp Config")},
    {600, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Add BI Timing Send Template")},
    {601, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Modify BI Timing Send Template")},
    {602, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Remove BI Timing Send Template")},
    {1001, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Enabled Camera")},
    {1002, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Disabled Camera")},
    {2203, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Save Display Settings of Vehicle Information")},
    {2204,
     QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Save Information Settings of No Exit Record Vehicle")},
    {2300, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Edit License Plate Number")},
    {80010, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Enable Parking Lot Alarm")},
    {80011, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Disable Parking Lot Alarm")},
    {80012, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Enable Basic Alarm")},
    {80013, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Disable Basic Alarm")},
    {80018, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Add Parking Lot Alarm")},
    {80019, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Edit Parking Lot Alarm")},
    {80020, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Delete Parking Lot Alarm")},
    {80021, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Add Basic Alarm")},
    {80022, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Edit Basic Alarm")},
    {80023, QT_TRANSLATE_NOOP("ParkingLot::CLogSearchConditionWidget", "Delete Basic Alarm")},
};

// The system types the search offers (10004 and 10005 only show in results).
constexpr int kOfferedSystemTypes[] = {10000, 10001, 10002, 10003};

// A caption wider than its label's greatest width shows elided, whole in
// the tool tip.
void ShowCaption(QLabel* label, const QString& caption)
{
    const QMargins edges = label->contentsMargins();
    // room is the text area inside the label. Example: maximumWidth 100, contents margins 4 and 4,
    // and margin 2 give 100 - 8 - 4 = 88 pixels, so a caption 120 pixels wide is cut to 88 with an
    // ellipsis.
    const int room = label->maximumWidth() - edges.left() - edges.right() - 2 * label->margin();
    const QFontMetrics metrics = label->fontMetrics();
    const bool fits = metrics.horizontalAdvance(caption) <= room;
    label->setText(fits ? caption : metrics.elidedText(caption, Qt::ElideRight, room));
    // The tool tip is cleared when the caption fits, so a short caption does not keep a longer
    // one's tip.
    label->setToolTip(fits ? QString() : caption);
}

} // namespace

CLogSearchConditionWidget::CLogSearchConditionWidget(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::LogSearchConditionWidget)
{
    m_pUi->setupUi(this);
    // These four captions are set once from the form; the type caption in label is redone on each
    // kind change.
    for (QLabel* label : {m_pUi->label_3, m_pUi->label_5, m_pUi->label_2, m_pUi->label_4})
        ShowCaption(label, label->text());
    // Registers the category by name so SignalLogTypeChanged can carry it through queued
    // connections.
    qRegisterMetaType<tessel::Log::LogCategory>("tessel::Log::LogCategory");
    setAttribute(Qt::WA_StyledBackground, true);
    m_pUi->m_pCmbUser->setEditable(false);
    // The handle is kept so OnLogTypeChanged can disconnect and reconnect exactly this connection.
    m_logTypeConnection = connect(m_pUi->m_pCmbLogType, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                  &CLogSearchConditionWidget::OnLogTypeChanged);
    // Runs after the log-kind connection exists and before the buttons are connected. Its direct
    // OnLogTypeChanged(0) emits SignalLogTypeChanged while no outside receiver can be connected
    // yet.
    ResetSearchConditions();
    connect(m_pUi->m_pBtnSearch, &QPushButton::clicked, this, &CLogSearchConditionWidget::SignalSearchClicked);
    connect(m_pUi->m_pBtnReset, &QPushButton::clicked, this, &CLogSearchConditionWidget::OnResetSearchConditions);
}

CLogSearchConditionWidget::~CLogSearchConditionWidget()
{
    delete m_pUi;
}

void CLogSearchConditionWidget::OnResetSearchConditions()
{
    ResetSearchConditions();
}

void CLogSearchConditionWidget::ResetSearchConditions()
{
    {
        // Blocks the box's signals so clear() and the first addItem(), which both change the
        // current index, do not reach OnLogTypeChanged with a half-filled list. The explicit call
        // at the end does that once.
        const QSignalBlocker blocker(m_pUi->m_pCmbLogType);
        m_pUi->m_pCmbLogType->clear();
        m_pUi->m_pCmbLogType->addItem(LogDataConverter::GetLogTypeText(tessel::Log::OperationLog),
                                      static_cast<int>(tessel::Log::OperationLog));
        m_pUi->m_pCmbLogType->addItem(LogDataConverter::GetLogTypeText(tessel::Log::SystemLog),
                                      static_cast<int>(tessel::Log::SystemLog));
    }
    const QDate today = QDate::currentDate();
    // The default span runs from 00:00:00 to 23:59:59 of today in local time, well inside the
    // one-month limit.
    m_pUi->m_pStartLogTime->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    m_pUi->m_pEndLogTime->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    m_pUi->m_pCmbUser->Reset();
    OnLogTypeChanged(0);
}

void CLogSearchConditionWidget::OnLogTypeChanged(int index)
{
    QComboBox* kinds = m_pUi->m_pCmbLogType;
    // An index with no item gives an invalid QVariant and category 0, which matches neither kind.
    // The caption is then cleared and the type list is left as it was.
    const int category = kinds->itemData(index).toInt();
    // Selecting the entry here must not come back into this slot.
    disconnect(m_logTypeConnection);
    // Matters for direct calls, so the box shows the kind being applied; when called from the
    // signal, the entry is already current.
    kinds->setCurrentIndex(index);
    m_logTypeConnection = connect(kinds, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                  &CLogSearchConditionWidget::OnLogTypeChanged);

    // The type list matches the kind before anyone hears of it: a search
    // started on the signal reads the rebuilt list ("All"), not the old
    // kind's type.
    QString caption;
    if (category == tessel::Log::OperationLog) {
        caption = tr("Operation Type") + QLatin1Char(':');
        FillOperationTypes();
    } else if (category == tessel::Log::SystemLog) {
        caption = tr("System Type") + QLatin1Char(':');
        FillSystemTypes();
    }
    // The user caption and box are shown for both kinds.
    m_pUi->label_5->show();
    m_pUi->m_pCmbUser->show();
    ShowCaption(m_pUi->label, caption);
    // Emitted after the type list is rebuilt, also when the kind did not change.
    emit SignalLogTypeChanged(static_cast<tessel::Log::LogCategory>(category));
}

void CLogSearchConditionWidget::FillOperationTypes()
{
    QComboBox* types = m_pUi->m_pOpeType;
    types->clear();
    // -1 stands for every type and reaches the search as minorType -1.
    types->addItem(tr("All"), -1);
    // Probes every code from 0 to 121 and keeps those the converter names, in ascending order;
    // codes without a text are skipped.
    for (int code = 0; code <= kLastLowOperationCode; ++code) {
        const QString text = LogDataConverter::GetOperationTypeText(code);
        if (!text.isEmpty())
            types->addItem(text, code);
    }
    // Higher codes follow in table order with the panel's own translations, not the converter's.
    for (const CodeText& type : kHighOperationTypes)
        types->addItem(tr(type.text), type.code);
}

void CLogSearchConditionWidget::FillSystemTypes()
{
    QComboBox* types = m_pUi->m_pOpeType;
    types->clear();
    types->addItem(tr("All"), -1);
    // No empty check here: the four offered codes all have texts in the converter's system table.
    for (int code : kOfferedSystemTypes)
        types->addItem(LogDataConverter::GetSystemTypeText(code), code);
}

int CLogSearchConditionWidget::GetLogCategory() const
{
    // The item data is the tessel::Log category stored in ResetSearchConditions; with no current
    // item it reads 0.
    return m_pUi->m_pCmbLogType->currentData().toInt();
}

bool CLogSearchConditionWidget::GetSearchCondition(ParkingLotLogSearchParamStruct& param)
{
    const QDateTime start = m_pUi->m_pStartLogTime->dateTime();
    const QDateTime end = m_pUi->m_pEndLogTime->dateTime();
    // A wrong span shows a notice and returns false before param is touched.
    switch (LogSearchRules::CheckTimeRange(start, end)) {
    case LogSearchRules::TimeRange::StartAfterEnd:
        ShowNotice(tr("The start time should be earlier than the end time."));
        return false;
    case LogSearchRules::TimeRange::LongerThanAMonth:
        ShowNotice(tr("Search for logs within Max. one month!"));
        return false;
    case LogSearchRules::TimeRange::Ok: break;
    }
    param.startTime = LogSearchRules::ToSearchSeconds(start);
    param.endTime = LogSearchRules::ToSearchSeconds(end);
    // param already holds these fields when a user check below returns false.
    param.logKind = GetLogCategory();
    param.minorType = m_pUi->m_pOpeType->currentData().toInt();

    const QComboBox* users = m_pUi->m_pCmbUser;
    // Without a selected user entry the search stops with no notice.
    if (users->currentIndex() < 0)
        return false;
    // -1 is the "All" entry. It becomes the id of every user the user manager lists, rather than
    // an empty list; a failed list read returns false.
    if (users->currentData().toInt() == -1) {
        std::vector<tessel::UserStruct> list;
        if (!CUserManager::Instance().GetUserList(list))
            return false;
        for (const tessel::UserStruct& user : list)
            param.userIds.push_back(user.id);
    } else {
        // Read as unsigned, as UserEntry::id is, then stored as int.
        param.userIds.push_back(static_cast<int>(users->currentData().toUInt()));
    }
    return true;
}

void CLogSearchConditionWidget::resizeEvent(QResizeEvent* event)
{
    // Example: a 1000-pixel panel, a 100-pixel search button and an 80-pixel type label give (1000
    // - 100 - 240 - 60) / 3 = 200 pixels for each input.
    const int width =
        LogSearchRules::InputWidth(event->size().width(), m_pUi->m_pBtnSearch->width(), m_pUi->label->width());
    for (QWidget* input : {static_cast<QWidget*>(m_pUi->m_pCmbLogType), static_cast<QWidget*>(m_pUi->m_pOpeType),
                           static_cast<QWidget*>(m_pUi->m_pCmbUser), static_cast<QWidget*>(m_pUi->m_pStartLogTime),
                           static_cast<QWidget*>(m_pUi->m_pEndLogTime)})
        input->setFixedWidth(width);
    QWidget::resizeEvent(event);
}

void CLogSearchConditionWidget::ShowNotice(const QString& text)
{
    CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(text, this, false);
}

} // namespace ParkingLot

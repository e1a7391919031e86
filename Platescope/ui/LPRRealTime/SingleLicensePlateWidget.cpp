/*
 * Builds and restyles one tile of the real-time plate list. The constructor fills the plate and
 * time texts from the record and applies the not-selected look, or gives a placeholder the empty
 * card. SetSelected, SetLatest and UpdateStyle pick one of six looks from kLooks, by newest flag
 * and style state, and Repolish makes the skin's rules follow the new object name. The whole texts
 * are kept in members so every restyle can cut them again to the labels' width. The tile filters
 * its own mouse events: a press selects a tile that holds data, and a double click emits
 * SignalPlateClicked.
 */
#include "Platescope/ui/LPRRealTime/SingleLicensePlateWidget.h"

#include "ui_SingleLicensePlateUI.h"

#include <CorvelGUIToolkit/ElidedText.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/TimeUtil.h>

#include <QCoreApplication>
#include <QEvent>
#include <QStyle>

namespace Platescope {
namespace {

// One look: the object name the skin's rules match, and the style sheets for the plate label and
// the time label.
struct TileLook {
    const char* objectName;
    const char* plateSheet;
    const char* timeSheet;
};

// By newest (0 no, 1 yes) and style state.
const TileLook kLooks[2][3] = {
    {
        {"m_pSingleLicensePlateWidget_NotSelected", "color: #b3b3b3; height: 20px; font: 17px;", "color: #888888"},
        {"m_pSingleLicensePlateWidget_Selected", "color: #FFFFFF;height: 20px;font: 17px;", "color: #888888"},
        {"m_pSingleLicensePlateWidget_SelectedAndNoFocused", "color: #b3b3b3; height: 20px; font: 17px;",
         "color: #888888"},
    },
    {
        {"m_pSingleLicensePlateWidget_NotSelected", "color: #0ddaff; height: 20px; font: 17px;", "color: #4a9bad"},
        {"m_pSingleLicensePlateWidget_Selected", "color: #FFFFFF;height: 20px;font: 17px;", "color: #888888"},
        {"m_pSingleLicensePlateWidget_SelectedAndNoFocused", "color: #0ddaff; height: 20px; font: 17px;",
         "color: #4a9bad"},
    },
};

} // namespace

CSingleLicensePlateWidget::CSingleLicensePlateWidget(const LPRRealTimeData& record, QWidget* parent)
    : QFrame(parent), m_pUi(std::make_unique<Ui::SingleLicensePlate>()), m_record(record)
{
    m_pUi->setupUi(this);
    // The tile is fixed at kWidth by kHeight, 150 by 48.
    setFixedSize(kWidth, kHeight);

    // A placeholder gets only the card background: no texts and no style state, so its object name
    // stays as setupUi left it.
    if (HasLPRData()) {
        SetPlateText(CorvelGUIToolkit::ConvertToUnicode(m_record.lprData.plateNumber));
        SetTimeText(CorvelGUIToolkit::ConvertToUnicode(
            Plinth::TimeUtil::TimeT2StrDatetime(m_record.lprData.captureTime)));
        // m_bNewest is still false here, so this takes row 0 of kLooks.
        UpdateStyle(kNotSelected);
    } else {
        setStyleSheet(QStringLiteral(
            "QFrame#SingleLicensePlate{border-image: url(:/Tessel/MainView/Images/Platescope/bg_lpr_nor.png);}"));
    }

    // The highlight strip stays hidden until AddHighLight gives it a mark.
    m_pUi->toolButton->hide();
    m_pUi->m_pHighLightWidget->hide();
    // The spacer under the strip is 10 high with no marks; AddHighLight sets it to 4 when the
    // strip is shown.
    m_pUi->verticalSpacerBelowHighLight->changeSize(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The layout is invalidated so it is laid out again with the changed spacer height.
    m_pUi->verticalLayout->invalidate();

    // The tile watches its own events, so eventFilter sees its presses and double clicks.
    installEventFilter(this);
    // Repolished at once so the placeholder sheet or the chosen look applies before the first
    // paint.
    Repolish();
}

CSingleLicensePlateWidget::~CSingleLicensePlateWidget() = default;

void CSingleLicensePlateWidget::SetPlateText(const QString& text)
{
    // Whole in the tool tip only when the label's width cuts it.
    m_strPlateText = text;
    CorvelGUIToolkit::SetElidedText(m_pUi->m_pLblPlate, text);
}

void CSingleLicensePlateWidget::SetTimeText(const QString& text)
{
    m_strTimeText = text;
    CorvelGUIToolkit::SetElidedText(m_pUi->m_pLblBottomTime, text);
}

void CSingleLicensePlateWidget::SetPicUrl(const std::string& url)
{
    m_record.pictureURL = url;
    Q_EMIT SignalPlateSet(url);
}

void CSingleLicensePlateWidget::GetLPRData(LPRRealTimeData& out) const
{
    // The whole record is copied out, including any picture address set by SetPicUrl.
    out = m_record;
}

QString CSingleLicensePlateWidget::GetPlateID() const
{
    return CorvelGUIToolkit::ConvertToUnicode(m_record.lprData.recordID);
}

tessel::ID CSingleLicensePlateWidget::GetCameraID() const
{
    return static_cast<tessel::ID>(m_record.lprData.cameraID);
}

bool CSingleLicensePlateWidget::HasLPRData() const
{
    const LPRDataStruct& data = m_record.lprData;
    // A tile is a placeholder only when all three fields hold their defaults. For example,
    // captureTime -1, an empty recordID and cameraID 5 still count as data.
    return !(data.captureTime == -1 && data.recordID.empty() && data.cameraID == -1);
}

void CSingleLicensePlateWidget::SetSelected(bool selected)
{
    // The flag is stored first; the signal below goes out before the focus is taken and the look
    // is set.
    m_bSelected = selected;
    if (!selected) {
        UpdateStyle(kNotSelected);
        return;
    }
    Q_EMIT SignalPlateSelected();
    setFocus(Qt::MouseFocusReason);
    // setFocus may not give the focus, so hasFocus() decides between kSelected and
    // kSelectedNoFocus.
    UpdateStyle(hasFocus() ? kSelected : kSelectedNoFocus);
}

void CSingleLicensePlateWidget::SetLatest(bool newest)
{
    m_bNewest = newest;
    // A selected tile gets kSelected here, even when it had the unfocused look before.
    UpdateStyle(m_bSelected ? kSelected : kNotSelected);
}

void CSingleLicensePlateWidget::UpdateStyle(int state)
{
    // Any other value is ignored and leaves the current look as it is.
    if (state < kNotSelected || state > kSelectedNoFocus)
        return;
    // For example, a newest tile in state kSelectedNoFocus (2) uses kLooks[1][2].
    const TileLook& look = kLooks[m_bNewest ? 1 : 0][state];
    setObjectName(QLatin1String(look.objectName));
    m_pUi->m_pLblPlate->setStyleSheet(QLatin1String(look.plateSheet));
    m_pUi->m_pLblBottomTime->setStyleSheet(QLatin1String(look.timeSheet));
    // The fonts may have changed with the sheets: cut the texts anew.
    if (!m_strPlateText.isEmpty())
        CorvelGUIToolkit::SetElidedText(m_pUi->m_pLblPlate, m_strPlateText);
    if (!m_strTimeText.isEmpty())
        CorvelGUIToolkit::SetElidedText(m_pUi->m_pLblBottomTime, m_strTimeText);
    Repolish();
}

void CSingleLicensePlateWidget::AddHighLight(const QString& first, const QString& second)
{
    if (first.isEmpty() && second.isEmpty())
        return;
    // Each call adds another mark to the strip.
    m_pUi->m_pHighLightWidget->AddHighLightWidget(first, second);
    // The spacer shrinks from 10 to 4 once a mark is shown.
    m_pUi->verticalSpacerBelowHighLight->changeSize(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_pUi->verticalLayout->invalidate();
    m_pUi->m_pHighLightWidget->show();
}

void CSingleLicensePlateWidget::OnPlateClicked()
{
    Q_EMIT SignalPlateClicked();
}

bool CSingleLicensePlateWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Only the tile's own events are handled; all others go straight to the base filter.
    if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The press goes on to the list's table as well.
            if (HasLPRData())
                SetSelected(true);
            break;
        case QEvent::MouseButtonDblClick:
            // The double click returns true, so it is consumed and neither the base filter nor the
            // tile sees it.
            OnPlateClicked();
            return true;
        default:
            break;
        }
    }
    // A press is not consumed: after selecting, it goes on through the base filter.
    return QFrame::eventFilter(watched, event);
}

void CSingleLicensePlateWidget::Repolish()
{
    // The skin's rules follow the object name only after a new polish.
    style()->unpolish(this);
    style()->polish(this);
    // The frame's width comes from the rule of the new name as well.
    QEvent styleChange(QEvent::StyleChange);
    // The StyleChange is sent synchronously, so the frame takes its new metrics before update()
    // schedules the repaint.
    QCoreApplication::sendEvent(this, &styleChange);
    update();
}

} // namespace Platescope

// A record search row from any record: kind, direction, pass and stay times,
// charge text, codes, plate and gateway come from the input. The row's
// times read back as the seconds they show, the duration as the stay, the
// charge as a number with two decimals; the export copy of a checked row
// names its files from the plate and the time digits.
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogStruct.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "ui/ParkingLot/PLSearch/PLRecordRole.h"
#include "ui/ParkingLot/PLSearch/PLSearchRows.h"

#include <CorvelGUIToolkit/TreeViewItem.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

using namespace ParkingLot;
namespace Role = PLRecordRole;

// Every check in this file ends the run through abort, so the fuzzing engine keeps the input that
// broke a rule.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Empty, or the seconds it names again.
void CheckTime(const QString& text, std::int64_t seconds)
{
    // An empty time passes as a whole; any other text must match the full pattern and read back to
    // exactly the given seconds. Example: 0 under TZ=UTC shows as "1970-01-01 00:00:00" and reads
    // back as 0.
    if (text.isEmpty())
        return;
    // Static, so the pattern is compiled once for all runs rather than once per call.
    static const QRegularExpression format(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    Require(format.match(text).hasMatch());
    const QDateTime read = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    Require(read.isValid() && read.toSecsSinceEpoch() == seconds);
}

void CheckDuration(const QString& text, std::int64_t stay)
{
    // A negative stay has no duration to show, so the cell must be empty.
    if (stay < 0) {
        Require(text.isEmpty());
        return;
    }
    const QStringList parts = text.split(QLatin1Char(':'));
    // Hours may run past two digits because the stay is not capped at a day, while minutes and
    // seconds always take two. Example: stay 90061 must show "25:01:01".
    Require(parts.size() == 3 && parts[1].size() == 2 && parts[2].size() == 2 && parts[0].size() >= 2);
    const std::int64_t hours = parts[0].toLongLong();
    Require(hours == stay / 3600 && parts[1].toInt() == stay / 60 % 60 && parts[2].toInt() == stay % 60);
}

void CheckCharge(const QString& shown, const std::string& charge)
{
    // Any charge text, even one that is not a number, must come out as an optional minus sign,
    // digits and exactly two decimals.
    static const QRegularExpression format(QStringLiteral("^-?\\d+\\.\\d{2}$"));
    Require(format.match(shown).hasMatch());
    bool number = false;
    const double value = QString::fromStdString(charge).toDouble(&number);
    // Text that does not parse, or parses to infinity or NaN, must show as "0.00"; a finite parsed
    // value is held only to the format above.
    if (!number || !std::isfinite(value))
        Require(shown == QLatin1String("0.00"));
}

// Registers one car park with a single entrance pair whose gateway id is "pair-x", so records that
// name that gateway find a known pair and others find none.
void AddCarPark()
{
    EntranceData entry;
    entry.strGatewayId = "pair-x";
    entry.strGatewayName = "Gate X";
    entry.strParkingLotId = "lot-x";
    entry.nCameraId = 7;
    // The pair is built with its entrance only; its second side is null.
    auto pair = std::make_shared<CPairEntrace>(std::make_shared<CEntrance>(entry), nullptr);
    ParkingLotData lot;
    lot.strId = "lot-x";
    lot.strName = "West";
    CParkingMgr::Instance().Add("lot-x", std::make_shared<CParking>(lot, std::vector<ChargeRuleData>{},
                                                                   std::vector<std::shared_ptr<CPairEntrace>>{pair}));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built once for the process, because rows need a QApplication and the car park must exist
    // before the first row is built.
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Local time without summer time: every shown time reads back.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        static int argc = 1;
        static char name[] = "plsearch_rows_fuzz";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        AddCarPark();
        // Before the manager's own end, which wants it empty.
        std::atexit([] { CParkingMgr::Instance().Clear(); });
        return made;
    }();
    (void)app;

    // Fields are consumed in a fixed order, so the same bytes always rebuild the same record; the
    // vehicle image text takes whatever is left.
    FuzzedDataProvider input(data, size);
    PLLogStruct record;
    record.nSourceKind = input.ConsumeBool() ? 1 : 0;
    // The range reaches the two directions checked below (0 shows an entry, 1 an exit) and values
    // outside them.
    const int direction = input.ConsumeIntegralInRange(-2, 3);
    record.struPassInfo.nPassageType = direction;
    const std::int64_t pass = input.ConsumeIntegral<std::int64_t>();
    const std::int64_t stay = input.ConsumeIntegral<std::int64_t>();
    record.struPassInfo.tmPassTime = pass;
    record.struPassInfo.tmStayTime = stay;
    // Set equal to the pass time, so the time check holds whichever of the two the row shows.
    record.struRecogInfo.tmTriggerTime = pass;
    record.struPassInfo.nVehicleColor = input.ConsumeIntegral<int>();
    record.struPassInfo.nCountry = input.ConsumeIntegral<int>();
    record.struPassInfo.nVehicleType = input.ConsumeIntegral<int>();
    record.struPassInfo.nReleaseRule = input.ConsumeIntegral<int>();
    record.struOwnerInfo.nGender = input.ConsumeIntegral<int>();
    record.struRecogInfo.nRecogVehicleColor = input.ConsumeIntegral<int>();
    record.struRecogInfo.nRecogVehicleType = input.ConsumeIntegral<int>();
    record.struRecogInfo.nVehicleLogo = input.ConsumeIntegral<int>();
    record.struRecogInfo.nPlateColor = input.ConsumeIntegral<int>();
    record.nCameraId = input.ConsumeIntegral<int>();
    // Three gateway cases: the registered pair, an arbitrary text of up to 16 bytes, or left as
    // built.
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: record.strGatewayGUID = "pair-x"; break;
    case 1: record.strGatewayGUID = input.ConsumeRandomLengthString(16); break;
    default: break;
    }
    const bool entranceExit = input.ConsumeBool();
    record.struPassInfo.strCharge = input.ConsumeRandomLengthString(24);
    record.strPlateNo = input.ConsumeRandomLengthString(24);
    record.strPlateImageUrl = input.ConsumeRandomLengthString(24);
    record.strVehicleImageUrl = input.ConsumeRemainingBytesAsString();

    // The record kind and pass time are checked for every row; charge, duration and the entry and
    // exit times only for kind 0.
    std::unique_ptr<CorvelGUIToolkit::CTreeViewItem> row(PLSearchRows::BuildRow(record, entranceExit, nullptr));
    Require(row && row->Data(0, Role::RecordKind).toInt() == record.nSourceKind);
    const QString time = row->Data(0, Role::PassTime).toString();
    CheckTime(time, pass);
    if (record.nSourceKind == 0) {
        CheckCharge(row->Data(0, Role::Charge).toString(), record.struPassInfo.strCharge);
        CheckDuration(row->Data(0, Role::ParkingDuration).toString(), stay);
        const QString enter = row->Data(0, Role::EnterTime).toString();
        const QString exit = row->Data(0, Role::ExitTime).toString();
        // An entry row shows the pass time as its entry and has no exit.
        if (direction == 0) {
            Require(enter == time && exit.isEmpty());
        } else if (direction == 1) {
            // For an exit, the entry is pass minus stay, and it may be shown only when that
            // subtraction does not overflow and the stay is not negative. Example: pass 1000, stay
            // 400 gives entry 600, "1970-01-01 00:10:00".
            Require(exit == time);
            std::int64_t entered = 0;
            if (!enter.isEmpty())
                Require(!__builtin_sub_overflow(pass, stay, &entered) && stay >= 0);
            // When enter is empty CheckTime returns at once, so the 0 left in entered is never
            // compared.
            CheckTime(enter, entered);
        } else {
            // Any other direction shows neither time.
            Require(enter.isEmpty() && exit.isEmpty());
        }
    }

    // The export copy is taken from a checked row, so the row is marked checked first.
    row->SetData(0, static_cast<int>(Qt::Checked), Qt::CheckStateRole);
    std::unique_ptr<CorvelGUIToolkit::CTreeViewItem> copy(PLSearchRows::BuildExportRow(*row));
    Require(copy != nullptr);
    const QString base = copy->Data(0, Role::ClipName).toString();
    // The export file base name must begin with the plate text shown in the row.
    Require(base.startsWith(row->Data(0, Role::Plate).toString()));
    const QString plateName = copy->Data(0, Role::PlatePictureName).toString();
    // A plate picture name, when present, is the base name with "_plate.jpeg" appended.
    Require(plateName.isEmpty() || plateName == base + QStringLiteral("_plate.jpeg"));
    return 0;
}

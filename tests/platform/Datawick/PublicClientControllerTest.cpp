// The UI data library's client controller as screens reach it: there only
// while it lives, and relaying alarm highlights to its listeners.
#include <Datawick/LogicModels.h>

#include <QObject>

#include <gtest/gtest.h>

namespace {

TEST(DatawickPublicClientController, RelaysHighlightsWhileItLives)
{
    EXPECT_EQ(Datawick::CPublicClientController::Instance(), nullptr);
    QObject parent;
    Datawick::CPublicClientController* controller = Datawick::CPublicClientController::CreateInstance(&parent);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Datawick::CPublicClientController::Instance(), controller);
    QObject other;
    EXPECT_EQ(Datawick::CPublicClientController::CreateInstance(&other), controller) << "one per process";

    QStringList received;
    QObject::connect(controller, &Datawick::CPublicClientController::SignalNotifyParkingLotAlarm,
                     [&](QStringList& list) { received = list; });
    QStringList notice{QStringLiteral("PR1"), QStringLiteral("Blocked"), QStringLiteral("#FF0000")};
    emit controller->SignalNotifyParkingLotAlarm(notice);
    EXPECT_EQ(received, notice);
    QStringList plates;
    QObject::connect(controller, &Datawick::CPublicClientController::SignalNotifyLPRAlarm,
                     [&](QStringList& list) { plates = list; });
    QStringList plate{QStringLiteral("LPR-3-1"), QStringLiteral("Wanted"), QStringLiteral("#00FF00")};
    emit controller->SignalNotifyLPRAlarm(plate);
    EXPECT_EQ(plates, plate);

    Datawick::CPublicClientController::DeleteInstance();
    EXPECT_EQ(Datawick::CPublicClientController::Instance(), nullptr);
}

} // namespace

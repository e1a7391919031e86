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
    Datawick::CPublicClientController::CreateInstance(&parent);
    Datawick::CPublicClientController* controller = Datawick::CPublicClientController::Instance();
    ASSERT_NE(controller, nullptr);

    QStringList received;
    QObject::connect(controller, &Datawick::CPublicClientController::SignalNotifyParkingLotAlarm,
                     [&](QStringList& list) { received = list; });
    QStringList notice{QStringLiteral("PR1"), QStringLiteral("Blocked"), QStringLiteral("#FF0000")};
    emit controller->SignalNotifyParkingLotAlarm(notice);
    EXPECT_EQ(received, notice);

    Datawick::CPublicClientController::DeleteInstance();
    EXPECT_EQ(Datawick::CPublicClientController::Instance(), nullptr);
}

} // namespace

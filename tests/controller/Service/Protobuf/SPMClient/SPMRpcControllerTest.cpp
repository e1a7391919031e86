/*
 * Checks the controller's state rules on their own. It starts and resets as not failed with the
 * text "OK", SetFailed marks a failure for any text but exactly "OK", and both cancel calls throw
 * std::logic_error while IsCanceled answers true. The closure type's Run has no effect and may run
 * repeatedly.
 */
#include "controller/Service/Protobuf/SPMClient/SPMRpcClosure.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcController.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using rpc_protobuf::CSPMRpcController;

TEST(SPMRpcController, StartsAndResetsAsSucceeded)
{
    CSPMRpcController controller;
    EXPECT_FALSE(controller.Failed());
    EXPECT_EQ("OK", controller.ErrorText());
    controller.SetFailed("SPM_COMM_ERR");
    controller.Reset();
    EXPECT_FALSE(controller.Failed());
    EXPECT_EQ("OK", controller.ErrorText());
}

TEST(SPMRpcController, OnlyExactOkClearsAFailure)
{
    CSPMRpcController controller;
    controller.SetFailed("SPM_COMM_ERR");
    EXPECT_TRUE(controller.Failed());
    EXPECT_EQ("SPM_COMM_ERR", controller.ErrorText());
    // Case matters: lowercase "ok" is kept as a failure text, and only "OK" clears Failed.
    controller.SetFailed("ok");
    EXPECT_TRUE(controller.Failed());
    EXPECT_EQ("ok", controller.ErrorText());
    controller.SetFailed("OK");
    EXPECT_FALSE(controller.Failed());
}

TEST(SPMRpcController, CannotCancel)
{
    CSPMRpcController controller;
    EXPECT_THROW(controller.StartCancel(), std::logic_error);
    rpc_protobuf::CSPMRpcClosure closure;
    EXPECT_THROW(controller.NotifyOnCancel(&closure), std::logic_error);
    EXPECT_TRUE(controller.IsCanceled());
    closure.Run(); // does nothing, may run again
    closure.Run();
}

} // namespace

#pragma once

#include <chrono>
#include <functional>

namespace lwtest {

// Waits until every task already posted to the notification loop has run
// (true at once when the loop does not run); false on time-out.
bool DrainNotifyLoop(std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Handles the pending Qt events, for up to `ms` milliseconds.
void ProcessQtEvents(int ms = 0);

// Pumps Qt events and re-checks `pred` every few milliseconds until it holds;
// false when it still does not after `timeout`.
bool WaitUntil(const std::function<bool()>& pred,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace lwtest

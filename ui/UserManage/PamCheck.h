#pragma once

#include <QString>

#include <functional>
#include <string>

struct pam_message;
struct pam_response;

namespace ParkingLot {

// The password of the account that runs the console, checked through PAM
// (service "login"): the lock screen's check after a domain log-in with that
// account, when no password was typed at log-in.
class CPamCheck {
public:
    using Checker = std::function<bool(const std::string& user, const std::string& password)>;

    // The running account's name; empty when it has none.
    static std::string RunningAccount();
    // Asks the checker (PAM by default) whether password is that account's.
    // Blocks: call it off the GUI thread.
    static bool CheckRunningAccount(const QString& password);
    // Replaces the PAM check (tests); empty restores it.
    static void SetChecker(Checker checker);

    // The PAM conversation: answers each hidden-input prompt with the
    // password in appdata (a const std::string*), visible prompts with
    // nothing, and keeps quiet on messages. PAM_CONV_ERR on bad input.
    static int Conversation(int count, const pam_message** messages, pam_response** responses, void* appdata);
    // Authenticates user with password through PAM.
    static bool PamAuthenticate(const std::string& user, const std::string& password);
};

} // namespace ParkingLot

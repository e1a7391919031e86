/*
 * Checks a password against the account the process runs as, its effective user.
 * CheckRunningAccount looks up that account, then hands the name and password to a checker kept in
 * a function-local static. When no checker is set it runs PAM's authenticate and account steps,
 * with Conversation feeding the password to PAM through appdata. A mutex guards the checker so
 * SetChecker may be called from another thread.
 */
#include "ui/UserManage/PamCheck.h"

#include <security/pam_appl.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace ParkingLot {

namespace {

const char* const kService = "login";

std::mutex& CheckerMutex()
{
    static std::mutex mutex;
    return mutex;
}

CPamCheck::Checker& TheChecker()
{
    static CPamCheck::Checker checker;
    return checker;
}

void FreeResponses(pam_response* responses, int count)
{
    // Each answer is zeroed before it is freed, so copies of the password do not stay in released
    // heap memory. Null entries, which calloc leaves for unanswered prompts, are skipped.
    for (int i = 0; i < count; ++i) {
        if (responses[i].resp) {
            std::memset(responses[i].resp, 0, std::strlen(responses[i].resp));
            std::free(responses[i].resp);
        }
    }
    std::free(responses);
}

} // namespace

std::string CPamCheck::RunningAccount()
{
    // geteuid gives the effective account. No passwd entry, or one without a name, gives an empty
    // string, which CheckRunningAccount treats as a failure.
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && entry->pw_name ? std::string(entry->pw_name) : std::string();
}

void CPamCheck::SetChecker(Checker checker)
{
    std::lock_guard<std::mutex> lock(CheckerMutex());
    TheChecker() = std::move(checker);
}

bool CPamCheck::CheckRunningAccount(const QString& password)
{
    const std::string user = RunningAccount();
    if (user.empty())
        return false;
    // The checker is copied under the lock and called after the lock is released, so a slow PAM
    // check never holds the mutex or blocks SetChecker.
    Checker checker;
    {
        std::lock_guard<std::mutex> lock(CheckerMutex());
        checker = TheChecker();
    }
    const std::string secret = password.toStdString();
    return checker ? checker(user, secret) : PamAuthenticate(user, secret);
}

int CPamCheck::Conversation(int count, const pam_message** messages, pam_response** responses, void* appdata)
{
    // appdata must be the std::string that PamAuthenticate passes in.
    if (count <= 0 || !messages || !responses || !appdata)
        return PAM_CONV_ERR;
    const std::string& password = *static_cast<const std::string*>(appdata);
    // calloc zeroes the array, so every response not filled below has a null resp and a zero
    // resp_retcode.
    auto* answers = static_cast<pam_response*>(std::calloc(static_cast<std::size_t>(count), sizeof(pam_response)));
    if (!answers)
        return PAM_BUF_ERR;
    for (int i = 0; i < count; ++i) {
        if (!messages[i]) {
            FreeResponses(answers, count);
            return PAM_CONV_ERR;
        }
        switch (messages[i]->msg_style) {
        case PAM_PROMPT_ECHO_OFF:
            // Each hidden-input prompt gets its own heap copy, because PAM frees the answers it
            // receives.
            answers[i].resp = ::strdup(password.c_str());
            if (!answers[i].resp) {
                FreeResponses(answers, count);
                return PAM_BUF_ERR;
            }
            break;
        // Visible prompts and messages get no answer, and their resp stays null.
        case PAM_PROMPT_ECHO_ON:
        case PAM_ERROR_MSG:
        case PAM_TEXT_INFO:
            break;
        default:
            FreeResponses(answers, count);
            return PAM_CONV_ERR;
        }
    }
    *responses = answers;
    // On success the array passes to PAM, which frees it. On each failure path it was already
    // freed here and *responses was not written.
    return PAM_SUCCESS;
}

bool CPamCheck::PamAuthenticate(const std::string& user, const std::string& password)
{
    pam_conv conversation{};
    conversation.conv = &CPamCheck::Conversation;
    // pam_conv takes a void*. The const_cast is needed only for that, since Conversation reads the
    // string without changing it.
    conversation.appdata_ptr = const_cast<std::string*>(&password);
    pam_handle_t* handle = nullptr;
    // On a failed start there is no handle to end.
    if (::pam_start(kService, user.c_str(), &conversation, &handle) != PAM_SUCCESS)
        return false;
    // PAM_DISALLOW_NULL_AUTHTOK makes an empty password fail, and PAM_SILENT keeps modules from
    // sending messages.
    int result = ::pam_authenticate(handle, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
    if (result == PAM_SUCCESS)
        result = ::pam_acct_mgmt(handle, PAM_SILENT);
    ::pam_end(handle, result);
    return result == PAM_SUCCESS;
}

} // namespace ParkingLot

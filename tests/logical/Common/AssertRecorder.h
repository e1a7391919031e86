/*
 * Records assertion texts. The constructor installs a report hook that appends each expression
 * under a lock, and the destructor puts back the hook it replaced. Recorders therefore nest, and
 * only the innermost one collects. Copying is deleted because the hook captures this.
 */
#pragma once

#include <Plinth/Assert.h>

#include <mutex>
#include <string>
#include <vector>

// Collects the texts of the assertions reported while it lives.
class AssertRecorder {
public:
    AssertRecorder()
    {
        m_previous = Plinth::AssertEx::SetReportHook([this](const char* expr, const char*, int) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_texts.push_back(expr);
        });
    }
    ~AssertRecorder() { Plinth::AssertEx::SetReportHook(m_previous); }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_texts;
    }

private:
    Plinth::AssertEx::ReportHook m_previous;
    std::mutex m_lock;
    std::vector<std::string> m_texts;
};

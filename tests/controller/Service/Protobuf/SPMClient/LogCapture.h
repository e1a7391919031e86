/*
 * Attaches an appender to one named log4cxx logger for the lifetime of a CLogCapture and removes
 * it in the destructor, keeping the rendered text of each message. Appends lock a mutex, because
 * logging can come from other threads, such as a transfer run through std::async. Create the
 * capture before the action whose logs are checked.
 */
#pragma once

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lwtest {

// Collects the messages logged under one logger while it lives.
class CLogCapture {
public:
    explicit CLogCapture(const std::string& logger)
        : m_logger(log4cxx::Logger::getLogger(logger)), m_appender(std::make_shared<Appender>())
    {
        m_logger->addAppender(m_appender);
    }
    ~CLogCapture() { m_logger->removeAppender(m_appender); }

    // Returns a copy taken under the appender's lock, so it can be read while logging continues.
    std::vector<std::string> Messages() const { return m_appender->Messages(); }

    bool Contains(const std::string& text) const
    {
        const auto all = Messages();
        // True if any message contains text as a substring.
        return std::any_of(all.begin(), all.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }

private:
    class Appender : public log4cxx::AppenderSkeleton {
    public:
        void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_messages.push_back(event->getRenderedMessage());
        }
        void close() override {}
        // No layout is used, so stored text is the rendered message without level, time or logger
        // name.
        bool requiresLayout() const override { return false; }

        std::vector<std::string> Messages() const
        {
            std::lock_guard<std::mutex> guard(m_lock);
            return m_messages;
        }

    private:
        mutable std::mutex m_lock;
        std::vector<std::string> m_messages;
    };

    log4cxx::LoggerPtr m_logger;
    std::shared_ptr<Appender> m_appender;
};

} // namespace lwtest

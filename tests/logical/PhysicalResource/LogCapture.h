/*
 * Captures log4cxx output for tests. For as long as a CRootLogCapture lives, an appender on the
 * root logger records each rendered message. Events of the logger named OutputDebug go to a
 * separate trace list. Every other message is kept with a flag saying whether its level is exactly
 * WARN; Warnings filters on that flag and Messages ignores it. One mutex guards both lists, so
 * events may arrive from any thread while a test reads copies.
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

// The messages every logger writes while it lives (on the root logger), with
// their levels. The runtime's debug traces (logger "OutputDebug") are kept
// apart: they are what a debugger would see.
class CRootLogCapture {
public:
    // On the root logger, the appender receives events from every logger whose additivity reaches
    // the root.
    CRootLogCapture() : m_root(log4cxx::Logger::getRootLogger()), m_appender(std::make_shared<Appender>())
    {
        m_root->addAppender(m_appender);
    }
    ~CRootLogCapture() { m_root->removeAppender(m_appender); }
    CRootLogCapture(const CRootLogCapture&) = delete;
    CRootLogCapture& operator=(const CRootLogCapture&) = delete;

    std::vector<std::string> Messages() const { return m_appender->Messages(false); }
    std::vector<std::string> Warnings() const { return m_appender->Messages(true); }
    std::vector<std::string> Traces() const { return m_appender->Traces(); }

    bool Contains(const std::string& text) const
    {
        const auto all = Messages();
        // A substring match over the non-trace messages only.
        return std::any_of(all.begin(), all.end(), [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }

private:
    class Appender : public log4cxx::AppenderSkeleton {
    public:
        void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (event->getLoggerName() == "OutputDebug") {
                m_traces.push_back(event->getRenderedMessage());
                return;
            }
            // An ERROR or FATAL event is not counted as a warning, since the level must equal
            // WARN.
            m_messages.push_back({event->getRenderedMessage(), event->getLevel()->toInt() == log4cxx::Level::WARN_INT});
        }
        std::vector<std::string> Traces() const
        {
            std::lock_guard<std::mutex> guard(m_lock);
            return m_traces;
        }
        void close() override {}
        // No layout is needed, because getRenderedMessage is stored as it is.
        bool requiresLayout() const override { return false; }

        std::vector<std::string> Messages(bool warningsOnly) const
        {
            std::lock_guard<std::mutex> guard(m_lock);
            std::vector<std::string> out;
            for (const auto& m : m_messages) {
                if (!warningsOnly || m.second)
                    out.push_back(m.first);
            }
            return out;
        }

    private:
        mutable std::mutex m_lock;
        std::vector<std::pair<std::string, bool>> m_messages;
        std::vector<std::string> m_traces;
    };

    log4cxx::LoggerPtr m_root;
    std::shared_ptr<Appender> m_appender;
};

} // namespace lwtest

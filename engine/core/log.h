// Log with levels and pluggable sinks. Messages may carry the rich-text tags <b> and <color=#rrggbb>;
// a terminal shows them as ANSI bold and colour, every other sink gets them stripped.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    // `message` still holds its rich-text tags; see StripRichText and RichTextToAnsi.
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Writes to standard error, in colour when that is a terminal.
class ConsoleLogSink : public LogSink {
public:
    ConsoleLogSink();
    void Write(LogLevel level, std::string_view message) override;

private:
    bool terminal_;
};

// Keeps every line it receives, tags stripped; for tests.
class CaptureLogSink : public LogSink {
public:
    CaptureLogSink();
    ~CaptureLogSink() override;
    void Write(LogLevel level, std::string_view message) override;

    std::vector<std::pair<LogLevel, std::string>> lines;
    int Count(LogLevel level) const;
    bool Contains(std::string_view text) const;
};

namespace Log {
void Debug(std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

void AddSink(LogSink* sink);
void RemoveSink(LogSink* sink);
// Messages below this level are dropped before they reach any sink.
void SetMinLevel(LogLevel level);
LogLevel MinLevel();
} // namespace Log

std::string StripRichText(std::string_view text);
std::string RichTextToAnsi(std::string_view text);

} // namespace engine

/*
 * Drops messages below the minimum level and hands the rest to each registered sink under one
 * mutex. Both text renderings share a tag scanner, whose callback either swallows a recognised tag
 * or writes an escape sequence in its place. Sinks are held as raw pointers, so one must be
 * removed before it dies. The mutex is not recursive and stays held during the calls, so a sink's
 * Write must not log or add or remove sinks.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace engine {

namespace {

std::vector<LogSink*>& Sinks() {
    // Built on first use, so that a sink constructed during static initialisation can register
    // whatever the order of the source files.
    static std::vector<LogSink*> sinks;
    return sinks;
}

// Workers (the navigation build) may log too: sinks see one line at a time.
std::mutex& SinksMutex() {
    static std::mutex mutex;
    return mutex;
}

LogLevel minLevel = LogLevel::Info;

// The outputs are written only on success; a wrong length or a character that is no hex digit
// returns false first.
bool ParseHexColour(std::string_view hex, int& r, int& g, int& b) {
    if (hex.size() != 6) return false;
    int value = 0;
    for (char c : hex) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // Six digits fill 24 bits: "ff8000" becomes 0xff8000, which splits into 255, 128 and 0.
        value = value * 16 + digit;
    }
    r = (value >> 16) & 0xff;
    g = (value >> 8) & 0xff;
    b = value & 0xff;
    return true;
}

// Walks `text`, handing each recognised tag to `onTag` and everything else to the output.
template <class OnTag> std::string TransformTags(std::string_view text, OnTag onTag) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                // A refused tag costs only its '<': the scan goes on at the next character, so a
                // real tag further in is still found. In "a < <b>x" the first try sees " <b" and
                // fails, and the second finds "b".
                if (onTag(tag, out)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

bool IsStyleTag(std::string_view tag) {
    // The length 13 is the seven characters of "color=#" plus six digits.
    return tag == "b" || tag == "/b" || tag == "/color" || (tag.starts_with("color=#") && tag.size() == 13);
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the enum.
    return "?";
}

std::string StripRichText(std::string_view text) {
    return TransformTags(text, [](std::string_view tag, std::string&) { return IsStyleTag(tag); });
}

std::string RichTextToAnsi(std::string_view text) {
    return TransformTags(text, [](std::string_view tag, std::string& out) {
        // Closing tags return to normal weight and the default text colour, not to an outer tag's,
        // so nested colours do not come back.
        if (tag == "b")
            out += "\x1b[1m";
        else if (tag == "/b")
            out += "\x1b[22m";
        else if (tag == "/color")
            out += "\x1b[39m";
        else if (tag.starts_with("color=#") && tag.size() == 13) {
            int r, g, b;
            // Returning false leaves the malformed tag in the text as written.
            if (!ParseHexColour(tag.substr(7), r, g, b)) return false;
            out += "\x1b[38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b) + "m";
        } else
            return false;
        return true;
    });
}

// Asked once, so a later redirection of standard error is not noticed.
ConsoleLogSink::ConsoleLogSink() : terminal_(isatty(fileno(stderr)) != 0) {}

void ConsoleLogSink::Write(LogLevel level, std::string_view message) {
    std::string line;
    if (terminal_) {
        const char* prefix = level == LogLevel::Error     ? "\x1b[31merror:\x1b[39m "
                             : level == LogLevel::Warning ? "\x1b[33mwarning:\x1b[39m "
                                                          : "";
        // The final reset ends any style the message left open, which would otherwise colour what
        // the terminal prints next.
        line = prefix + RichTextToAnsi(message) + "\x1b[0m\n";
    } else {
        // Relies on the order of the enum: Debug and Info go out without a label.
        line = level >= LogLevel::Warning ? std::string(LogLevelName(level)) + ": " : std::string();
        line += StripRichText(message) + "\n";
    }
    std::fputs(line.c_str(), stderr);
}

CaptureLogSink::CaptureLogSink() {
    Log::AddSink(this);
}
CaptureLogSink::~CaptureLogSink() {
    // Waits for a Write in progress, since that holds the same mutex, so `lines` is not destroyed
    // under it.
    Log::RemoveSink(this);
}

void CaptureLogSink::Write(LogLevel level, std::string_view message) {
    lines.emplace_back(level, StripRichText(message));
}

int CaptureLogSink::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [level](auto& l) { return l.first == level; }));
}

bool CaptureLogSink::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [text](auto& l) { return l.second.find(text) != std::string::npos; });
}

namespace Log {

void Write(LogLevel level, std::string_view message) {
    // Tested before locking, so a dropped message never waits for the sinks.
    if (level < minLevel) return;
    const std::lock_guard lock(SinksMutex());
    for (LogSink* sink : Sinks())
        sink->Write(level, message);
}

void Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void AddSink(LogSink* sink) {
    const std::lock_guard lock(SinksMutex());
    // A sink added twice gets each message twice; RemoveSink then erases both entries.
    Sinks().push_back(sink);
}
void RemoveSink(LogSink* sink) {
    const std::lock_guard lock(SinksMutex());
    std::erase(Sinks(), sink);
}
void SetMinLevel(LogLevel level) {
    minLevel = level;
}
LogLevel MinLevel() {
    return minLevel;
}

} // namespace Log

} // namespace engine

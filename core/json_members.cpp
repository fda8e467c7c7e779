/*
 * Cuts the text of one JSON object into name and value slices without interpreting them. Split
 * drives a Scanner by position: each scanning step takes an index into the text and returns the
 * index just past what it read, or kFailed once the reason is in the caller's error string. The
 * slices are views into the caller's text, so that text must outlive the returned members. A
 * repeated name gives a separate member each time.
 */
#include "core/json_members.h"

namespace Kernel::JsonMembers {

namespace {

constexpr size_t kFailed = std::string_view::npos;

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class Scanner {
public:
    Scanner(std::string_view text, int maxDepth, std::string& error)
        : text_(text), maxDepth_(maxDepth), error_(error) {}

    size_t SkipWhiteSpace(size_t at) const {
        while (at < text_.size() && IsWhiteSpace(text_[at]))
            ++at;
        return at;
    }

    bool At(size_t at, char c) const { return at < text_.size() && text_[at] == c; }

    // From the opening quote to just past the closing one.
    size_t String(size_t at) const {
        for (size_t i = at + 1; i < text_.size(); ++i) {
            if (text_[i] == '\\')
                ++i;
            else if (text_[i] == '"')
                return i + 1;
        }
        return Fail("ends inside a string");
    }

    // A value whose first character is at `at` and which sits at `depth` (its container counted);
    // returns the position just past it.
    size_t Value(size_t at, int depth) const {
        if (at >= text_.size()) return Fail("ends where a value belongs");
        const char first = text_[at];
        if (first == '"') return String(at);
        if (first == '{' || first == '[') return Container(at, depth);
        size_t end = at;
        // Numbers, true, false and null are not checked here. The run ends at white space, a comma
        // or a closer, so 1x2 comes back as a value for the later reader to refuse.
        while (end < text_.size() && !IsWhiteSpace(text_[end]) && text_[end] != ',' && text_[end] != '}' &&
               text_[end] != ']')
            ++end;
        if (end == at) return Fail("has a member without a value");
        return end;
    }

private:
    // Pairs brackets with a stack of the closers still owed; strings are skipped whole.
    size_t Container(size_t at, int depth) const {
        std::string closers;
        for (size_t i = at; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"') {
                i = String(i);
                if (i == kFailed) return kFailed;
                // String returns the position past the closing quote and the loop adds one more,
                // so step back first.
                --i;
            } else if (c == '{' || c == '[') {
                // With a limit of 2, {"a":[1]} passes, as 1 + 0 + 1 is 2, while {"a":[[1]]} fails
                // at the inner bracket, where one closer is already owed and the sum is 3.
                if (depth + static_cast<int>(closers.size()) + 1 > maxDepth_)
                    return Fail("nests deeper than " + std::to_string(maxDepth_) + " levels");
                closers += c == '{' ? '}' : ']';
            } else if (c == '}' || c == ']') {
                if (closers.empty() || closers.back() != c) return Fail("has brackets that do not pair up");
                closers.pop_back();
                if (closers.empty()) return i + 1;
            }
        }
        return Fail("ends inside a value");
    }

    size_t Fail(const std::string& why) const {
        error_ = why;
        return kFailed;
    }

    std::string_view text_;
    int maxDepth_;
    std::string& error_;
};

} // namespace

std::optional<std::vector<Member>> Split(std::string_view text, int maxDepth, std::string& error) {
    const Scanner scan(text, maxDepth, error);
    size_t at = scan.SkipWhiteSpace(0);
    // The object itself takes one level, so a limit below 1 refuses every text.
    if (!scan.At(at, '{') || maxDepth < 1) {
        error = "is not a JSON object";
        return std::nullopt;
    }
    std::vector<Member> members;
    at = scan.SkipWhiteSpace(at + 1);
    if (scan.At(at, '}')) {
        ++at;
    } else {
        for (;;) {
            if (!scan.At(at, '"')) {
                error = "has a member without a quoted name";
                return std::nullopt;
            }
            const size_t nameEnd = scan.String(at);
            if (nameEnd == kFailed) return std::nullopt;
            const std::string_view name = text.substr(at, nameEnd - at);
            at = scan.SkipWhiteSpace(nameEnd);
            if (!scan.At(at, ':')) {
                error = "has a member name without a colon after it";
                return std::nullopt;
            }
            at = scan.SkipWhiteSpace(at + 1);
            const size_t valueEnd = scan.Value(at, 1);
            if (valueEnd == kFailed) return std::nullopt;
            members.push_back({name, text.substr(at, valueEnd - at)});
            at = scan.SkipWhiteSpace(valueEnd);
            if (scan.At(at, ',')) {
                // Going round again demands another quoted name, so a trailing comma as in
                // {"a":1,} is refused.
                at = scan.SkipWhiteSpace(at + 1);
                continue;
            }
            if (scan.At(at, '}')) {
                ++at;
                break;
            }
            error = "has a member not followed by a comma or the object's end";
            return std::nullopt;
        }
    }
    if (scan.SkipWhiteSpace(at) != text.size()) {
        error = "has text after the object's end";
        return std::nullopt;
    }
    return members;
}

} // namespace Kernel::JsonMembers

/*
 * Turns tagged text into a flat list of styled runs in one pass. Parse walks to each '<', tries
 * the text up to the next '>' as a tag, and on a known tag sends the plain text before it to
 * Builder with the style in force until then. Style holds the open tags, and Builder joins
 * neighbouring text runs that look the same. The small parsers report bad input with an empty
 * optional or false, which makes Parse leave the tag in the text.
 */
#include "engine/ui/rich_text_parser.h"

#include <cctype>
#include <charconv>

namespace engine::ui {

namespace {

// The open tags: a counter for bold, stacks for the rest with the innermost value at the back.
struct Style {
    int bold = 0;
    std::vector<glm::vec4> colors;
    std::vector<float> sizes;
};

// Appends to the caller's vector by reference, so that vector must outlive the builder.
class Builder {
public:
    explicit Builder(std::vector<TextRun>& runs) : runs_(runs) {}

    void Text(std::string_view s, const Style& style) {
        // Two tags in a row have nothing between them; that makes no run.
        if (s.empty()) return;
        TextRun run = Styled(style);
        // Text of equal style extends the last run, so a bold pair with nothing inside does not
        // split the text around it. A sprite does.
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            if (!last.isSprite && last.bold == run.bold && last.color == run.color &&
                last.sizeScale == run.sizeScale) {
                last.text += s;
                return;
            }
        }
        run.text = std::string(s);
        runs_.push_back(std::move(run));
    }

    void Sprite(std::string set, int index, const Style& style) {
        TextRun run = Styled(style);
        run.isSprite = true;
        run.spriteSet = std::move(set);
        run.spriteIndex = index;
        runs_.push_back(std::move(run));
    }

private:
    static TextRun Styled(const Style& style) {
        TextRun run;
        run.bold = style.bold > 0;
        // The innermost value wins and sizes do not multiply: 50% inside 200% gives 0.5.
        if (!style.colors.empty()) run.color = style.colors.back();
        if (!style.sizes.empty()) run.sizeScale = style.sizes.back();
        return run;
    }
    std::vector<TextRun>& runs_;
};

std::string_view Trim(std::string_view s) {
    // isspace needs a non-negative value, and UTF-8 bytes may be negative as char.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // The length check keeps a lone quote from counting as both ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

std::optional<int> ParseInt(std::string_view s) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // All of the input must be used: "12a", an empty string and a number too large for int fail.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> ParsePercent(std::string_view s) {
    s = Trim(s);
    if (s.empty() || s.back() != '%') return std::nullopt;
    s.remove_suffix(1);
    float value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "150%" has become 1.5 times 100 here and passes; a bare "%", "50 %" and negative values
    // fail.
    if (ec != std::errc() || ptr != s.data() + s.size() || value < 0) return std::nullopt;
    return value / 100.f;
}

// <sprite="set" index=N>, <sprite=set index=N> or <sprite index=N> (the set named "default").
bool ParseSprite(std::string_view body, std::string& set, int& index) {
    // The caller has checked that body starts with this word. A rest of "=3" means index 3 of the
    // default set; ="icons" index=2 means index 2 of icons.
    body.remove_prefix(6); // "sprite"
    set = "default";
    index = 0;
    if (!body.empty() && body.front() == '=') {
        body.remove_prefix(1);
        size_t end;
        if (!body.empty() && (body.front() == '"' || body.front() == '\'')) {
            // A quoted name may hold spaces; without its closing quote the tag is malformed.
            end = body.find(body.front(), 1);
            if (end == std::string_view::npos) return false;
            set = std::string(body.substr(1, end - 1));
            body.remove_prefix(end + 1);
        } else {
            end = body.find(' ');
            const std::string_view value = body.substr(0, end);
            if (auto n = ParseInt(value)) {
                index = *n; // <sprite=N>: an index into the default set
            } else {
                set = std::string(value);
            }
            body.remove_prefix(end == std::string_view::npos ? body.size() : end);
        }
    }
    body = Trim(body);
    if (body.empty()) return true;
    if (body.substr(0, 6) != "index=") return false;
    auto n = ParseInt(Unquote(body.substr(6)));
    if (!n || *n < 0) return false;
    index = *n;
    return true;
}

} // namespace

std::optional<glm::vec4> RichTextParser::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays 1 when only six digits are given.
        glm::vec4 c(1.f);
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            int byte = 0;
            auto [ptr, ec] = std::from_chars(hex.data() + i * 2, hex.data() + i * 2 + 2, byte, 16);
            // Catches pairs such as "1g", where parsing stops after one digit.
            if (ec != std::errc() || ptr != hex.data() + i * 2 + 2) return std::nullopt;
            c[static_cast<int>(i)] = byte / 255.f;
        }
        return c;
    }
    static const std::pair<std::string_view, glm::vec4> kNames[] = {
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    for (const auto& [name, color] : kNames)
        if (value == name) return color;
    return std::nullopt;
}

std::vector<TextRun> RichTextParser::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    Builder out(runs);
    Style style;
    // plainStart marks the first character not yet emitted, i the scan position.
    size_t plainStart = 0, i = 0;
    auto flush = [&](size_t end) { out.Text(text.substr(plainStart, end - plainStart), style); };

    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        // With no '>' left no tag can follow; the last flush emits the rest.
        if (close == std::string_view::npos) break;
        const std::string_view body = text.substr(i + 1, close - i - 1);
        bool known = true;
        // A copy, since the flush below still needs the old style and a malformed tag must not
        // change it.
        Style next = style;
        std::string spriteSet;
        int spriteIndex = 0;
        bool sprite = false;
        if (body == "b") {
            ++next.bold;
        } else if (body == "/b") {
            next.bold = std::max(0, next.bold - 1);
        } else if (body.substr(0, 6) == "color=") {
            auto c = ParseColor(body.substr(6));
            if (c) next.colors.push_back(*c);
            known = c.has_value();
        } else if (body == "/color") {
            if (!next.colors.empty()) next.colors.pop_back();
        } else if (body.substr(0, 5) == "size=") {
            auto s = ParsePercent(body.substr(5));
            if (s) next.sizes.push_back(*s);
            known = s.has_value();
        } else if (body == "/size") {
            if (!next.sizes.empty()) next.sizes.pop_back();
        } else if (body.substr(0, 6) == "sprite" && (body.size() == 6 || body[6] == '=' || body[6] == ' ')) {
            known = sprite = ParseSprite(body, spriteSet, spriteIndex);
        } else {
            known = false;
        }
        if (!known) {
            // With a doubled '<' before a bold tag, the first one fails and stays as text, and the
            // second opens bold.
            i = i + 1; // the '<' stays as text; a tag may still start inside
            continue;
        }
        // Must come before the style changes: the text up to this tag belongs to the old one. The
        // tag itself is then skipped by moving plainStart past it.
        flush(i);
        style = std::move(next);
        if (sprite) out.Sprite(std::move(spriteSet), spriteIndex, style);
        i = plainStart = close + 1;
    }
    flush(text.size());
    return runs;
}

} // namespace engine::ui

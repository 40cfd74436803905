// JSON trace lines and the U+FFFD decoding of texts.
#include "app/sim/json.h"

namespace quorvel::sim {

namespace {

// Well-formed UTF-8: each lead byte's count of continuation bytes and the range its
// second byte must fall in, which excludes overlongs, surrogates and values past U+10FFFF.
struct LeadRule {
    // Both ranges are inclusive at each end. The second byte has its own range because for some
    // leads it is narrower than the usual 0x80 to 0xBF.
    unsigned first, last;
    std::size_t continuations;
    unsigned secondLow, secondHigh;
};
// Leads 0x80 to 0xC1 and 0xF5 to 0xFF are in no row, so characterAt treats each as an invalid byte
// on its own.
constexpr LeadRule LEAD_RULES[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Length of the character at `at`, or 0 with `span` set to the invalid subpart's length.
std::size_t characterAt(std::string_view text, std::size_t at, std::size_t& span) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and miss
    // the ranges.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    // A byte no rule takes still spans 1, so the caller's loop always moves forward.
    span = 1;
    if (lead < 0x80)
        return 1;
    for (const LeadRule& rule : LEAD_RULES) {
        if (lead < rule.first || lead > rule.last)
            continue;
        unsigned low = rule.secondLow, high = rule.secondHigh;
        std::size_t length = 1;
        // Stops at the first byte that doesn't fit or at the text's end. E2 82 41 stops at length
        // 2: it returns 0 with span 2, so one U+FFFD replaces two bytes and 41 is then read afresh
        // as 'A'. ED A0 80 fails at its second byte, and its three bytes give three U+FFFD.
        while (length <= rule.continuations && at + length < text.size() &&
               byte(at + length) >= low && byte(at + length) <= high) {
            ++length;
            // Only the second byte has a special range; later ones take any continuation byte.
            low = 0x80;
            high = 0xBF;
        }
        span = length;
        return length == rule.continuations + 1 ? length : 0;
    }
    return 0;
}

void appendEscaped(std::string& out, char c) {
    static constexpr char HEX[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
        out += "\\u00";
        out += HEX[byte >> 4];
        out += HEX[byte & 15];
    } else {
        out += c;
    }
}

} // namespace

void appendJsonText(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        std::size_t span = 0;
        const std::size_t length = characterAt(text, at, span);
        if (length == 0) {
            out += REPLACEMENT;
            at += span;
        } else if (length == 1) {
            appendEscaped(out, text[at++]);
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    out += '"';
}

JsonLine::JsonLine(std::int64_t t, std::string_view ev) {
    line_ = "{\"t\":" + std::to_string(t) + ",\"ev\":";
    appendJsonText(line_, ev);
}

// The leading comma needs no first-member check, since the constructor has already written "t" and
// "ev".
void JsonLine::key(std::string_view name) {
    line_ += ',';
    appendJsonText(line_, name);
    line_ += ':';
}

JsonLine& JsonLine::number(std::string_view name, std::int64_t value) {
    key(name);
    line_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::flag(std::string_view name, bool value) {
    key(name);
    line_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::text(std::string_view name, std::string_view value) {
    key(name);
    appendJsonText(line_, value);
    return *this;
}

JsonLine& JsonLine::null(std::string_view name) {
    key(name);
    line_ += "null";
    return *this;
}

// The value goes in unescaped, so `json` must already be one complete JSON value.
JsonLine& JsonLine::raw(std::string_view name, std::string_view json) {
    key(name);
    line_ += json;
    return *this;
}

// Repeated calls add only one brace. Members must be added before the first call, as later ones
// would land after the brace. The reference is to this object's own buffer and lasts no longer
// than it.
const std::string& JsonLine::close() {
    if (!closed_) {
        line_ += '}';
        closed_ = true;
    }
    return line_;
}

} // namespace quorvel::sim

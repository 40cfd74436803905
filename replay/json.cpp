// JSON trace lines and the U+FFFD decoding of texts.
#include "replay/json.h"

#include "seam/utf8.h"

namespace quorvel::replay {

namespace {

// Builds a trace line by appending to one string. The constructor opens the object with its time
// and event, each adder writes a name and a value and returns the line for chaining, and close()
// ends it. Names and texts both pass through appendJsonText(), which does the quoting and
// escaping.
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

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
        // A whole invalid unit gives one U+FFFD whatever its length, and a valid longer character
        // is copied as it is.
        const Utf8Unit unit = utf8UnitAt(text, at);
        if (!unit.valid)
            out += REPLACEMENT;
        else if (unit.length == 1)
            appendEscaped(out, text[at]);
        else
            out.append(text.substr(at, unit.length));
        at += unit.length;
    }
    out += '"';
}

JsonLine::JsonLine(std::int64_t t, std::string_view ev) {
    line_ = "{\"t\":" + std::to_string(t) + ",\"ev\":";
    appendJsonText(line_, ev);
}

// The comma can come first because the constructor has already written two members.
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

JsonLine& JsonLine::raw(std::string_view name, std::string_view json) {
    key(name);
    line_ += json;
    return *this;
}

const std::string& JsonLine::close() {
    // A second call adds no second brace. Values must be added before the first, and the reference
    // lasts only as long as this JsonLine.
    if (!closed_) {
        line_ += '}';
        closed_ = true;
    }
    return line_;
}

} // namespace quorvel::replay

// Trace lines: one JSON object each, and the rule by which texts are printed in them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::replay {

// Appends `text` as a quoted JSON string. Bytes that are not UTF-8 become U+FFFD, one per
// maximal invalid subpart, as browsers decode.
void appendJsonText(std::string& out, std::string_view text);

// One trace line under construction: {"t":..,"ev":..,...}.
class JsonLine {
  public:
    JsonLine(std::int64_t t, std::string_view ev);

    JsonLine& number(std::string_view key, std::int64_t value);
    JsonLine& flag(std::string_view key, bool value);
    JsonLine& text(std::string_view key, std::string_view value);
    JsonLine& null(std::string_view key);
    // `json` is already a JSON value.
    JsonLine& raw(std::string_view key, std::string_view json);

    // The finished object, without the line feed.
    const std::string& close();

  private:
    void key(std::string_view name);
    std::string line_;
    bool closed_ = false;
};

} // namespace quorvel::replay

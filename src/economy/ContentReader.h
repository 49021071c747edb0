#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "economy/ContentError.h"
#include "growth/Growth.h"
#include "platform/core/Vector.h"
#include "platform/render/Color.h"

namespace orb {

// Reads the fields of one content file strictly: each read names its field, checks type and range, and keeps
// the first problem; a field the reader was never asked for is a problem too (a misspelt name would
// otherwise be ignored without a word).
class ContentReader {
  public:
    enum class Need { Required, Optional };

    // Parses text as one JSON object; problems name the file.
    ContentReader(std::string file, std::string_view text);
    // One object inside a file; problems name the file and the field as at + "." + field.
    ContentReader(std::string file, nlohmann::json object, std::string at);

    const std::string& file() const { return _file; }
    bool ok() const { return !_error.has_value(); }

    // Each leaves target as it is when an optional field is absent.
    void Text(const char* field, std::string& target, Need need);
    // A number greater than zero (or at least zero when zeroAllowed), and at most maximum.
    void Number(const char* field, double& target, Need need, bool zeroAllowed = false,
                double maximum = std::numeric_limits<double>::max());
    void Float(const char* field, float& target, Need need, bool zeroAllowed = false,
               float maximum = std::numeric_limits<float>::max());
    // A number of either sign, at most limit away from 0.
    void SignedFloat(const char* field, float& target, Need need, float limit);
    // A whole number in [minimum, maximum].
    void Int(const char* field, int32_t& target, Need need, int32_t minimum,
             int32_t maximum = std::numeric_limits<int32_t>::max());
    void Bool(const char* field, bool& target, Need need);
    // An object {"x": …, "y": …} of two finite numbers of any sign, each at most limit away from 0.
    void Point(const char* field, Vector2& target, Need need,
               float limit = std::numeric_limits<float>::max());
    // A non-empty array of rules ordered by afterLevel, none with a negative factor (a growth that shrinks
    // would turn damage and health negative).
    void GrowRules(const char* field, std::vector<GrowRule>& target, Need need);

    // A colour written "#RRGGBB" or "#RRGGBBAA".
    void ColorText(const char* field, Color& target, Need need);
    // A non-empty array of objects, each handed to read with a reader of its own; its problems, unread
    // fields included, become this reader's.
    void Objects(const char* field, Need need, const std::function<void(ContentReader&)>& read);

    // Records a problem found by the caller (a rule across fields).
    void Fail(std::string field, std::string problem);
    // The first problem, after checking that no unread field is left.
    std::optional<ContentError> Finish();

  private:
    // The field's value, or nullptr when it is absent (a problem when it is required).
    const nlohmann::json* Find(const char* field, Need need);
    bool Finite(const char* field, const nlohmann::json& value, double& number);

    std::string _file;
    // Put before the field names of problems, for an object inside the file ("tap[1].").
    std::string _at;
    nlohmann::json _root;
    std::set<std::string, std::less<>> _read;
    std::optional<ContentError> _error;
};

}  // namespace orb

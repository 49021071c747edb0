#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "economy/ContentError.h"
#include "field/GameFieldController.h"
#include "platform/core/Vector.h"

namespace orb {

// Reads the fields of one content file strictly: each read names its field, checks type and range, and keeps
// the first problem; a field the reader was never asked for is a problem too (a misspelt name would
// otherwise be ignored without a word).
class ContentReader {
  public:
    enum class Need { Required, Optional };

    // Parses text as one JSON object; problems name the file.
    ContentReader(std::string file, std::string_view text);

    const std::string& file() const { return _file; }
    bool ok() const { return !_error.has_value(); }

    // Each leaves target as it is when an optional field is absent.
    void Text(const char* field, std::string& target, Need need);
    // A number greater than zero (or at least zero when zeroAllowed).
    void Number(const char* field, double& target, Need need, bool zeroAllowed = false);
    void Float(const char* field, float& target, Need need, bool zeroAllowed = false);
    // A whole number in [minimum, INT32_MAX].
    void Int(const char* field, int32_t& target, Need need, int32_t minimum);
    void Bool(const char* field, bool& target, Need need);
    // An object {"x": …, "y": …} of two finite numbers of any sign.
    void Point(const char* field, Vector2& target, Need need);
    // A non-empty array of rules ordered by afterLevel.
    void GrowRules(const char* field, std::vector<GrowRule>& target, Need need);

    // A non-empty array of objects, each handed back as its own JSON text for a reader of its own.
    void Objects(const char* field, std::vector<std::string>& target, Need need);

    // Records a problem found by the caller (a rule across fields).
    void Fail(std::string field, std::string problem);
    // The first problem, after checking that no unread field is left.
    std::optional<ContentError> Finish();

  private:
    // The field's value, or nullptr when it is absent (a problem when it is required).
    const nlohmann::json* Find(const char* field, Need need);
    bool Finite(const char* field, const nlohmann::json& value, double& number);

    std::string _file;
    nlohmann::json _root;
    std::set<std::string, std::less<>> _read;
    std::optional<ContentError> _error;
};

}  // namespace orb

#include "field/FieldSettings.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "platform/storage/Resources.h"

namespace orb {
namespace {

// Reads one JSON object field by field; the first problem is kept and names the file and the field.
class FieldReader {
  public:
    FieldReader(std::string file, const nlohmann::json& root) : _file(std::move(file)), _root(root) {}

    bool ok() const { return !_error; }

    void Fail(std::string field, std::string problem) {
        if (!_error) {
            _error = ContentError{_file, std::move(field), std::move(problem)};
        }
    }

    const nlohmann::json* Find(const char* field, bool required) {
        _read.insert(field);
        if (!ok()) {
            return nullptr;
        }
        const auto found = _root.find(field);
        if (found == _root.end()) {
            if (required) {
                Fail(field, "is missing");
            }
            return nullptr;
        }
        return &*found;
    }

    // A finite number that fits a float, at least minimum.
    std::optional<float> Float(const std::string& field, const nlohmann::json& value,
                               float minimum = -std::numeric_limits<float>::max()) {
        if (!value.is_number() || !std::isfinite(value.get<double>()) ||
            std::abs(value.get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
            Fail(field, "must be a finite number");
            return std::nullopt;
        }
        const float number = value.get<float>();
        if (number < minimum) {
            Fail(field, "must be at least " + Text(minimum));
            return std::nullopt;
        }
        return number;
    }

    void Float(const char* field, float& target, bool required, float minimum) {
        if (const nlohmann::json* value = Find(field, required)) {
            if (const auto number = Float(field, *value, minimum)) {
                target = *number;
            }
        }
    }

    void Int(const char* field, int32_t& target, bool required, int32_t minimum) {
        const nlohmann::json* value = Find(field, required);
        if (!value) {
            return;
        }
        if (!value->is_number_integer() ||
            (value->is_number_unsigned() && value->get<uint64_t>() > std::numeric_limits<int32_t>::max())) {
            Fail(field, "must be a whole number");
            return;
        }
        const int64_t number = value->get<int64_t>();
        if (number < minimum || number > std::numeric_limits<int32_t>::max()) {
            Fail(field, "must be a whole number from " + std::to_string(minimum));
            return;
        }
        target = static_cast<int32_t>(number);
    }

    void Point(const char* field, Vector2& target, bool required) {
        const nlohmann::json* value = Find(field, required);
        if (!value) {
            return;
        }
        if (!value->is_object() || value->size() != 2 || !value->contains("x") || !value->contains("y")) {
            Fail(field, "must be an object with x and y");
            return;
        }
        const auto x = Float(std::string(field) + ".x", value->at("x"));
        const auto y = x ? Float(std::string(field) + ".y", value->at("y")) : std::nullopt;
        if (x && y) {
            target = {*x, *y};
        }
    }

    void GrowRules(const char* field, std::vector<GrowRule>& target, bool required) {
        const nlohmann::json* value = Find(field, required);
        if (!value) {
            return;
        }
        if (!value->is_array() || value->empty()) {
            Fail(field, "must be a non-empty array of rules");
            return;
        }
        std::vector<GrowRule> rules;
        for (std::size_t i = 0; i < value->size() && ok(); ++i) {
            const nlohmann::json& item = (*value)[i];
            const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
            if (!item.is_object() || !item.contains("afterLevel") || !item.contains("growFactor")) {
                Fail(at, "must be an object with afterLevel, growFactor and isAdd");
                return;
            }
            for (const auto& [key, member] : item.items()) {
                if (key != "afterLevel" && key != "growFactor" && key != "isAdd") {
                    Fail(at + "." + key, "is not a field of a growth rule");
                    return;
                }
            }
            const nlohmann::json& afterLevel = item.at("afterLevel");
            if (!afterLevel.is_number_integer() || afterLevel.get<int64_t>() < 0 ||
                afterLevel.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
                Fail(at + ".afterLevel", "must be a whole number from 0");
                return;
            }
            GrowRule rule;
            rule.afterLevel = static_cast<int32_t>(afterLevel.get<int64_t>());
            const auto factor = Float(at + ".growFactor", item.at("growFactor"));
            if (!factor) {
                return;
            }
            rule.growFactor = *factor;
            if (item.contains("isAdd")) {
                if (!item.at("isAdd").is_boolean()) {
                    Fail(at + ".isAdd", "must be true or false");
                    return;
                }
                rule.isAdd = item.at("isAdd").get<bool>();
            }
            // The look-up walks the rules in file order and never sorts them.
            if (!rules.empty() && rule.afterLevel < rules.back().afterLevel) {
                Fail(at + ".afterLevel", "must not be lower than the rule before it");
                return;
            }
            rules.push_back(rule);
        }
        target = std::move(rules);
    }

    std::optional<ContentError> Finish() {
        if (ok()) {
            for (const auto& [key, value] : _root.items()) {
                if (!_read.contains(key)) {
                    Fail(key, "is not a known field");
                    break;
                }
            }
        }
        return _error;
    }

  private:
    static std::string Text(float number) {
        std::string text = std::to_string(number);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    std::string _file;
    const nlohmann::json& _root;
    std::set<std::string, std::less<>> _read;
    std::optional<ContentError> _error;
};

}  // namespace

std::variant<FieldSettings, ContentError> FieldSettings::Read(const std::string& file,
                                                              std::string_view text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        return ContentError{file, "", std::string("is not valid JSON (") + error.what() + ")"};
    }
    if (!root.is_object()) {
        return ContentError{file, "", "must hold one JSON object"};
    }
    FieldReader reader(file, root);
    FieldSettings settings;
    reader.Int("circleHealthBase", settings.circleHealthBase, true, 1);
    reader.GrowRules("circleGrowRules", settings.circleGrowRules, true);
    reader.Float("circleOffset", settings.circleOffset, true, 0.0f);
    reader.Point("handPoint", settings.handPoint, true);
    reader.Int("minBalls", settings.minBalls, false, 0);
    reader.Int("maxBalls", settings.maxBalls, false, 0);
    reader.Float("borderOffset", settings.borderOffset, false, 0.0f);
    reader.Float("circleSpawnRandomOffset", settings.circleSpawnRandomOffset, false, 0.0f);
    if (reader.ok() && settings.maxBalls < settings.minBalls) {
        reader.Fail("maxBalls", "must not be below minBalls");
    }
    if (auto error = reader.Finish()) {
        return *error;
    }
    return settings;
}

std::variant<FieldSettings, ContentError> FieldSettings::Load() {
    const auto text = Resources::ReadText(FILE);
    if (!text) {
        return ContentError{FILE, "", "can't be read"};
    }
    return Read(FILE, *text);
}

}  // namespace orb

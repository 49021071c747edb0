#include "economy/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace orb {

ContentReader::ContentReader(std::string file, std::string_view text) : _file(std::move(file)) {
    try {
        _root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        Fail("", std::string("is not valid JSON (") + error.what() + ")");
        return;
    }
    if (!_root.is_object()) {
        Fail("", "must hold one JSON object");
    }
}

void ContentReader::Fail(std::string field, std::string problem) {
    if (!_error) {
        _error = ContentError{_file, std::move(field), std::move(problem)};
    }
}

const nlohmann::json* ContentReader::Find(const char* field, Need need) {
    _read.insert(field);
    if (!ok()) {
        return nullptr;
    }
    const auto found = _root.find(field);
    if (found == _root.end()) {
        if (need == Need::Required) {
            Fail(field, "is missing");
        }
        return nullptr;
    }
    return &*found;
}

bool ContentReader::Finite(const char* field, const nlohmann::json& value, double& number) {
    if (!value.is_number()) {
        Fail(field, "must be a number");
        return false;
    }
    number = value.get<double>();
    if (!std::isfinite(number)) {
        Fail(field, "must be a finite number");
        return false;
    }
    return true;
}

void ContentReader::Objects(const char* field, std::vector<std::string>& target, Need need) {
    const nlohmann::json* value = Find(field, need);
    if (!value) {
        return;
    }
    if (!value->is_array() || value->empty()) {
        Fail(field, "must be a non-empty array of objects");
        return;
    }
    std::vector<std::string> texts;
    for (const nlohmann::json& element : *value) {
        if (!element.is_object()) {
            Fail(field, "must be a non-empty array of objects");
            return;
        }
        texts.push_back(element.dump());
    }
    target = std::move(texts);
}

void ContentReader::Text(const char* field, std::string& target, Need need) {
    const nlohmann::json* value = Find(field, need);
    if (!value) {
        return;
    }
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        Fail(field, "must be a non-empty text");
        return;
    }
    target = value->get<std::string>();
}

void ContentReader::Number(const char* field, double& target, Need need, bool zeroAllowed) {
    const nlohmann::json* value = Find(field, need);
    double number = 0.0;
    if (!value || !Finite(field, *value, number)) {
        return;
    }
    if (zeroAllowed ? number < 0.0 : number <= 0.0) {
        Fail(field, zeroAllowed ? "must not be negative" : "must be greater than 0");
        return;
    }
    target = number;
}

void ContentReader::Float(const char* field, float& target, Need need, bool zeroAllowed) {
    double number = static_cast<double>(target);
    Number(field, number, need, zeroAllowed);
    if (ok() && number > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(field, "is too large");
        return;
    }
    target = static_cast<float>(number);
}

void ContentReader::Int(const char* field, int32_t& target, Need need, int32_t minimum) {
    const nlohmann::json* value = Find(field, need);
    if (!value) {
        return;
    }
    if (!value->is_number_integer()) {
        Fail(field, "must be a whole number");
        return;
    }
    constexpr int64_t kMaximum = std::numeric_limits<int32_t>::max();
    const int64_t number =
        value->is_number_unsigned()
            ? static_cast<int64_t>(std::min<uint64_t>(value->get<uint64_t>(), kMaximum + 1))
            : value->get<int64_t>();
    if (number < minimum || number > kMaximum) {
        Fail(field,
             "must be a whole number from " + std::to_string(minimum) + " to " + std::to_string(kMaximum));
        return;
    }
    target = static_cast<int32_t>(number);
}

void ContentReader::Bool(const char* field, bool& target, Need need) {
    const nlohmann::json* value = Find(field, need);
    if (!value) {
        return;
    }
    if (!value->is_boolean()) {
        Fail(field, "must be true or false");
        return;
    }
    target = value->get<bool>();
}

void ContentReader::Point(const char* field, Vector2& target, Need need) {
    const nlohmann::json* value = Find(field, need);
    if (!value) {
        return;
    }
    if (!value->is_object() || value->size() != 2 || !value->contains("x") || !value->contains("y")) {
        Fail(field, "must be an object with x and y");
        return;
    }
    const float limit = std::numeric_limits<float>::max();
    double x = 0.0;
    double y = 0.0;
    const std::string atX = std::string(field) + ".x";
    const std::string atY = std::string(field) + ".y";
    if (!Finite(atX.c_str(), value->at("x"), x) || !Finite(atY.c_str(), value->at("y"), y)) {
        return;
    }
    if (std::abs(x) > static_cast<double>(limit) || std::abs(y) > static_cast<double>(limit)) {
        Fail(field, "is too large");
        return;
    }
    target = {static_cast<float>(x), static_cast<float>(y)};
}

void ContentReader::GrowRules(const char* field, std::vector<GrowRule>& target, Need need) {
    const nlohmann::json* value = Find(field, need);
    if (!value) {
        return;
    }
    if (!value->is_array() || value->empty()) {
        Fail(field, "must be a non-empty array of rules");
        return;
    }
    std::vector<GrowRule> rules;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const nlohmann::json& item = (*value)[i];
        const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            Fail(at, "must be an object with afterLevel, growFactor and isAdd");
            return;
        }
        for (const auto& [key, member] : item.items()) {
            if (key != "afterLevel" && key != "growFactor" && key != "isAdd") {
                Fail(at + "." + key, "is not a field of a growth rule");
                return;
            }
        }
        GrowRule rule;
        const auto afterLevel = item.find("afterLevel");
        const auto growFactor = item.find("growFactor");
        const auto isAdd = item.find("isAdd");
        if (afterLevel == item.end() || !afterLevel->is_number_integer() || afterLevel->get<int64_t>() < 0 ||
            afterLevel->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
            Fail(at + ".afterLevel", "must be a whole number from 0");
            return;
        }
        rule.afterLevel = static_cast<int32_t>(afterLevel->get<int64_t>());
        if (growFactor == item.end() || !growFactor->is_number() ||
            !std::isfinite(growFactor->get<double>()) ||
            std::abs(growFactor->get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
            Fail(at + ".growFactor", "must be a finite number");
            return;
        }
        rule.growFactor = growFactor->get<float>();
        if (isAdd != item.end() && !isAdd->is_boolean()) {
            Fail(at + ".isAdd", "must be true or false");
            return;
        }
        rule.isAdd = isAdd != item.end() && isAdd->get<bool>();
        // The look-up walks the rules in file order and never sorts them.
        if (!rules.empty() && rule.afterLevel < rules.back().afterLevel) {
            Fail(at + ".afterLevel", "must not be lower than the rule before it");
            return;
        }
        rules.push_back(rule);
    }
    target = std::move(rules);
}

std::optional<ContentError> ContentReader::Finish() {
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

}  // namespace orb

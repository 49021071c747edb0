/*
 * Checks JSON fields one by one and copies each into the caller's variable only once it has
 * passed. Every read goes through Find, which notes the name as known and hands out nothing once a
 * problem is recorded, so callers can list their reads without testing each one. Nested objects
 * get a reader of their own, whose problem is passed up with its full path. Finish comes last,
 * because it treats each name not yet asked for as unknown.
 */
#include "economy/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

namespace orb {

ContentReader::ContentReader(std::string file, std::string_view text) : _file(std::move(file)) {
    try {
        _root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // The root stays null after a failed parse, but the recorded problem keeps Find and Finish
        // from looking into it.
        Fail("", std::string("is not valid JSON (") + error.what() + ")");
        return;
    }
    if (!_root.is_object()) {
        Fail("", "must hold one JSON object");
    }
}

ContentReader::ContentReader(std::string file, nlohmann::json object, std::string at)
    : _file(std::move(file)), _at(std::move(at) + "."), _root(std::move(object)) {
    if (!_root.is_object()) {
        // The dot is taken off for this one problem, so it names the object itself, "tap[1]" and
        // not "tap[1].", and is then put back for the field names.
        _at.pop_back();
        Fail("", "must be an object");
        _at += ".";
    }
}

// The first problem wins and later ones are dropped, so a follow-up failure can't hide the cause.
// The prefix _at is added here, so callers pass names relative to this object.
void ContentReader::Fail(std::string field, std::string problem) {
    if (!_error) {
        _error = ContentError{_file, _at + field, std::move(problem)};
    }
}

void ContentReader::ColorText(const char* field, Color& target, Need need) {
    const nlohmann::json* value = Find(field, need);
    if (!value) {
        return;
    }
    // A value that isn't text becomes "", which fails the length test below and gets the same
    // message as a badly written colour.
    const std::string text = value->is_string() ? value->get<std::string>() : "";
    const bool sized = text.size() == 7 || text.size() == 9;
    const bool hex =
        sized && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) {
        Fail(field, "must be a colour written as #RRGGBB or #RRGGBBAA");
        return;
    }
    // Two hex digits from position at, as 0 to 255. The digits were checked above, so stoul can't
    // throw. "#FF8000" gives 255, 128, 0 and, having only 7 characters, the full alpha of 255.
    auto byte = [&](size_t at) { return static_cast<uint8_t>(std::stoul(text.substr(at, 2), nullptr, 16)); };
    target = Color::FromRgba8(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
}

// Stops at the first faulty element, as the loop tests ok(). The elements before it have already
// been handed to read by then, so whatever read stored for them remains.
void ContentReader::Objects(const char* field, Need need, const std::function<void(ContentReader&)>& read) {
    const nlohmann::json* value = Find(field, need);
    if (!value) {
        return;
    }
    if (!value->is_array() || value->empty()) {
        Fail(field, "must be a non-empty array of objects");
        return;
    }
    for (std::size_t i = 0; i < value->size() && ok(); ++i) {
        ContentReader item(_file, (*value)[i], _at + field + "[" + std::to_string(i) + "]");
        if (item.ok()) {
            read(item);
        }
        // Finish runs after read, so the element's unread fields are caught as well. Its error
        // already holds the full path; passing it through Fail would put _at in front a second
        // time.
        if (auto error = item.Finish()) {
            _error = std::move(error);
        }
    }
}

// Returns nullptr in three cases: an earlier problem, a missing required field or an absent
// optional one. In each the caller just returns and leaves its target alone. A field written as
// null counts as present and then fails the caller's type check.
const nlohmann::json* ContentReader::Find(const char* field, Need need) {
    // Noted before anything can return, so an optional field counts as known whether or not the
    // file has it.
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

void ContentReader::Text(const char* field, std::string& target, Need need) {
    const nlohmann::json* value = Find(field, need);
    if (!value) {
        return;
    }
    // The type test must come first, since get_ref throws when the value isn't a string.
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        Fail(field, "must be a non-empty text");
        return;
    }
    target = value->get<std::string>();
}

namespace {

// The shortest text of a limit, for the problem that names it.
std::string LimitText(double limit) {
    std::ostringstream text;
    text << limit;
    return text.str();
}

}  // namespace

void ContentReader::Number(const char* field, double& target, Need need, bool zeroAllowed, double maximum) {
    const nlohmann::json* value = Find(field, need);
    double number = 0.0;
    if (!value || !Finite(field, *value, number)) {
        return;
    }
    if (zeroAllowed ? number < 0.0 : number <= 0.0) {
        Fail(field, zeroAllowed ? "must not be negative" : "must be greater than 0");
        return;
    }
    // The default maximum is the largest double, a number of no use to a content author, so the
    // message then says only "is too large".
    if (number > maximum) {
        Fail(field, maximum == std::numeric_limits<double>::max() ? "is too large"
                                                                  : "must be at most " + LimitText(maximum));
        return;
    }
    target = number;
}

void ContentReader::Float(const char* field, float& target, Need need, bool zeroAllowed, float maximum) {
    // Starts from the present value, so when Number leaves it alone, the cast at the end gives
    // target back unchanged; a float survives the trip through double exactly.
    double number = static_cast<double>(target);
    Number(field, number, need, zeroAllowed);
    // The limit is tested here and not passed to Number, so that the float's own maximum picks the
    // message. With a maximum of 25, 30 fails with "must be at most 25".
    if (ok() && number > static_cast<double>(maximum)) {
        Fail(field, maximum == std::numeric_limits<float>::max() ? "is too large"
                                                                 : "must be at most " + LimitText(maximum));
        return;
    }
    target = static_cast<float>(number);
}

void ContentReader::SignedFloat(const char* field, float& target, Need need, float limit) {
    const nlohmann::json* value = Find(field, need);
    double number = 0.0;
    if (!value || !Finite(field, *value, number)) {
        return;
    }
    if (std::abs(number) > static_cast<double>(limit)) {
        Fail(field, "must lie within " + LimitText(limit) + " of 0");
        return;
    }
    target = static_cast<float>(number);
}

void ContentReader::Int(const char* field, int32_t& target, Need need, int32_t minimum, int32_t maximum) {
    const nlohmann::json* value = Find(field, need);
    if (!value) {
        return;
    }
    // Goes by how the number is written: 10 passes, 10.0 is stored as a floating-point number and
    // fails.
    if (!value->is_number_integer()) {
        Fail(field, "must be a whole number");
        return;
    }
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    // The parser keeps non-negative integers as unsigned, and one above the int64_t range would
    // turn negative in a plain cast. Capping at 2147483648, one more than an int32_t holds, keeps
    // it positive and still out of range for the test below.
    const int64_t number =
        value->is_number_unsigned()
            ? static_cast<int64_t>(std::min<uint64_t>(value->get<uint64_t>(), kLargest + 1))
            : value->get<int64_t>();
    if (number < minimum || number > maximum) {
        Fail(field,
             "must be a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum));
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

void ContentReader::Point(const char* field, Vector2& target, Need need, float limit) {
    const nlohmann::json* value = Find(field, need);
    if (!value) {
        return;
    }
    // Exactly two members, x and y, leave no room for a third. It has to be tested here because
    // Finish looks only at the names directly in _root.
    if (!value->is_object() || value->size() != 2 || !value->contains("x") || !value->contains("y")) {
        Fail(field, "must be an object with x and y");
        return;
    }
    double x = 0.0;
    double y = 0.0;
    const std::string atX = std::string(field) + ".x";
    const std::string atY = std::string(field) + ".y";
    if (!Finite(atX.c_str(), value->at("x"), x) || !Finite(atY.c_str(), value->at("y"), y)) {
        return;
    }
    if (std::abs(x) > static_cast<double>(limit) || std::abs(y) > static_cast<double>(limit)) {
        Fail(field, limit == std::numeric_limits<float>::max()
                        ? "is too large"
                        : "must lie within " + LimitText(limit) + " of 0 on both axes");
        return;
    }
    target = {static_cast<float>(x), static_cast<float>(y)};
}

// Collects into a local list and replaces target only when every rule has passed, so a fault in a
// later rule never leaves half a list behind.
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
        // A misspelt isAdd would otherwise pass as absent and quietly count as false.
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
        // An integer of 2^63 or more comes out of get<int64_t> negative, so the test against 0
        // rejects it too.
        if (afterLevel == item.end() || !afterLevel->is_number_integer() || afterLevel->get<int64_t>() < 0 ||
            afterLevel->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
            Fail(at + ".afterLevel", "must be a whole number from 0");
            return;
        }
        rule.afterLevel = static_cast<int32_t>(afterLevel->get<int64_t>());
        // The bound is the largest float, because the factor is narrowed to one below.
        if (growFactor == item.end() || !growFactor->is_number() ||
            !std::isfinite(growFactor->get<double>()) ||
            std::abs(growFactor->get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
            Fail(at + ".growFactor", "must be a finite number");
            return;
        }
        if (growFactor->get<double>() < 0.0) {
            Fail(at + ".growFactor", "must not be negative");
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
    // Skipped after a problem, since a caller may have stopped reading early and the names left
    // over would say nothing about the file.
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

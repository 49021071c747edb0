#pragma once

#include <string>

namespace orb {

// Why a content file can't be used: the file (relative to the assets folder), the field (empty when the file
// as a whole is at fault) and what is wrong. The game refuses to start with it.
struct ContentError {
    std::string file;
    std::string field;
    std::string problem;

    std::string message() const {
        std::string text = "Content file '" + file + "'";
        if (!field.empty()) {
            text += ", field '" + field + "'";
        }
        return text + ": " + problem;
    }
};

}  // namespace orb

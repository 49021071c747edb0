#pragma once

namespace orb {

// The application's package identifier, as the platform reports it (the statistics server keys on it).
struct AppIdentity {
    static constexpr const char* kIdentifier = "org.orbsmash.game";
};

}  // namespace orb

#pragma once

#include "persistence/SceneSingleton.h"

namespace orb {

// Hosts the routines of delayed actions; created on demand when the scene has no active one.
class DelayHost : public SceneSingleton<DelayHost> {};

}  // namespace orb

#pragma once

#include <string>
#include <typeinfo>

namespace orb {

// The simple name of a run-time type, without namespaces ("BallsController", not "orb::BallsController").
std::string SimpleTypeName(const std::type_info& type);

}  // namespace orb

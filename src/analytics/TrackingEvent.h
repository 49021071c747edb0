#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace orb {

using TrackingParameters = std::map<std::string, std::string>;

// One analytics event on its way to a back-end: a name and string parameters. The tracker gives every
// back-end its own event over one shared parameter map.
class TrackingEvent {
  public:
    TrackingEvent(std::string name, std::shared_ptr<const TrackingParameters> parameters)
        : name(std::move(name)), _parameters(std::move(parameters)) {}
    explicit TrackingEvent(std::string name, TrackingParameters parameters = {})
        : TrackingEvent(std::move(name), std::make_shared<const TrackingParameters>(std::move(parameters))) {}

    std::string name;

    // An empty map when the event was made without one.
    const TrackingParameters& parameters() const {
        static const TrackingParameters kNone;
        return _parameters ? *_parameters : kNone;
    }
    const std::shared_ptr<const TrackingParameters>& sharedParameters() const { return _parameters; }

  private:
    std::shared_ptr<const TrackingParameters> _parameters;
};

}  // namespace orb

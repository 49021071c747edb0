#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analytics/EventTrackerData.h"
#include "analytics/TrackingEvent.h"
#include "analytics/TrackingPlatform.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace orb {

// Turns moments of play into analytics events and hands each to every back-end. It remembers across launches
// which once-only events were sent and the per-machine counters, in "event_tracker.json", rewritten after
// every event. Game code calls it through instance(); nothing is read back.
//
// It wakes when added to an active object, and "first_app_open" goes out then, so give it its back-ends in
// the constructor (or add it to an inactive object, set them, then switch the object on).
class EventTracker : public Component {
  public:
    static constexpr const char* kFileName = "event_tracker.json";

    explicit EventTracker(std::vector<TrackingPlatform*> trackingPlatforms = {});

    // The first live tracker; a later one destroys its own scene object.
    static EventTracker* instance() { return _instance.get(); }

    // The data folder followed directly by "/event_tracker.json".
    static std::string serializedFilePath();

    const std::vector<Ref<TrackingPlatform>>& trackingPlatforms() const { return _trackingPlatforms; }
    void setTrackingPlatforms(std::vector<TrackingPlatform*> trackingPlatforms);

    bool firstOpenTracked() const { return _data.firstOpenTracked; }
    bool firstTapToUnlockTracked() const { return _data.firstTapToUnlockTracked; }
    bool firstTapToUpgradeTracked() const { return _data.firstTapToUpgradeTracked; }
    bool firstReachUnlockMinimumTracked() const { return _data.firstReachUnlockMinimumTracked; }
    const MachineCounts& levelMachinesBecomeUnlockableFirstTime() const {
        return _data.levelMachinesBecomeUnlockableFirstTime;
    }
    const MachineCounts& machinesOpenCounts() const { return _data.machinesOpenCounts; }
    const MachineCounts& machinesSpinCounts() const { return _data.machinesSpinCounts; }

    // Once-only events: each sets its flag (or records the machine) before the event goes out, so the file
    // written with it already has the change.
    void LogFirstAppOpen();
    void TrackFirstReachUnlockMinimum();
    void LogFirstTapToUnlock(const std::string& slotNumber);
    void LogFirstTapToUpgrade(const std::string& slotNumber);
    // Once per machine, with the level of the first time as the parameter named after the machine.
    void LogFirstTimeEnoughCoinsToSpinSlot(const std::string& slot, int32_t level);

    // Counting events: add 1 to the machine's count, then send the new count under the machine's name.
    void LogOpenSlot(const std::string& slotNumber);
    void LogSpinSlot(const std::string& slotNumber);

    // Every call.
    void LogCloseSlot(const std::string& slotNumber);
    void LogIdlePopupShow();
    void LogUserClickedCollect();
    void LogUserClickedX2Collect();
    void LogBoosterClicked(const std::string& boosterType);
    void LogFreeSpinVideoWatched();
    void LogTabOpened(const std::string& tabName);
    void LogReachedLevel(int32_t levelReached);
    void LogUserLeftApp();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void LogEvent(std::string eventName, TrackingParameters parameters = {});
    // A file that can't be read back is set aside and the defaults stay.
    void Load();
    // Hands the file to the save writer unless it holds this data already.
    void Save();

    inline static Ref<EventTracker> _instance;

    EventTrackerData _data;
    // What the file holds or the writer was last given; most events (a level reached) change nothing in it.
    std::optional<EventTrackerData> _saved;
    std::vector<Ref<TrackingPlatform>> _trackingPlatforms;
};

}  // namespace orb

/*
 * Sends named analytics events to a list of back-ends and keeps a small saved state that decides
 * which once-only events still go out and what number a counting event carries. Waking registers
 * the first live tracker, loads the state and then sends the first-open event, in that order,
 * because the loaded flags decide whether it goes out. The public methods change the state first
 * where they have any to change, then go through LogEvent, which hands the event to the back-ends
 * and ends in Save. Save compares the state with the last one handed over, so events that change
 * nothing cost no write.
 */
#include "analytics/EventTracker.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/TextFile.h"

namespace orb {
namespace {

// yyyyMMddTHHmmssZ, the stamp of files set aside.
std::string CompactUtcStamp(const DateTime& utc) {
    // A four-digit year gives 16 characters plus the terminator, so 20 leaves a little room, and
    // snprintf cuts longer text instead of running past the end.
    char text[20];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.year(), utc.month(), utc.day(),
                  utc.hour(), utc.minute(), utc.second());
    return text;
}

}  // namespace

EventTracker::EventTracker(std::vector<TrackingPlatform*> trackingPlatforms) {
    setTrackingPlatforms(std::move(trackingPlatforms));
}

std::string EventTracker::serializedFilePath() {
    return DataFolder::Root().string() + "/" + kFileName;
}

void EventTracker::setTrackingPlatforms(std::vector<TrackingPlatform*> trackingPlatforms) {
    _trackingPlatforms.clear();
    for (TrackingPlatform* platform : trackingPlatforms) {
        // A null entry is kept as an empty reference, so positions match the list passed in;
        // LogEvent steps over it.
        _trackingPlatforms.push_back(platform ? platform->RefTo(platform) : Ref<TrackingPlatform>());
    }
}

void EventTracker::Awake() {
    if (EventTracker* live = _instance.get(); live && live != this) {
        // The duplicate returns before Load and LogFirstAppOpen, so it neither touches the file
        // nor sends an event while it goes away.
        scene().Destroy(&sceneObject());
        return;
    }
    _instance = RefTo(this);
    sceneObject().KeepAcrossScenes();
    Load();
    LogFirstAppOpen();
}

void EventTracker::OnDestroy() {
    if (_instance.raw() == this) {
        _instance.reset();
    }
}

void EventTracker::Load() {
    const std::filesystem::path file = serializedFilePath();
    // A tracker of the same run may have saved it a moment ago, with the write still queued.
    if (const auto queued = SaveWriter::Shared().Queued(file)) {
        // Queued text that doesn't parse is passed over without a reason, and the file on disk is
        // tried next.
        if (auto data = EventTrackerData::FromJson(*queued, nullptr)) {
            _data = std::move(*data);
            _saved.emplace(_data);
            return;
        }
    }
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        // The normal first launch: the flags stay false and _saved stays empty. The error_code
        // overload doesn't throw, and a failed check gives false, so it ends here too.
        return;
    }
    // This wording stands only when the read gives no text; a failed parse replaces it with
    // FromJson's own reason.
    std::string reason = "it can't be read";
    if (const auto text = TextFile::Read(file)) {
        if (auto data = EventTrackerData::FromJson(*text, &reason)) {
            _data = std::move(*data);
            _saved.emplace(_data);
            return;
        }
    }
    // Set aside rather than overwritten by the next event, so the old state can still be looked at. The flags
    // stay false, so "first_app_open" goes out again on this start.
    const auto aside = TextFile::MoveAside(file, ".damaged-" + CompactUtcStamp(WallClock::UtcNow()));
    Log::Warning(
        std::string("EventTracker: ") + kFileName + " is damaged (" + reason + "); " +
        (aside ? "set aside as " + aside->filename().string() : std::string("it couldn't be set aside")) +
        "; starting from defaults");
}

void EventTracker::Save() {
    // An empty _saved equals no data, so the first save after a start without a loaded file writes
    // even if the fields are all defaults.
    if (_saved == _data) {
        return;
    }
    // Written by the save writer's thread, off the frame, which also makes the folder when it is missing; a
    // failed write shows in the saving state and the writer writes it again after its next write that works.
    SaveWriter::Shared().Write(serializedFilePath(), _data.ToJson(), false);
    // Records what was handed over, not what reached the disk; repeating a failed write is left to
    // the writer.
    _saved.emplace(_data);
}

void EventTracker::LogEvent(std::string eventName, TrackingParameters parameters) {
    // The parameters are moved once into a shared constant object, so the events made for the
    // back-ends refer to the same set and none can change it for the next.
    const auto shared = std::make_shared<const TrackingParameters>(std::move(parameters));
    for (const Ref<TrackingPlatform>& platform : _trackingPlatforms) {
        // A back-end destroyed since the list was set gives null here and is skipped.
        if (TrackingPlatform* live = platform.get()) {
            live->LogEventIfInitialized(TrackingEvent(eventName, shared));
        }
    }
    // Runs whether or not a back-end took the event, so a flag or count changed by the caller is
    // stored either way.
    Save();
}

void EventTracker::LogFirstAppOpen() {
    if (!_data.firstOpenTracked) {
        _data.firstOpenTracked = true;
        LogEvent("first_app_open");
    }
}

void EventTracker::TrackFirstReachUnlockMinimum() {
    if (!_data.firstReachUnlockMinimumTracked) {
        _data.firstReachUnlockMinimumTracked = true;
        LogEvent("first_reach_unlock_minimum");
    }
}

void EventTracker::LogFirstTapToUnlock(const std::string& slotNumber) {
    if (!_data.firstTapToUnlockTracked) {
        _data.firstTapToUnlockTracked = true;
        LogEvent("first_tap_to_unlock", {{"slot_name", slotNumber}});
    }
}

void EventTracker::LogFirstTapToUpgrade(const std::string& slotNumber) {
    if (!_data.firstTapToUpgradeTracked) {
        _data.firstTapToUpgradeTracked = true;
        LogEvent("first_tap_to_upgradek", {{"slot_name", slotNumber}});
    }
}

void EventTracker::LogFirstTimeEnoughCoinsToSpinSlot(const std::string& slot, int32_t level) {
    // Tests for the entry, not its value, so a machine recorded at level 0 counts as done. A
    // machine first seen at level 3 sends "3"; a later call with level 5 sends nothing and the map
    // keeps 3.
    if (_data.levelMachinesBecomeUnlockableFirstTime.count(slot) == 0) {
        _data.levelMachinesBecomeUnlockableFirstTime[slot] = level;
        LogEvent("first_time_enough_coins_to_spin_slot", {{slot, std::to_string(level)}});
    }
}

void EventTracker::LogOpenSlot(const std::string& slotNumber) {
    // A machine not yet in the map starts from 0, so its first opening sends "1"; with 4 loaded
    // from the file, the next sends "5".
    const int32_t count = ++_data.machinesOpenCounts[slotNumber];
    LogEvent("slot_opening", {{slotNumber, std::to_string(count)}});
}

void EventTracker::LogSpinSlot(const std::string& slotNumber) {
    const int32_t count = ++_data.machinesSpinCounts[slotNumber];
    LogEvent("slot_spin", {{slotNumber, std::to_string(count)}});
}

void EventTracker::LogCloseSlot(const std::string& slotNumber) {
    LogEvent("slot_close", {{"slot_name", slotNumber}});
}

void EventTracker::LogIdlePopupShow() {
    LogEvent("idle_popup_show");
}
void EventTracker::LogUserClickedCollect() {
    LogEvent("user_clicked_collect");
}
void EventTracker::LogUserClickedX2Collect() {
    LogEvent("user_clicked_collectX2");
}

void EventTracker::LogBoosterClicked(const std::string& boosterType) {
    LogEvent("user_clicked_booster", {{"booster_type", boosterType}});
}

void EventTracker::LogFreeSpinVideoWatched() {
    LogEvent("free_spin_video_watched");
}

void EventTracker::LogTabOpened(const std::string& tabName) {
    LogEvent("user_clicked_tab", {{"tab_name", tabName}});
}

void EventTracker::LogReachedLevel(int32_t levelReached) {
    LogEvent("user_reached_level", {{"level_number", std::to_string(levelReached)}});
}

void EventTracker::LogUserLeftApp() {
    LogEvent("user_left_app");
}

}  // namespace orb

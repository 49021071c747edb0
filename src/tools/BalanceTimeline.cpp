#include "tools/BalanceTimeline.h"

#include <cstdio>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/log/Log.h"

namespace orb {

BalanceTimeline::BalanceTimeline(std::filesystem::path file) : _path(std::move(file)) {}

void BalanceTimeline::Awake() {
    _file.open(_path, std::ios::out | std::ios::trunc);
    Write(kHeader);
}

void BalanceTimeline::Update() {
    // The rows keep their minute marks, so runs at different frame rates line up.
    while (scene().clock().time() >= _nextRow) {
        Write(Row(_nextRow, GameSnapshot::Take()));
        ++_rows;
        _nextRow += kRowSeconds;
    }
}

void BalanceTimeline::Write(const std::string& line) {
    if (_failed) {
        return;
    }
    _file << line << '\n';
    _file.flush();
    if (!_file) {
        // The path was checked at start; a full disk later costs the curve, not the game.
        Log::Warning("Can't write the balance timeline " + _path.string() + "; no more rows");
        _failed = true;
    }
}

std::string BalanceTimeline::Row(double gameSeconds, const GameSnapshot& snapshot) {
    char row[192];
    std::snprintf(row, sizeof row, "%.0f,%d,%.10g,%.10g,%.10g,%d", gameSeconds, snapshot.level,
                  snapshot.credits, snapshot.income, snapshot.dpsTotal, snapshot.ballsUnlocked);
    return row;
}

}  // namespace orb

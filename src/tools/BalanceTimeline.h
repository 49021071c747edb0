#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Component.h"
#include "tools/GameSnapshot.h"

namespace orb {

// Writes the balance curve of a run to a CSV file (--timeline): a row at the start and one every minute of
// game time, each flushed at once so that a run that dies keeps the rows it wrote.
class BalanceTimeline : public Component {
  public:
    static constexpr double kRowSeconds = 60.0;
    static constexpr const char* kHeader = "game_seconds,level,credits,income,dps_total,balls_unlocked";

    // The file is emptied and the header written when the component is created.
    explicit BalanceTimeline(std::filesystem::path file);

    // One row, without its line break.
    static std::string Row(double gameSeconds, const GameSnapshot& snapshot);
    bool isOpen() const { return _file.is_open() && _file.good(); }
    int rowsWritten() const { return _rows; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Write(const std::string& line);

    std::filesystem::path _path;
    std::ofstream _file;
    double _nextRow = 0.0;
    int _rows = 0;
    bool _failed = false;
};

}  // namespace orb

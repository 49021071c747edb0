#pragma once

#include <string>

#include "platform/core/Event.h"

namespace orb {

// One named amount of money (credits, income or gems), stored under its name.
class Currency {
  public:
    // Loads the stored amount at once: 0 when nothing is stored or the stored text doesn't parse.
    explicit Currency(std::string name);

    const std::string& name() const { return _currencyName; }
    double count() const { return _count; }

    // Any value, negative ones included; saved by the next Save, not here. False when the amount would
    // not stay finite, and then nothing changes.
    bool Add(double value);
    // Takes consume away, saves and returns true when the amount covers it; otherwise logs
    // "Not enough currency!" and changes nothing.
    bool Consume(double consume);
    void Save();
    // Saves only when the amount differs from the one this currency last saved or loaded.
    void SaveIfChanged();

    // The new amount, after every Add and every successful Consume.
    Event<double> onChanged;

  private:
    void Load();
    // An amount that would become NaN or infinite is refused: it could never be saved, so the last good
    // amount stays in memory as it stays on disk.
    bool Accepts(double next) const;

    std::string _currencyName = "currency";
    double _count = 0.0;
    // The amount last saved or loaded: what the store holds for this currency, as far as it knows.
    double _stored = 0.0;
};

}  // namespace orb

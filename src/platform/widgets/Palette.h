#pragma once

#include "platform/render/Color.h"

// The game's colours, one definition for the game screen, its panels and the adverts drawn over it: the
// field's navy and teal, gold for credits and buying, violet for gems.
namespace orb::palette {

inline constexpr Color kBackdrop = Color::FromRgba8(24, 26, 44);
inline constexpr Color kPlate = Color::FromRgba8(30, 33, 58);
inline constexpr Color kNavy = Color::FromRgba8(45, 49, 83);
inline constexpr Color kCard = Color::FromRgba8(58, 63, 107);
inline constexpr Color kInk = Color::FromRgba8(236, 239, 255);
inline constexpr Color kInkSoft = Color::FromRgba8(170, 176, 214);
inline constexpr Color kGold = Color::FromRgba8(255, 196, 58);
inline constexpr Color kGoldDeep = Color::FromRgba8(232, 146, 22);
inline constexpr Color kTeal = Color::FromRgba8(34, 189, 157);
inline constexpr Color kTealLight = Color::FromRgba8(36, 203, 169);
inline constexpr Color kViolet = Color::FromRgba8(168, 92, 255);
inline constexpr Color kGreen = Color::FromRgba8(120, 230, 140);
inline constexpr Color kButtonInk = Color::FromRgba8(48, 32, 8);
// Behind an open panel: the backdrop's navy, darker, over three quarters of what lies under it.
inline constexpr Color kVeil = Color::FromRgba8(10, 11, 22, 190);

}  // namespace orb::palette

#pragma once

#include <optional>
#include <string_view>

#include "platform/render/Color.h"
#include "platform/render/PixelBuffer.h"

namespace orb {

// The pictures of the ball types, drawn in code: a glossy ball in the type's colour with a darker rim and a
// face whose expression follows the type's face (the emoji its content file names).
class FaceArt {
  public:
    // Side of a ball picture in pixels.
    static constexpr int kSize = 128;
    // The ball's radius as a share of the picture's side: a little room is left for horns and crowns.
    static constexpr float kBallRadiusShare = 0.47f;

    enum class Expression { Smile, Grin, Cool, Nerd, Wink, Starstruck, Devil, Alien, Crown };

    FaceArt() = delete;

    // A square picture with the ball filling it; color is "#RRGGBB" (white when it doesn't parse).
    static PixelBuffer Draw(std::string_view face, std::string_view color, int size = kSize);
    static PixelBuffer Draw(Expression expression, Color color, int size = kSize);
    // The tap's picture: a fingertip's ripple, white so a tint colours it.
    static PixelBuffer DrawTap(int size = kSize);
    // A soft copy of image (a box blur of radius pixels, three passes), for the blurred pictures.
    static PixelBuffer Blurred(const PixelBuffer& image, int radius);

    // The expression drawn for a face; an unknown face smiles.
    static Expression ExpressionOf(std::string_view face);
    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> ParseColor(std::string_view text);
};

}  // namespace orb

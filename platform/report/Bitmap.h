#pragma once
// A grey bitmap of the report engine: what a picture object shows and what the QR wrapper draws.
#include <cstdint>
#include <vector>

namespace report {

// One byte per pixel, rows top to bottom: 0 black, 255 white.
struct TBitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    TBitmap() = default;
    TBitmap(int width, int height, std::uint8_t fill = 255)
        : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill)
    {
    }
    bool Empty() const { return Width <= 0 || Height <= 0; }
    std::uint8_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)]; }
    std::uint8_t& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)]; }
};

} // namespace report

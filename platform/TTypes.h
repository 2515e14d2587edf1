#pragma once
// The kit's small value types.
#include <cstdint>

// A colour as four floats, 0..1.
struct TColor {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr TColor() = default;
    constexpr TColor(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const TColor&) const = default;
};

// A colour packed as 0xAARRGGBB, the layout of locked texture pixels.
struct TColor32 {
    uint32_t argb = 0xff000000u;
    constexpr TColor32() = default;
    constexpr explicit TColor32(uint32_t packed) : argb(packed) {}
    constexpr TColor32(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
        : argb((uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b)) {}
    // Channels of a float colour, each clamped to 0..1 and truncated from x 255
    // (a NaN channel gives 0).
    explicit TColor32(const TColor& c);
    constexpr uint8_t Red() const { return uint8_t(argb >> 16); }
    constexpr uint8_t Green() const { return uint8_t(argb >> 8); }
    constexpr uint8_t Blue() const { return uint8_t(argb); }
    constexpr uint8_t Alpha() const { return uint8_t(argb >> 24); }
    bool operator==(const TColor32&) const = default;
};

struct TVec2 {
    float x = 0, y = 0;
    constexpr TVec2() = default;
    constexpr TVec2(float px, float py) : x(px), y(py) {}
    bool operator==(const TVec2&) const = default;
};

// Integer rectangle; right and bottom are exclusive.
struct TRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr int GetWidth() const { return right - left; }
    constexpr int GetHeight() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const TRect&) const = default;
};

struct TPoint {
    int x = 0, y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int px, int py) : x(px), y(py) {}
    bool operator==(const TPoint&) const = default;
};

// A 2D affine transform as a 3x3 matrix acting on column vectors (x, y, 1).
// Rotations turn clockwise on the y-down screen for positive radians.
struct TMat3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static TMat3 Identity() { return TMat3(); }
    static TMat3 Translation(float x, float y);
    static TMat3 Scale(float sx, float sy);
    static TMat3 Rotation(float radians);
    TMat3 operator*(const TMat3& rhs) const;
    TVec2 Apply(TVec2 p) const;
};

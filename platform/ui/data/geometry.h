// Points and rectangles in character cells. A rectangle spans a.x..b.x-1 and
// a.y..b.y-1: b is one past the last column and row.
#pragma once

#include <algorithm>

// Value types for arithmetic on cells: TRect is built from two TPoint corners, and its operations
// change those corners in place. Corners are not put back in order afterwards, so a rectangle may
// end up inverted, which isEmpty() reports and for which contains() is false.
struct TPoint {
    int x = 0, y = 0;
    TPoint& operator+=(TPoint p) {
        x += p.x;
        y += p.y;
        return *this;
    }
    TPoint& operator-=(TPoint p) {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    friend TPoint operator+(TPoint a, TPoint b) { return a += b; }
    friend TPoint operator-(TPoint a, TPoint b) { return a -= b; }
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    TPoint a, b;
    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    void move(int dx, int dy) {
        a.x += dx;
        a.y += dy;
        b.x += dx;
        b.y += dy;
    }
    // Each side moves, so the width changes by twice dx: grow(-1, -1) turns 10 columns into 8.
    void grow(int dx, int dy) {
        a.x -= dx;
        a.y -= dy;
        b.x += dx;
        b.y += dy;
    }
    // Rectangles that do not meet give an inverted result: columns 0..5 with 8..10 leave a.x = 8
    // and b.x = 5, which isEmpty() detects.
    void intersect(const TRect& r) {
        a.x = std::max(a.x, r.a.x);
        a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x);
        b.y = std::min(b.y, r.b.y);
    }
    // Corners count even when a rectangle is empty: a default TRect joined with (5, 5, 8, 8)
    // becomes (0, 0, 8, 8).
    void Union(const TRect& r) {
        a.x = std::min(a.x, r.a.x);
        a.y = std::min(a.y, r.a.y);
        b.x = std::max(b.x, r.b.x);
        b.y = std::max(b.y, r.b.y);
    }
    bool contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    bool isEmpty() const { return a.x >= b.x || a.y >= b.y; }
    bool operator==(const TRect&) const = default;
};

// A title bar is what a player drags a window back with, so it is the part that must be on a
// display; the rest may hang over an edge as it did when the window was left.
#include "engine/platform/window_placement.h"

#include <algorithm>
#include <cstdlib>

namespace engine::window {
namespace {

// The part of a window's top edge a player can grab: its height and how wide a piece must show.
constexpr int kTitleHeight = 32, kGrabWidth = 64;
// How far the next window of a cascade sits from the last, and how close counts as on top of it.
constexpr int kCascadeStep = 32, kSameCorner = 8;

long long overlap(const Area& a, const Placement& p) {
  long long w = std::min(a.x + a.width, p.x + p.width) - std::max(a.x, p.x);
  long long h = std::min(a.y + a.height, p.y + p.height) - std::max(a.y, p.y);
  return w > 0 && h > 0 ? w * h : 0;
}

bool titleReachable(const Area& a, const Placement& p) {
  int left = std::max(a.x, p.x), right = std::min(a.x + a.width, p.x + p.width);
  return right - left >= kGrabWidth && p.y >= a.y - kTitleHeight / 2 && p.y + kTitleHeight <= a.y + a.height;
}

}  // namespace

Placement fitToDisplays(Placement wanted, const std::vector<Area>& displays, int minWidth, int minHeight) {
  if (displays.empty()) return wanted;
  const Area* on = &displays.front();
  long long best = 0;
  for (const Area& a : displays) {
    if (long long o = overlap(a, wanted); o > best) best = o, on = &a;
  }
  wanted.width = std::max(minWidth, std::min(wanted.width, on->width));
  wanted.height = std::max(minHeight, std::min(wanted.height, on->height));
  bool reachable =
      std::any_of(displays.begin(), displays.end(), [&](const Area& a) { return titleReachable(a, wanted); });
  if (!reachable) {
    wanted.x = on->x + std::max(0, (on->width - wanted.width) / 2);
    wanted.y = on->y + std::max(0, (on->height - wanted.height) / 2);
  }
  return wanted;
}

std::pair<int, int> offOthers(std::pair<int, int> corner, const std::vector<std::pair<int, int>>& others,
                              const Area& display, int width, int height) {
  auto taken = [&](std::pair<int, int> c) {
    return std::any_of(others.begin(), others.end(), [&](const std::pair<int, int>& o) {
      return std::abs(o.first - c.first) < kSameCorner && std::abs(o.second - c.second) < kSameCorner;
    });
  };
  // Each other window takes one corner at most: one try more than there are others.
  for (size_t i = 0; i <= others.size() && taken(corner); ++i) {
    corner.first += kCascadeStep, corner.second += kCascadeStep;
    bool leaves = corner.first + width > display.x + display.width ||
                  corner.second + height > display.y + display.height;
    if (leaves) corner = {display.x, display.y};
  }
  return corner;
}

}  // namespace engine::window

// The coin packs of the store, in one table: what each pack is called at the purchase service, the
// credits it shows and grants, its image, its ribbon and its analytics value. The store, its pack
// tiles and the purchase grants all read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace coin_packs {

struct Pack {
  int productNumber;  // 5 to 8; the product is "coin_" followed by it
  int32_t credits;    // shown on the tile and granted for a purchase
  const char* image;  // the tile's sprite frame
  bool hot;           // carries the "hot" ribbon
  int analytics;      // the value of its purchase event
};

// The packs in store order (a 2 x 2 grid, first row at the top, left to right).
inline constexpr std::array<Pack, 4> kPacks = {{
    {5, 500, "store_pack_1.png", false, 4},
    {6, 1200, "store_pack_2.png", false, 5},
    {7, 2600, "store_pack_3.png", true, 6},
    {8, 5000, "store_pack_4.png", false, 7},
}};

// "coin_" followed by the product number.
std::string productName(int productNumber);
// The pack whose product name is exactly name, or nullptr.
const Pack* byName(const std::string& name);
// The pack of a product number, or nullptr.
const Pack* byNumber(int productNumber);

}  // namespace coin_packs

// Product names are computed from the numbers, so a pack's name and its number cannot disagree.
#include "Utils/coin_packs.h"

namespace coin_packs {

std::string productName(int productNumber) { return "coin_" + std::to_string(productNumber); }

const Pack* byName(const std::string& name) {
  for (const Pack& pack : kPacks)
    if (name == productName(pack.productNumber)) return &pack;
  return nullptr;
}

const Pack* byNumber(int productNumber) {
  for (const Pack& pack : kPacks)
    if (pack.productNumber == productNumber) return &pack;
  return nullptr;
}

}  // namespace coin_packs

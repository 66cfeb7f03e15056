// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/page_model.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace trimwell {
namespace {

// Lowercases only the ASCII letters A to Z and leaves every other byte as it is, so "PcModel" and
// "pcmodel" fold to the same key while the bytes of a non-ASCII letter must match exactly.
std::string Folded(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return folded;
}

// Built once, on the first lookup, from the node table and then kept for the life of the program.
// Unnamed nodes are left out, and on a duplicate name emplace keeps the lower index.
const std::unordered_map<std::string, std::int16_t>& NodesByName() {
  static const std::unordered_map<std::string, std::int16_t> index = [] {
    std::unordered_map<std::string, std::int16_t> nodes;
    const std::span<const PageNode> all = PageNodes();
    for (std::size_t i = 0; i < all.size(); ++i) {
      // The first of a name wins, as a lookup in the built tree finds it.
      if (!all[i].name.empty()) nodes.emplace(Folded(all[i].name), static_cast<std::int16_t>(i));
    }
    return nodes;
  }();
  return index;
}

}  // namespace

std::int16_t FindPageNode(std::string_view name) {
  // Returning early means an empty name never builds the index. The index holds no empty name, so
  // the lookup would miss anyway.
  if (name.empty()) return kNoNode;
  const auto& nodes = NodesByName();
  const auto found = nodes.find(Folded(name));
  return found == nodes.end() ? kNoNode : found->second;
}

std::int16_t PageHolding(std::string_view name) {
  const std::int16_t node = FindPageNode(name);
  return node == kNoNode ? kNoNode : PageNodes()[static_cast<std::size_t>(node)].page;
}

std::int16_t PageControlIn(std::int16_t page) {
  const std::span<const PageNode> nodes = PageNodes();
  // Parents come before their children in the table, so the search can start just past the page.
  // It returns the first direct child of page control kind. Given kNoNode, the index wraps round
  // to 0, so the search finds a page control with no parent.
  for (std::size_t i = static_cast<std::size_t>(page) + 1; i < nodes.size(); ++i) {
    if (nodes[i].parent == page && nodes[i].kind == PageNodeKind::kPageControl) {
      return static_cast<std::int16_t>(i);
    }
  }
  return kNoNode;
}

std::vector<std::int16_t> CaptionPath(std::int16_t control) {
  const std::span<const PageNode> nodes = PageNodes();
  std::vector<std::int16_t> path;
  // An index outside the table yields an empty path.
  if (control < 0 || static_cast<std::size_t>(control) >= nodes.size()) return path;
  const PageNode& node = nodes[static_cast<std::size_t>(control)];
  // Climbs from the control's parent up to the root, keeping only pages and groups; page controls
  // and other containers add no caption. The climb gathers innermost first, so the reverse puts
  // the outermost first. Example: control 9 in group 6 on page 2, with row heading 7, gathers 6
  // then 2, reverses to 2, 6, then appends 7 and 9.
  for (std::int16_t outer = node.parent; outer != kNoNode;
       outer = nodes[static_cast<std::size_t>(outer)].parent) {
    const PageNodeKind kind = nodes[static_cast<std::size_t>(outer)].kind;
    if (kind == PageNodeKind::kPage || kind == PageNodeKind::kGroup) path.push_back(outer);
  }
  std::reverse(path.begin(), path.end());
  for (std::int16_t heading : {node.row_heading, node.column_heading}) {
    if (heading != kNoNode) path.push_back(heading);
  }
  path.push_back(control);
  return path;
}

}  // namespace trimwell

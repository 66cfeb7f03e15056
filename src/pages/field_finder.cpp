// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/field_finder.h"

#include <QStringList>
#include <algorithm>
#include <span>
#include <unordered_set>
#include <utility>

#include "core/data_dictionary.h"
#include "pages/page_model.h"

namespace trimwell {
namespace {

// "&Pitch" shows as "Pitch", "&&" as "&".
QString WithoutMnemonic(QString text) {
  // After a removal the next search starts one past i, skipping the character that slid into i, so
  // a doubled "&" keeps its second one: in "a&&b" the "&" at 1 goes, and the search from 2 finds
  // none, leaving "a&b".
  for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i < text.size();
       i = text.indexOf(QLatin1Char('&'), i + 1)) {
    text.remove(i, 1);
  }
  return text;
}

// Built from pointer and length, since a string_view need not end in a terminating zero.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// node must be a valid index into PageNodes(), and nothing here checks it. Callers pass only a
// FindPageNode result already checked against kNoNode, or a step of CaptionPath.
const PageNode& NodeAt(std::int16_t node) { return PageNodes()[static_cast<std::size_t>(node)]; }

// The newline between name and path keeps a match from spanning the two, because Match splits on
// spaces and so no word contains a newline.
QString FoldedText(const QString& name, const QString& path) {
  return (name + QLatin1Char('\n') + path).toCaseFolded();
}

}  // namespace

QString JoinedPath(const QStringList& captions) {
  QStringList parts;
  for (const QString& caption : captions) {
    const QString text = WithoutMnemonic(caption).simplified();
    // Only the last kept caption is compared, so {"&Function", "Up", "Up", " ", "Down"} gives
    // "Function > Up > Down", while a repeat further back stays.
    if (!text.isEmpty() && (parts.isEmpty() || parts.constLast() != text)) parts.append(text);
  }
  return parts.join(QStringLiteral(" > "));
}

// Fields are collected in dictionary order, which is the order Match returns them in. seen holds
// one set per type and is indexed by the enum's value for Heli and Aero, so those values must be 0
// and 1.
FieldFinder::FieldFinder(Texts texts) : texts_(std::move(texts)) {
  const std::span<const FieldDescriptor> dictionary = DataDictionary();
  // A control both types share is found once per type, under the name the type gives it.
  std::unordered_set<std::int16_t> seen[2];
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& descriptor = dictionary[i];
    if (descriptor.IsHeader() || descriptor.control_name.empty()) continue;
    const std::int16_t node = FindPageNode(descriptor.control_name);
    if (node == kNoNode || NodeAt(node).kind != PageNodeKind::kControl) continue;
    bool fresh = false;
    for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
      // fresh turns true when the control is new for at least one type the descriptor applies to;
      // a descriptor that applies to neither type is skipped.
      if (descriptor.AppliesTo(type)) fresh |= seen[static_cast<int>(type)].insert(node).second;
    }
    if (!fresh) continue;
    QStringList captions;
    for (const std::int16_t step : CaptionPath(node))
      captions.append(FromView(NodeAt(step).caption));
    FieldPlace place{i, descriptor.model_type, FromView(NodeAt(node).name),
                     QString::fromUtf8(descriptor.name), JoinedPath(captions)};
    // fields_, nodes_ and folded_ grow together, so index i names the same field in all three, as
    // Refresh and Match rely on. first holds the design's English texts, and now starts empty.
    folded_.push_back({FoldedText(place.name, place.path), {}});
    fields_.push_back(std::move(place));
    nodes_.push_back(node);
  }
}

QString FieldFinder::PathNow(std::int16_t control) const {
  QStringList captions;
  for (const std::int16_t step : CaptionPath(control)) captions.append(texts_.caption(step));
  return JoinedPath(captions);
}

void FieldFinder::Refresh() {
  const bool bilingual = texts_.translated;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    FieldPlace& place = fields_[i];
    // The name is looked up from the dictionary's English each time, not from place.name, so
    // repeated calls never translate an already translated name.
    place.name = texts_.name(QString::fromUtf8(DataDictionary()[place.descriptor].name));
    place.path = PathNow(nodes_[i]);
    QString now = FoldedText(place.name, place.path);
    if (!bilingual) {
      // Untranslated, the captions of the design that the rules have since replaced would only
      // find fields by words the pages no longer show.
      folded_[i].first = std::move(now);
      folded_[i].now.clear();
    } else {
      // An empty now means the texts are unchanged, which lets Match skip the second search.
      folded_[i].now = now == folded_[i].first ? QString() : std::move(now);
    }
  }
}

QList<const FieldPlace*> FieldFinder::Match(QStringView text, ModelType model_type) const {
  QList<const FieldPlace*> found;
  const QString folded = text.toString().toCaseFolded().simplified();
  const QList<QStringView> words = QStringView(folded).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return found;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const FieldPlace& place = fields_[i];
    if (place.model_type != model_type && place.model_type != ModelType::Both) continue;
    // Each word in either language: a German pilot may still type the English name.
    const Folded& texts = folded_[i];
    const bool all = std::all_of(words.begin(), words.end(), [&texts](QStringView word) {
      return texts.first.contains(word) || (!texts.now.isEmpty() && texts.now.contains(word));
    });
    // Refresh rewrites places in place and never resizes fields_, so these pointers stay valid
    // across it, though the texts they show may change.
    if (all) found.append(&place);
  }
  return found;
}

}  // namespace trimwell

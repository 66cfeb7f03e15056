// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BINDING_WINDOW_TEXT_WALK_H_
#define TRIMWELL_BINDING_WINDOW_TEXT_WALK_H_

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/window_text_lookup.h"

class QTranslator;
class QWidget;

namespace trimwell {

class Translator;

// The first part of a window text's identifier: the window's class name without its
// namespace, in capitals ("TFRMDEVO7TRANSFER").
[[nodiscard]] QString WindowClassName(const QWidget& window);

// A widget whose text is the model's data (a channel map), not a caption: the walk leaves it.
void MarkAsShowingData(QWidget& widget);

// Called for each translatable text of a window with its identifier WINDOW.NAMEPATH.PROPERTY in
// capitals and its present text; a text returned replaces it.
using WindowTextVisitor =
    std::function<std::optional<QString>(const QString& identifier, const QString& text)>;

// Visits every caption and hint a window defines: label, button and check box texts, group box
// titles, tab captions (under the page's name), menu titles, action texts and tool tips, widget
// tool tips, dock titles, wizard page titles and subtitles, chart axis titles, and the window
// title. The items of radio and check groups stay as they are, and
// objects without a name have no identifier.
void VisitWindowTexts(QWidget& window, const WindowTextVisitor& visit);

// Called with each caption's identifier and the widget showing it (for a tab's caption, its page).
using CaptionVisitor = std::function<void(const QWidget& widget, const QString& identifier)>;
// Visits the identifiers of a page tree's captions (label, button and check box texts, group
// titles, tab captions) as TranslatePageTree finds them, changing nothing.
void VisitPageTreeCaptions(QWidget& root, const QString& window_class_name,
                           const CaptionVisitor& visit);

// Replaces each window text by the translator's text for its identifier.
void TranslateWindowTexts(QWidget& window, const Translator& translator);
// Translates a page tree that no window shows (a report's own), or a page built after its window
// was translated, as the window of the given class ("TFRMDEVO7MODEL") has its texts translated,
// with the catalogue of the run; nothing while no translation is set up.
void TranslatePageTree(QWidget& root, const QString& window_class_name);

// Translates each of the program's windows once, when it is first shown (after it is built and
// before it is drawn). Installed on the application.
class WindowTextTranslator : public QObject {
  Q_OBJECT

 public:
  explicit WindowTextTranslator(const Translator& translator, QObject* parent = nullptr);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const Translator& translator_;
};

// The translation of a run, set up from the executable's place and the chosen language: the
// named texts, Qt's own texts and the window texts. Nothing is translated when there is no
// catalogue for the language. Ending it brings the English texts back.
class ProgramTranslation {
 public:
  ProgramTranslation(const std::filesystem::path& executable, const std::string& language);
  ~ProgramTranslation();
  ProgramTranslation(const ProgramTranslation&) = delete;
  ProgramTranslation& operator=(const ProgramTranslation&) = delete;

  // The catalogue taken, or nothing.
  [[nodiscard]] const Translator* translator() const { return translator_.get(); }

 private:
  std::unique_ptr<Translator> translator_;
  std::unique_ptr<QTranslator> qt_texts_;
  std::unique_ptr<WindowTextTranslator> window_texts_;
};

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_WINDOW_TEXT_WALK_H_

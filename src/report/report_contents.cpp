// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "report/report_contents.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "binding/window_texts.h"
#include "core/data_dictionary.h"
#include "core/field_ranges.h"
#include "core/named_texts.h"
#include "core/value_codec.h"
#include "pages/page_model.h"
#include "pages/palette_colours.h"
#include "pages/record_pages.h"
#include "pages/rules/shown_record.h"
#include "pages/shape_painter.h"
#include "settings/window_text_lookup.h"

namespace trimwell {
namespace {

const PageNode& NodeAt(std::int16_t node) { return PageNodes()[static_cast<std::size_t>(node)]; }

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The list pages show bytes, not the model; they have no place in a report.
bool IsListPage(std::int16_t page) {
  return NodeAt(page).name == "tsDetailedList" || NodeAt(page).name == "tsRaw";
}

// A caption without its mnemonic marks; "&&" is a real ampersand.
QString PlainCaption(QString text) {
  text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

// Whether the node lies inside holder.
bool Holds(std::int16_t holder, std::int16_t node) {
  for (std::int16_t outer = NodeAt(node).parent; outer != kNoNode; outer = NodeAt(outer).parent) {
    if (outer == holder) return true;
  }
  return false;
}

bool ShowsCaption(const PageNode& node) {
  if (node.kind == PageNodeKind::kCaption || node.kind == PageNodeKind::kGroup) return true;
  return node.kind == PageNodeKind::kControl && (node.control_kind == ControlKind::kCheckBox ||
                                                 node.control_kind == ControlKind::kRadioGroup ||
                                                 node.control_kind == ControlKind::kCheckGroup);
}

bool IsCheckBox(std::int16_t node) {
  return node != kNoNode && NodeAt(node).control_kind == ControlKind::kCheckBox;
}

// Reads each page from the page model and the rules' effects at the moment it comes into view, as
// a window's page would show then: a later page's show handler may change what an earlier one
// showed, and the report keeps what the user saw.
class ContentsReader {
 public:
  ContentsReader(const ModelRecord& record, std::span<const rules::ValueNotShown> stored)
      : record_(record) {
    for (const FieldDescriptor& descriptor : DataDictionary()) {
      if (descriptor.IsHeader() || descriptor.control_name.empty()) continue;
      const std::int16_t node = FindPageNode(descriptor.control_name);
      if (node == kNoNode || NodeAt(node).kind != PageNodeKind::kControl) continue;
      if (std::find(controls_.begin(), controls_.end(), node) == controls_.end()) {
        controls_.push_back(node);
      }
    }
    NoteStoredValues(stored);
  }

  ReportContents Read() {
    const RecordPages pages(record_, [this](const RecordPages& shown, std::int16_t page) {
      pages_ = &shown;
      PageShown(page);
    });
    pages_ = &pages;
    contents_.model_name = ValueOf(FindPageNode("edModelNameTypeName"));
    contents_.model_type = ValueOf(FindPageNode("rgModelNameType"));
    Sections(FindPageNode("pcDevo7"), 2);
    pages_ = nullptr;
    return std::move(contents_);
  }

 private:
  const RecordControls& controls() const { return pages_->controls(); }

  // A value the file holds that its control cannot show shows as the control shows it, which is
  // what a save writes; the report adds what the file holds.
  void NoteStoredValues(std::span<const rules::ValueNotShown> stored) {
    const QString decimal_point = QLocale().decimalPoint();
    const char separator = decimal_point.size() == 1 ? decimal_point.front().toLatin1() : '.';
    for (const rules::ValueNotShown& value : stored) {
      const FieldDescriptor& d = DataDictionary()[value.field];
      const std::int16_t node = FindPageNode(d.control_name);
      if (node == kNoNode) continue;
      std::string text = ValueListText(d, value.stored);
      if (text.empty()) text = ValueText(value.stored, separator);
      stored_.insert(node, QString::fromStdString(text));
    }
  }

  // What a user sees of a page as it comes into view; a page that holds pages shows theirs.
  void PageShown(std::int16_t page) {
    shown_.insert(page);
    if (IsListPage(page) || PageControlIn(page) != kNoNode) return;
    if (IsUnusedProgramMixer(page)) {
      unused_.insert(page);
      return;
    }
    ReportSection& read = pages_read_[page];
    ReadPage(page, read);
  }

  // A program mixer set to Inhibit does nothing; the report leaves it out.
  bool IsUnusedProgramMixer(std::int16_t page) const {
    const std::string_view name = NodeAt(page).name;
    constexpr std::string_view kMixer = "tsFunctionProgramMixProgram";
    if (!name.starts_with(kMixer)) return false;
    const std::string mode = "cb" + std::string(name.substr(2)) + "Mode";
    const std::int16_t control = FindPageNode(mode);
    return control != kNoNode && controls().Index(rules::Control(control)) == 0;
  }

  // A page that holds sub-pages keeps its heading only when one of them has something to show.
  void Sections(std::int16_t page_control, int level) {
    const std::span<const PageNode> nodes = PageNodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const auto page = static_cast<std::int16_t>(i);
      if (nodes[i].parent != page_control || nodes[i].kind != PageNodeKind::kPage) continue;
      if (!shown_.contains(page) || IsListPage(page) || unused_.contains(page)) continue;
      std::vector<ReportSection>& sections = contents_.sections;
      const std::size_t start = sections.size();
      sections.push_back({std::min(level, 5), PlainCaption(DesignedCaption(page)), {}, {}});
      if (const std::int16_t nested = PageControlIn(page); nested != kNoNode) {
        Sections(nested, level + 1);
      } else if (auto read = pages_read_.find(page); read != pages_read_.end()) {
        sections.back().values = std::move(read->values);
        sections.back().charts = std::move(read->charts);
      }
      const ReportSection& own = sections[start];
      if (sections.size() == start + 1 && own.values.empty() && own.charts.empty()) {
        sections.pop_back();
      }
    }
  }

  // A caption the rules never set, in the language of the run as the window's texts are.
  static QString DesignedCaption(std::int16_t node) {
    const PageNode& design = NodeAt(node);
    if (design.text_id.empty()) return FromView(design.caption);
    return TranslatedWindowText(FromView(design.text_id), FromView(design.caption));
  }

  QString CaptionNow(std::int16_t node) const {
    if (!controls().CaptionSet(node)) return DesignedCaption(node);
    return TranslatedCaption(FromView(controls().Caption(node)));
  }

  // Whether the node shows on its page: neither it nor what holds it up to the page is hidden.
  bool VisibleOn(std::int16_t node, std::int16_t page) const {
    for (std::int16_t at = node; at != page && at != kNoNode; at = NodeAt(at).parent) {
      if (!controls().Visible(at)) return false;
    }
    return true;
  }

  // Whether the node takes input: neither it nor anything that holds it is disabled.
  bool EnabledNow(std::int16_t node) const {
    for (std::int16_t at = node; at != kNoNode; at = NodeAt(at).parent) {
      if (!controls().Enabled(at)) return false;
    }
    return true;
  }

  // What a heading shows, unless it is hidden: a rule hides the label of a control it hides.
  QString HeadingText(std::int16_t heading) const {
    if (heading == kNoNode || !controls().Visible(heading) || !ShowsCaption(NodeAt(heading))) {
      return {};
    }
    return PlainCaption(CaptionNow(heading));
  }

  // The field's name, as the window names the control for the model type in view.
  QString AccessibleName(std::int16_t control) const {
    const std::vector<std::size_t>* descriptors =
        rules::ControlDescriptorsNamed(NodeAt(control).name);
    if (descriptors == nullptr) return {};
    const ModelType model_type = pages_->records().Type();
    std::optional<std::size_t> named;
    for (const bool applying : {false, true}) {
      for (const std::size_t descriptor : *descriptors) {
        if (DataDictionary()[descriptor].AppliesTo(model_type) == applying) named = descriptor;
      }
    }
    return named ? QString::fromUtf8(DataDictionary()[*named].name) : QString();
  }

  // The caption the page shows for the control: the headings its page recorded for it (its row's
  // label, its column's heading) and its own text, as the rules and the translation left them.
  // Where a page gives none, the field's name is what is left.
  QString CaptionOf(std::int16_t control) const {
    QStringList parts;
    const auto add = [&parts](const QString& part) {
      if (!part.isEmpty() && !parts.contains(part)) parts.append(part);
    };
    const PageNode& node = NodeAt(control);
    add(HeadingText(node.row_heading));
    add(HeadingText(node.column_heading));
    if (ShowsCaption(node)) add(PlainCaption(CaptionNow(control)));
    if (parts.isEmpty()) return AccessibleName(control);
    return parts.join(QStringLiteral(" – "));
  }

  // The first label that heads the control: its row's caption inside a block ("D/R", "Output").
  QString LabelHeading(std::int16_t control) const {
    for (const std::int16_t heading :
         {NodeAt(control).row_heading, NodeAt(control).column_heading}) {
      if (heading != kNoNode && NodeAt(heading).kind == PageNodeKind::kCaption) {
        return HeadingText(heading);
      }
    }
    return {};
  }

  // The value as its control shows it.
  QString ValueOf(std::int16_t control) const {
    if (control == kNoNode) return {};
    const PageNode& node = NodeAt(control);
    const rules::Control handle(control);
    const double value = controls().Value(handle);
    const auto whole = static_cast<int>(value);
    switch (node.control_kind) {
      case ControlKind::kSpinEdit:
      case ControlKind::kFloatSpinEdit: {
        const QLocale locale;
        const std::optional<FieldRange> range = ControlRange(node.name);
        QString text = node.control_kind == ControlKind::kSpinEdit
                           ? locale.toString(whole)
                           : locale.toString(value, 'f', range ? range->decimals : 0);
        // A spin edit shows no group separators.
        if (std::abs(value) >= 1000) text.remove(locale.groupSeparator());
        return text;
      }
      case ControlKind::kComboBox:
        return QString::fromStdString(controls().ItemText(control, whole));
      case ControlKind::kCheckBox:
        return Tr(value == 1 ? TextId::kReportYes : TextId::kReportNo);
      case ControlKind::kEdit: {
        const std::vector<std::size_t>* descriptors = rules::ControlDescriptorsNamed(node.name);
        if (descriptors == nullptr) return {};
        const FieldValue shown = pages_->records().Value(*descriptors);
        if (!shown.IsText()) return QString::fromStdString(ValueText(shown));
        const std::string text = shown.AsText().substr(0, shown.AsText().find('\0'));
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
      }
      case ControlKind::kRadioGroup:
        return whole >= 0 && whole < static_cast<int>(node.items.size())
                   ? PlainCaption(FromView(node.items[static_cast<std::size_t>(whole)]))
                   : QString();
      case ControlKind::kCheckGroup: {
        QStringList checked;
        for (std::size_t i = 0; i < node.items.size(); ++i) {
          if ((whole & (1 << i)) != 0) checked.append(PlainCaption(FromView(node.items[i])));
        }
        return checked.join(QStringLiteral(", "));
      }
      case ControlKind::kNone:
        break;
    }
    return {};
  }

  ReportValue Value(std::int16_t control, const QString& caption) const {
    QString shown = ValueOf(control);
    if (const auto stored = stored_.constFind(control); stored != stored_.constEnd()) {
      shown = FormatText(Tr(TextId::kReportStored), {shown, *stored});
    }
    return {FromView(NodeAt(control).name), caption, shown, EnabledNow(control)};
  }

  void ReadPage(std::int16_t page, ReportSection& section) {
    std::vector<std::int16_t> shown;
    for (const std::int16_t control : controls_) {
      if (Holds(page, control) && VisibleOn(control, page)) shown.push_back(control);
    }
    // A chart takes the controls of its block, so they are read beside it, not among the rows.
    std::unordered_set<std::int16_t> charted;
    for (const PagePreview& preview : PagePreviews()) {
      if (!Holds(page, preview.node) || !VisibleOn(preview.node, page)) continue;
      ReportChart chart;
      chart.caption = FromView(NodeAt(preview.node).caption);
      chart.image = contents_.charts.size();
      contents_.charts.push_back(Render(preview));
      std::vector<std::int16_t> block;
      for (const std::int16_t control : shown) {
        if (std::find(preview.block.begin(), preview.block.end(), control) != preview.block.end()) {
          block.push_back(control);
        }
      }
      ReadBlock(block, chart);
      charted.insert(block.begin(), block.end());
      section.charts.push_back(std::move(chart));
    }

    std::vector<std::pair<std::int16_t, QString>> rows;
    QHash<QString, int> uses;
    for (const std::int16_t control : shown) {
      if (charted.contains(control)) continue;
      rows.emplace_back(control, CaptionOf(control));
      ++uses[rows.back().second];
    }
    for (const auto& [control, page_caption] : rows) {
      // Where the page's own caption names several values, the field's name tells them apart.
      const QString name = AccessibleName(control);
      const QString caption = uses.value(page_caption) > 1 && !name.isEmpty() ? name : page_caption;
      section.values.push_back(Value(control, caption));
    }
  }

  // A point is a value headed by a check box of the same block, which says whether it is used.
  void ReadBlock(const std::vector<std::int16_t>& block, ReportChart& chart) const {
    std::unordered_set<std::int16_t> point_parts;
    const auto in_block = [&block](std::int16_t node) {
      return std::find(block.begin(), block.end(), node) != block.end();
    };
    for (const std::int16_t control : block) {
      std::int16_t check = kNoNode;
      for (const std::int16_t heading :
           {NodeAt(control).row_heading, NodeAt(control).column_heading}) {
        if (IsCheckBox(heading) && in_block(heading)) check = heading;
      }
      if (check == kNoNode) continue;
      if (chart.points.empty()) {
        chart.used_heading = LabelHeading(check);
        chart.value_heading = LabelHeading(control);
      }
      const QString name = PlainCaption(CaptionNow(check));
      chart.points.push_back({name, Value(check, name), Value(control, name)});
      point_parts.insert(check);
      point_parts.insert(control);
    }
    for (const std::int16_t control : block) {
      if (point_parts.contains(control)) continue;
      const QString label = LabelHeading(control);
      chart.values.push_back(Value(control, label.isEmpty() ? CaptionOf(control) : label));
    }
  }

  // The range a spin edit offers now: the rules may have raised its lowest value.
  EditRange RangeOf(std::int16_t edit) const {
    const PageNode& node = NodeAt(edit);
    const std::optional<FieldRange> range = ControlRange(node.name);
    const double minimum = controls().Minimum(rules::Control(edit));
    if (!range) return {minimum, minimum, 1};
    const double step =
        node.control_kind == ControlKind::kSpinEdit ? static_cast<int>(range->step) : range->step;
    return {minimum, std::max(minimum, range->maximum), step};
  }

  double NumberOf(std::int16_t control) const {
    return control == kNoNode ? 0 : controls().Value(rules::Control(control));
  }

  // The preview as the page shows it, at its size on the screen, in its state and on paper.
  QImage Render(const PagePreview& preview) const {
    ShapeDrawing shape;
    const std::span<const std::int16_t> inputs = preview.inputs;
    if (preview.shape == PreviewShape::kCurve) {
      CurvePoints points;
      for (int i = 0; i < kCurvePointCount; ++i) {
        points[static_cast<std::size_t>(i)] = {
            NumberOf(inputs[static_cast<std::size_t>(i)]) == 1,
            NumberOf(inputs[static_cast<std::size_t>(kCurvePointCount + i)])};
      }
      const std::int16_t exponential = inputs[2 * kCurvePointCount];
      shape = CurveShape(points, RangeOf(inputs[kCurvePointCount]),
                         exponential != kNoNode && NumberOf(exponential) == 1);
    } else {
      shape = DrExpoShape(NumberOf(inputs[0]), NumberOf(inputs[1]), RangeOf(inputs[0]));
    }
    return ShapeImage(shape, ShapeSize(QFontMetrics(QGuiApplication::font())),
                      ColoursFor(PaperPalette()), EnabledNow(preview.node));
  }

  const ModelRecord& record_;
  const RecordPages* pages_ = nullptr;
  // The controls the data dictionary names, in its order.
  std::vector<std::int16_t> controls_;
  QHash<std::int16_t, QString> stored_;
  QSet<std::int16_t> shown_;
  QSet<std::int16_t> unused_;
  QHash<std::int16_t, ReportSection> pages_read_;
  ReportContents contents_;
};

}  // namespace

ReportContents ReadModelReport(const ModelRecord& record,
                               std::span<const rules::ValueNotShown> stored) {
  return ContentsReader(record, stored).Read();
}

}  // namespace trimwell

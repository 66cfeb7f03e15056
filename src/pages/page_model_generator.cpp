// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Writes the page model's table: builds every page as the window does, on the offscreen platform,
// and writes down each page, each named widget and each caption on the way to a control. Run by
// the build; the file it writes is compiled into the page model.
//
//   trimwell-page-model-generator OUTPUT.cpp

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "binding/window_text_walk.h"
#include "pages/check_group.h"
#include "pages/control_factory.h"
#include "pages/curve_preview.h"
#include "pages/page_model.h"
#include "pages/page_tree.h"
#include "pages/radio_group.h"

namespace trimwell {
namespace {

// The window the pages belong to, as their captions are identified in the catalogues.
constexpr char kWindowClass[] = "TFRMDEVO7MODEL";

struct Node {
  const QWidget* widget;
  PageNodeKind kind;
  std::int16_t parent;
  std::int16_t page;
  bool deferred;
};

bool IsNamed(const QWidget& widget) {
  const QString name = widget.objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

PageNodeKind KindOf(const QWidget& widget) {
  if (KindOfWidget(&widget) != ControlKind::kNone) return PageNodeKind::kControl;
  if (qobject_cast<const QTabWidget*>(&widget)) return PageNodeKind::kPageControl;
  if (PageControlShowing(&widget) != nullptr) return PageNodeKind::kPage;
  if (qobject_cast<const QGroupBox*>(&widget)) return PageNodeKind::kGroup;
  if (qobject_cast<const QLabel*>(&widget) || qobject_cast<const QAbstractButton*>(&widget)) {
    return PageNodeKind::kCaption;
  }
  return PageNodeKind::kOther;
}

bool HiddenAsDesigned(const QWidget& widget) {
  // Every widget is hidden until its window shows; one hidden on purpose says so. A page control
  // hides the pages not in view, which the rules show and hide by their tabs instead.
  return PageControlShowing(&widget) == nullptr &&
         widget.testAttribute(Qt::WA_WState_ExplicitShowHide) &&
         widget.testAttribute(Qt::WA_WState_Hidden);
}

class Collector {
 public:
  explicit Collector(const QWidget& root) {
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
      for (const QWidget* heading : HeadingsOf(widget)) headings_.insert(heading);
    }
    Collect(root, kNoNode, kNoNode);
  }

  [[nodiscard]] const std::vector<Node>& nodes() const { return nodes_; }
  [[nodiscard]] std::int16_t IndexOf(const QWidget* widget) const {
    return index_.value(widget, kNoNode);
  }

 private:
  void Collect(const QWidget& widget, std::int16_t parent, std::int16_t page) {
    // A tab bar's scroll buttons are Qt's, not the design's.
    if (qobject_cast<const QTabBar*>(&widget)) return;
    const PageNodeKind kind = KindOf(widget);
    const bool deferred = dynamic_cast<const DeferredPage*>(&widget) != nullptr;
    if (IsNamed(widget) || kind == PageNodeKind::kGroup || kind == PageNodeKind::kControl ||
        headings_.contains(&widget)) {
      const auto index = static_cast<std::int16_t>(nodes_.size());
      nodes_.push_back({&widget, kind, parent, page, deferred});
      index_.insert(&widget, index);
      parent = index;
      if (deferred) page = index;
      // A control's children are its own parts (a spin edit's line edit, a group's buttons).
      if (kind == PageNodeKind::kControl) return;
    }
    // A page control keeps its pages in stacking order; the tabs' order is the tree's.
    if (const auto* stack = qobject_cast<const QStackedWidget*>(&widget)) {
      for (int i = 0; i < stack->count(); ++i) Collect(*stack->widget(i), parent, page);
      return;
    }
    for (const QObject* child : widget.children()) {
      if (child->isWidgetType()) Collect(*static_cast<const QWidget*>(child), parent, page);
    }
  }

  QSet<const QWidget*> headings_;
  std::vector<Node> nodes_;
  QHash<const QWidget*, std::int16_t> index_;
};

// A C++ string literal of the text's UTF-8 bytes.
std::string Literal(const QString& text) {
  std::string literal = "\"";
  for (const char c : text.toUtf8()) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      literal += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
      literal += escaped;
    }
  }
  return literal + '"';
}

const char* Name(PageNodeKind kind) {
  switch (kind) {
    case PageNodeKind::kPageControl:
      return "kPageControl";
    case PageNodeKind::kPage:
      return "kPage";
    case PageNodeKind::kGroup:
      return "kGroup";
    case PageNodeKind::kControl:
      return "kControl";
    case PageNodeKind::kCaption:
      return "kCaption";
    case PageNodeKind::kOther:
      break;
  }
  return "kOther";
}

const char* Name(ControlKind kind) {
  switch (kind) {
    case ControlKind::kFloatSpinEdit:
      return "kFloatSpinEdit";
    case ControlKind::kSpinEdit:
      return "kSpinEdit";
    case ControlKind::kCheckBox:
      return "kCheckBox";
    case ControlKind::kRadioGroup:
      return "kRadioGroup";
    case ControlKind::kComboBox:
      return "kComboBox";
    case ControlKind::kEdit:
      return "kEdit";
    case ControlKind::kCheckGroup:
      return "kCheckGroup";
    case ControlKind::kNone:
      break;
  }
  return "kNone";
}

// The items a choice offers as designed; none for any other widget.
QStringList ItemsOf(const QWidget& widget) {
  QStringList items;
  if (const auto* box = qobject_cast<const QComboBox*>(&widget)) {
    for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
  } else if (const auto* group = qobject_cast<const RadioGroup*>(&widget)) {
    for (int i = 0; i < group->ItemCount(); ++i) items.append(group->Item(i)->text());
  } else if (const auto* group = qobject_cast<const CheckGroup*>(&widget)) {
    for (int i = 0; i < group->ItemCount(); ++i) items.append(group->Item(i)->text());
  }
  return items;
}

// "{kName + first, count}", or "{}" for nothing.
std::string Slice(const char* array, std::size_t first, std::size_t count) {
  if (count == 0) return "{}";
  return "{" + std::string(array) + " + " + std::to_string(first) + ", " + std::to_string(count) +
         "}";
}

// The previews' table: what each draws from and the controls of its block, as node numbers.
std::string Previews(const QWidget& root, const Collector& collector) {
  std::ostringstream nodes;
  std::ostringstream previews;
  std::size_t count = 0;
  const auto slice = [&nodes, &count](const std::vector<std::int16_t>& part) {
    for (const std::int16_t node : part) nodes << node << ", ";
    const std::string text = Slice("kPreviewNodes", count, part.size());
    count += part.size();
    return text;
  };
  std::vector<const ShapePreview*> in_tree_order;
  for (const ShapePreview* preview : root.findChildren<const ShapePreview*>()) {
    in_tree_order.push_back(preview);
  }
  std::sort(in_tree_order.begin(), in_tree_order.end(),
            [&collector](const ShapePreview* a, const ShapePreview* b) {
              return collector.IndexOf(a) < collector.IndexOf(b);
            });
  for (const ShapePreview* preview : in_tree_order) {
    std::vector<std::int16_t> inputs;
    for (const QWidget* input : preview->Inputs()) inputs.push_back(collector.IndexOf(input));
    std::vector<std::int16_t> block;
    for (const Node& node : collector.nodes()) {
      if (node.kind == PageNodeKind::kControl &&
          preview->parentWidget()->isAncestorOf(node.widget)) {
        block.push_back(collector.IndexOf(node.widget));
      }
    }
    const char* shape = qobject_cast<const CurvePreview*>(preview) ? "kCurve" : "kDrExpo";
    previews << "    {" << collector.IndexOf(preview) << ", PreviewShape::" << shape << ", "
             << slice(inputs) << ", ";
    previews << slice(block) << "},\n";
  }
  return "constexpr std::int16_t kPreviewNodes[] = {\n    " + nodes.str() +
         "\n};\n\nconstexpr PagePreview kPreviews[] = {\n" + previews.str() + "};\n\n";
}

std::string Table(QWidget& root) {
  const Collector collector(root);
  QHash<const QWidget*, QString> text_ids;
  VisitPageTreeCaptions(root, QLatin1String(kWindowClass),
                        [&text_ids](const QWidget& widget, const QString& identifier) {
                          if (!text_ids.contains(&widget)) text_ids.insert(&widget, identifier);
                        });

  std::ostringstream out;
  out << "// Written by trimwell-page-model-generator from the page builders.\n\n"
         "#include \"pages/page_model.h\"\n\n"
         "namespace trimwell {\n"
         "namespace {\n\n"
         "using K = PageNodeKind;\n"
         "using C = ControlKind;\n\n";
  std::ostringstream items;
  std::ostringstream nodes;
  std::size_t item_count = 0;
  for (const Node& node : collector.nodes()) {
    const QWidget& widget = *node.widget;
    const QStringList own_items = ItemsOf(widget);
    for (const QString& item : own_items) items << "    " << Literal(item) << ",\n";
    const std::int16_t row = collector.IndexOf(RowHeadingOf(&widget));
    const std::int16_t column = collector.IndexOf(ColumnHeadingOf(&widget));
    // A preview's caption is its title, which its accessible name carries.
    const QString caption = qobject_cast<const ShapePreview*>(&widget) != nullptr
                                ? widget.accessibleName()
                                : CaptionShown(&widget);
    nodes << "    {" << Literal(IsNamed(widget) ? widget.objectName() : QString()) << ", "
          << Literal(caption) << ", " << Literal(text_ids.value(&widget)) << ", "
          << Literal(node.kind == PageNodeKind::kControl ? ControlHint(&widget) : QString()) << ", "
          << node.parent << ", " << node.page << ", " << row << ", " << column
          << ", K::" << Name(node.kind) << ", C::" << Name(KindOfWidget(&widget)) << ", "
          << (HiddenAsDesigned(widget) ? "true" : "false") << ", "
          << (widget.testAttribute(Qt::WA_ForceDisabled) ? "true" : "false") << ", "
          << (node.deferred ? "true" : "false") << ", "
          << Slice("kItems", item_count, static_cast<std::size_t>(own_items.size())) << "},\n";
    item_count += static_cast<std::size_t>(own_items.size());
  }
  out << "constexpr std::string_view kItems[] = {\n"
      << items.str() << "};\n\n"
      << "constexpr PageNode kNodes[] = {\n"
      << nodes.str() << "};\n\n"
      << Previews(root, collector)
      << "}  // namespace\n\n"
         "std::span<const PageNode> PageNodes() { return kNodes; }\n\n"
         "std::span<const PagePreview> PagePreviews() { return kPreviews; }\n\n"
         "}  // namespace trimwell\n";
  return out.str();
}

// Rewrites the file only when its text changes, so a build that changed no page compiles
// nothing again.
bool WriteIfChanged(const char* path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in && std::string(std::istreambuf_iterator<char>(in), {}) == text) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace
}  // namespace trimwell

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: trimwell-page-model-generator OUTPUT.cpp\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const std::unique_ptr<QTabWidget> root(trimwell::BuildPageTree());
  if (!trimwell::WriteIfChanged(argv[1], trimwell::Table(*root))) {
    std::fprintf(stderr, "trimwell-page-model-generator: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

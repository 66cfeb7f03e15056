// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "binding/window_text_walk.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>
#include <QWidget>
#include <QWizardPage>
#include <map>
#include <utility>

#include "core/named_texts.h"
#include "pages/check_group.h"
#include "pages/radio_group.h"
#include "settings/translation.h"
#include "settings/window_text_lookup.h"

namespace trimwell {
namespace {

constexpr char kTranslatedProperty[] = "trimwellTextsTranslated";
constexpr char kShowsDataProperty[] = "trimwellShowsData";

// One translatable property: how to read and write it, and its name in the identifier.
template <typename Object>
struct TextProperty {
  const char* name;
  QString (*get)(const Object&);
  void (*set)(Object&, const QString&);
};

class Walk {
 public:
  Walk(const QString& window_class_name, const WindowTextVisitor& visit,
       const CaptionVisitor* captions = nullptr)
      : prefix_(window_class_name + QLatin1Char('.')), visit_(visit), captions_(captions) {}

  // The widget whose texts are visited next: for a tab's caption, its page.
  void At(const QWidget& widget) { at_ = &widget; }

  template <typename Object>
  void Visit(Object& object, const QString& name, const TextProperty<Object>& property) {
    const QString text = property.get(object);
    if (name.isEmpty() || text.isEmpty()) return;
    const QString identifier =
        (prefix_ + name + QLatin1Char('.') + QLatin1String(property.name)).toUpper();
    if (captions_ != nullptr && at_ != nullptr && qstrcmp(property.name, "CAPTION") == 0) {
      (*captions_)(*at_, identifier);
    }
    if (const std::optional<QString> replaced = visit_(identifier, text)) {
      if (*replaced != text) property.set(object, *replaced);
    }
  }

  // The window's own caption has no name path: WINDOW.CAPTION.
  void VisitWindowTitle(QWidget& window) {
    const QString text = window.windowTitle();
    if (text.isEmpty()) return;
    if (const std::optional<QString> replaced = visit_(prefix_ + QStringLiteral("CAPTION"), text)) {
      window.setWindowTitle(*replaced);
    }
  }

 private:
  QString prefix_;
  const WindowTextVisitor& visit_;
  const CaptionVisitor* captions_;
  const QWidget* at_ = nullptr;
};

const TextProperty<QLabel> kLabelCaption{"CAPTION", [](const QLabel& l) { return l.text(); },
                                         [](QLabel& l, const QString& t) { l.setText(t); }};
const TextProperty<QAbstractButton> kButtonCaption{
    "CAPTION", [](const QAbstractButton& b) { return b.text(); },
    [](QAbstractButton& b, const QString& t) { b.setText(t); }};
const TextProperty<QGroupBox> kGroupCaption{"CAPTION", [](const QGroupBox& g) { return g.title(); },
                                            [](QGroupBox& g, const QString& t) { g.setTitle(t); }};
const TextProperty<QMenu> kMenuCaption{"CAPTION", [](const QMenu& m) { return m.title(); },
                                       [](QMenu& m, const QString& t) { m.setTitle(t); }};
const TextProperty<QAction> kActionCaption{"CAPTION", [](const QAction& a) { return a.text(); },
                                           [](QAction& a, const QString& t) { a.setText(t); }};
const TextProperty<QDockWidget> kDockCaption{
    "CAPTION", [](const QDockWidget& d) { return d.windowTitle(); },
    [](QDockWidget& d, const QString& t) { d.setWindowTitle(t); }};
const TextProperty<QWizardPage> kWizardPageCaption{
    "CAPTION", [](const QWizardPage& p) { return p.title(); },
    [](QWizardPage& p, const QString& t) { p.setTitle(t); }};
const TextProperty<QWizardPage> kWizardPageSubtitle{
    "SUBTITLE", [](const QWizardPage& p) { return p.subTitle(); },
    [](QWizardPage& p, const QString& t) { p.setSubTitle(t); }};
const TextProperty<QWidget> kWidgetHint{"HINT", [](const QWidget& w) { return w.toolTip(); },
                                        [](QWidget& w, const QString& t) { w.setToolTip(t); }};

// An action without a tool tip of its own answers its text without "&"; that is no hint.
const TextProperty<QAction> kActionHint{"HINT",
                                        [](const QAction& a) {
                                          QString plain = a.text();
                                          plain.remove(QLatin1Char('&'));
                                          return a.toolTip() == plain ? QString() : a.toolTip();
                                        },
                                        [](QAction& a, const QString& t) { a.setToolTip(t); }};

// A chart's axis titles are no widget properties; they belong to the chart's view, numbered in
// the chart's order of axes.
struct AxisRef {
  QAbstractAxis* axis;
};
const TextProperty<AxisRef> kAxisCaption{
    "CAPTION", [](const AxisRef& r) { return r.axis->titleText(); },
    [](AxisRef& r, const QString& t) { r.axis->setTitleText(t); }};

struct TabRef {
  QTabWidget* tabs;
  int index;
};
const TextProperty<TabRef> kTabCaption{
    "CAPTION", [](const TabRef& r) { return r.tabs->tabText(r.index); },
    [](TabRef& r, const QString& t) { r.tabs->setTabText(r.index, t); }};

// The items of a radio or check group are its list, which stays as it is.
bool IsGroupItem(const QWidget& widget) {
  const QWidget* parent = widget.parentWidget();
  if (parent == nullptr) return false;
  if (qobject_cast<const RadioGroup*>(parent) || qobject_cast<const CheckGroup*>(parent)) {
    return true;
  }
  const QString name = parent->objectName();
  return name.startsWith(QLatin1String("rg")) || name.startsWith(QLatin1String("cg"));
}

// Unnamed captions (a plain label beside an edit, a dialog's standard buttons) are named after
// their nearest named ancestor, their class and their place among its unnamed children of that
// class: "PNLMODELNAME.QLABEL1". Such a name moves when the layout changes; the lookup by the
// English text still finds the translation then.
class UnnamedNames {
 public:
  QString NameOf(QWidget& widget) {
    if (!widget.objectName().isEmpty()) return widget.objectName();
    if (!qobject_cast<QLabel*>(&widget) && !qobject_cast<QAbstractButton*>(&widget) &&
        !qobject_cast<QGroupBox*>(&widget)) {
      return {};
    }
    const QWidget* owner = widget.parentWidget();
    // Qt's own parts (a scroll area's viewport) carry names of Qt's, not of the layout.
    while (owner != nullptr && (owner->objectName().isEmpty() ||
                                owner->objectName().startsWith(QLatin1String("qt_")))) {
      owner = owner->parentWidget();
    }
    if (owner == nullptr) return {};
    const QString kind =
        QString::fromLatin1(widget.metaObject()->className()).section(QStringLiteral("::"), -1);
    const int number = ++counts_[{owner, kind}];
    return owner->objectName() + QLatin1Char('.') + kind + QString::number(number);
  }

 private:
  std::map<std::pair<const QWidget*, QString>, int> counts_;
};

// Qt's own parts of a window (a wizard's buttons) are translated by Qt's catalogue.
bool IsQtPart(const QWidget& widget) {
  const QString name = widget.objectName();
  return name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("__qt__"));
}

void VisitWidget(Walk& walk, QWidget& widget, UnnamedNames& unnamed) {
  if (IsQtPart(widget) || widget.property(kShowsDataProperty).toBool()) return;
  // A tool button of an action shows the action's texts, which are translated as the action's.
  if (auto* tool = qobject_cast<QToolButton*>(&widget); tool && tool->defaultAction()) return;
  const QString name = unnamed.NameOf(widget);
  walk.At(widget);
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    walk.Visit(*label, name, kLabelCaption);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    if (!IsGroupItem(widget)) walk.Visit(*button, name, kButtonCaption);
  } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    walk.Visit(*group, name, kGroupCaption);
  } else if (auto* menu = qobject_cast<QMenu*>(&widget)) {
    walk.Visit(*menu, name, kMenuCaption);
  } else if (auto* dock = qobject_cast<QDockWidget*>(&widget)) {
    walk.Visit(*dock, name, kDockCaption);
  } else if (auto* page = qobject_cast<QWizardPage*>(&widget)) {
    walk.Visit(*page, name, kWizardPageCaption);
    walk.Visit(*page, name, kWizardPageSubtitle);
  }
  if (auto* view = qobject_cast<QChartView*>(&widget); view && view->chart() && !name.isEmpty()) {
    const QList<QAbstractAxis*> axes = view->chart()->axes();
    for (qsizetype i = 0; i < axes.size(); ++i) {
      AxisRef axis{axes[i]};
      walk.Visit(axis, name + QStringLiteral(".AXIS") + QString::number(i + 1), kAxisCaption);
    }
  }
  if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
    // A tab's caption belongs to its page, as the page's name says.
    for (int i = 0; i < tabs->count(); ++i) {
      TabRef tab{tabs, i};
      walk.At(*tabs->widget(i));
      walk.Visit(tab, tabs->widget(i)->objectName(), kTabCaption);
    }
    walk.At(widget);
  }
  if (!IsGroupItem(widget)) walk.Visit(widget, name, kWidgetHint);
}

}  // namespace

void MarkAsShowingData(QWidget& widget) { widget.setProperty(kShowsDataProperty, true); }

QString WindowClassName(const QWidget& window) {
  QString name = QString::fromLatin1(window.metaObject()->className());
  const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
  if (colons >= 0) name = name.mid(colons + 2);
  return name.toUpper();
}

namespace {

// What the walk starts from: a window, whose own text is its title; or pages built outside their
// window, whose root is a widget of that window like the others, its tab captions included.
enum class Root { kWindow, kPages };

void VisitTree(QWidget& root, Root kind, const QString& window_class,
               const WindowTextVisitor& visit, const CaptionVisitor* captions = nullptr) {
  Walk walk(window_class, visit, captions);
  UnnamedNames unnamed;
  if (kind == Root::kWindow) {
    walk.VisitWindowTitle(root);
  } else {
    VisitWidget(walk, root, unnamed);
  }
  for (QWidget* widget : root.findChildren<QWidget*>()) {
    // Other windows (dialogs owned by this one) are walked when they are shown themselves; a
    // menu is a window of its own to Qt but part of this one's layout.
    if (widget->window() != root.window() && !qobject_cast<QMenu*>(widget)) continue;
    VisitWidget(walk, *widget, unnamed);
  }
  for (QAction* action : root.findChildren<QAction*>()) {
    walk.Visit(*action, action->objectName(), kActionCaption);
    walk.Visit(*action, action->objectName(), kActionHint);
  }
}

WindowTextVisitor TranslatingVisitor(const Translator& translator) {
  return [&translator](const QString& identifier, const QString& text) {
    return std::optional<QString>(
        QString::fromStdString(translator.Translate(identifier.toStdString(), text.toStdString())));
  };
}

}  // namespace

void VisitWindowTexts(QWidget& window, const WindowTextVisitor& visit) {
  VisitTree(window, Root::kWindow, WindowClassName(window), visit);
}

void TranslateWindowTexts(QWidget& window, const Translator& translator) {
  VisitWindowTexts(window, TranslatingVisitor(translator));
}

void VisitPageTreeCaptions(QWidget& root, const QString& window_class_name,
                           const CaptionVisitor& visit) {
  VisitTree(
      root, Root::kPages, window_class_name,
      [](const QString&, const QString&) { return std::optional<QString>(); }, &visit);
}

void TranslatePageTree(QWidget& root, const QString& window_class_name) {
  const Translator* catalogue = WindowTextCatalogue();
  if (catalogue == nullptr) return;
  VisitTree(root, Root::kPages, window_class_name, TranslatingVisitor(*catalogue));
}

WindowTextTranslator::WindowTextTranslator(const Translator& translator, QObject* parent)
    : QObject(parent), translator_(translator) {}

bool WindowTextTranslator::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    // Only the program's own windows: Qt's message boxes and file dialogs have their own
    // catalogue.
    if (widget->isWindow() && !widget->property(kTranslatedProperty).toBool() &&
        QByteArray(widget->metaObject()->className()).startsWith("trimwell::")) {
      widget->setProperty(kTranslatedProperty, true);
      TranslateWindowTexts(*widget, translator_);
    }
  }
  return QObject::eventFilter(watched, event);
}

ProgramTranslation::ProgramTranslation(const std::filesystem::path& executable,
                                       const std::string& language)
    : translator_(SetUpTranslation(executable, language)) {
  if (!translator_) return;
  // Qt's own texts (standard buttons, file dialogs): its catalogue beside ours when there is
  // one, else the one installed with Qt.
  qt_texts_ = std::make_unique<QTranslator>();
  const QLocale locale(QString::fromStdString(language));
  const QString beside = QString::fromStdString(translator_->path().parent_path().string());
  for (const QString& folder : {beside, QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
    if (qt_texts_->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(qt_texts_.get());
      break;
    }
  }
  SetWindowTextCatalogue(translator_.get());
  window_texts_ = std::make_unique<WindowTextTranslator>(*translator_);
  QCoreApplication::instance()->installEventFilter(window_texts_.get());
}

ProgramTranslation::~ProgramTranslation() {
  if (WindowTextCatalogue() == translator_.get()) SetWindowTextCatalogue(nullptr);
  if (qt_texts_) QCoreApplication::removeTranslator(qt_texts_.get());
  if (window_texts_) QCoreApplication::instance()->removeEventFilter(window_texts_.get());
  ResetNamedTexts();
}

}  // namespace trimwell
